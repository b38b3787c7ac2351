#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "properties/PropertyDefinitions.h"
#include "properties/PropertyStore.h"

namespace scriven {
namespace {

TEST(PropertyDefinitions, InterfaceOrderAndKinds)
{
    const auto& all = propertyDefinitions();
    ASSERT_EQ(all.size(), 119u);
    for (std::size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(indexOf(all[i].property), i) << all[i].name;

    // Positions (1-based) the interface fixes, around each change of kind.
    struct Case {
        std::size_t position;
        const char* name;
        PropertyKind kind;
        SetterKind setter;
    };
    const Case cases[] = {
        {1, "domain", PropertyKind::Text, SetterKind::Plain},
        {2, "SaveContentMethod", PropertyKind::Number, SetterKind::Plain},
        {6, "content", PropertyKind::Text, SetterKind::Content},
        {7, "HttpTimeout", PropertyKind::TimeOut, SetterKind::TimeOut},
        {8, "KeepAliveTimeout", PropertyKind::TimeOut, SetterKind::TimeOut},
        {10, "DebugMode", PropertyKind::Number, SetterKind::Plain},
        {25, "hideCut", PropertyKind::Number, SetterKind::Refreshing},
        {31, "DisableCopyHtml", PropertyKind::Number, SetterKind::Refreshing},
        {32, "DisablePasteHTML", PropertyKind::Number, SetterKind::Refreshing},
        {39, "MaxUploadSize", PropertyKind::Text, SetterKind::Plain},
        {40, "DisableEditImageWidthHeight", PropertyKind::Number, SetterKind::Plain},
        {63, "DisableHtmlView", PropertyKind::Number, SetterKind::Refreshing},
        {65, "pathToContent", PropertyKind::Text, SetterKind::Plain},
        {75, "DisableLinks", PropertyKind::Number, SetterKind::Refreshing},
        {76, "DisableEmailLinks", PropertyKind::Number, SetterKind::Plain},
        {79, "ForceLinkNameAsLinkText", PropertyKind::Number, SetterKind::Plain},
        {80, "CookieName1", PropertyKind::Text, SetterKind::Plain},
        {81, "CookieValue1", PropertyKind::Text, SetterKind::Plain},
        {99, "CookieValue10", PropertyKind::Text, SetterKind::Plain},
        {100, "UrlName1", PropertyKind::Text, SetterKind::Plain},
        {119, "UrlValue10", PropertyKind::Text, SetterKind::Plain},
    };
    for (const Case& c : cases) {
        const PropertyDefinition& d = all[c.position - 1];
        EXPECT_EQ(d.name, c.name) << c.position;
        EXPECT_EQ(d.kind, c.kind) << c.name;
        EXPECT_EQ(d.setter, c.setter) << c.name;
    }

    std::map<PropertyKind, int> kinds;
    std::map<SetterKind, int> setters;
    for (const PropertyDefinition& d : all) {
        ++kinds[d.kind];
        ++setters[d.setter];
    }
    EXPECT_EQ(kinds[PropertyKind::Text], 56);
    EXPECT_EQ(kinds[PropertyKind::TimeOut], 2);
    EXPECT_EQ(kinds[PropertyKind::Number], 61);
    EXPECT_EQ(setters[SetterKind::Plain], 64);
    EXPECT_EQ(setters[SetterKind::Refreshing], 52);
    EXPECT_EQ(setters[SetterKind::Content], 1);
    EXPECT_EQ(setters[SetterKind::TimeOut], 2);
}

TEST(PropertyDefinitions, OnlyTheEightOtherSwitchesAndTheContentMethodHaveThePlainSetter)
{
    const std::set<std::string> plainNumbers = {
        "SaveContentMethod",  "DebugMode",         "DisableEditImageWidthHeight", "DisableUploadImage",
        "DisableDeleteImage", "DisableEmailLinks", "DisableCustomLinks",          "DisableCustomEmailLinks",
        "ForceLinkNameAsLinkText",
    };
    for (const PropertyDefinition& d : propertyDefinitions()) {
        if (d.kind != PropertyKind::Number)
            continue;
        SetterKind expected = plainNumbers.count(d.name) ? SetterKind::Plain : SetterKind::Refreshing;
        EXPECT_EQ(d.setter, expected) << d.name;
    }
}

TEST(PropertyDefinitions, RequestVariablePairs)
{
    for (int n = 1; n <= requestVariablePairs; ++n) {
        EXPECT_EQ(definitionOf(cookieName(n)).name, "CookieName" + std::to_string(n));
        EXPECT_EQ(definitionOf(cookieValue(n)).name, "CookieValue" + std::to_string(n));
        EXPECT_EQ(definitionOf(urlName(n)).name, "UrlName" + std::to_string(n));
        EXPECT_EQ(definitionOf(urlValue(n)).name, "UrlValue" + std::to_string(n));
    }
}

TEST(PropertyDefinitions, BagOrderDiffersFromTheInterfaceInThreePlaces)
{
    const auto& order = bagOrder();
    ASSERT_EQ(order.size(), 119u);
    EXPECT_EQ(std::set<Property>(order.begin(), order.end()).size(), 119u);

    auto at = [&](Property p) { return std::find(order.begin(), order.end(), p) - order.begin(); };
    // The first difference: the two that follow DisableSpecialCharacters in the interface come after
    // DisableDeleteImage.
    EXPECT_EQ(at(Property::DisableRemoveFormat), at(Property::DisableSpecialCharacters) + 1);
    EXPECT_EQ(at(Property::MaxUploadSize), at(Property::DisableDeleteImage) + 1);
    EXPECT_EQ(at(Property::DisableEditImageWidthHeight), at(Property::DisableDeleteImage) + 2);
    EXPECT_EQ(at(Property::DisableLinks), at(Property::DisableDeleteImage) + 3);
    // The second and third: all names, then all values.
    for (int n = 1; n <= requestVariablePairs; ++n) {
        EXPECT_EQ(at(cookieName(n)), 78 + n) << n;
        EXPECT_EQ(at(cookieValue(n)), 88 + n) << n;
        EXPECT_EQ(at(urlName(n)), 98 + n) << n;
        EXPECT_EQ(at(urlValue(n)), 108 + n) << n;
    }
    // Everything else keeps the interface order.
    std::vector<Property> rest;
    for (Property p : order) {
        if (p != Property::MaxUploadSize && p != Property::DisableEditImageWidthHeight &&
            indexOf(p) < indexOf(Property::CookieName1))
            rest.push_back(p);
    }
    EXPECT_TRUE(std::is_sorted(rest.begin(), rest.end()));
}

TEST(PropertyDefinitions, BagKeys)
{
    struct Case {
        Property property;
        const char* readKey;
        const char* writeKey;
    };
    const Case cases[] = {
        {Property::domain, "Domain", "Domain"},
        {Property::ContentID, "contentID", "contentID"},
        {Property::documentRoot, "documentRoot", "DocumentRoot"},
        {Property::port, "Port", "Port"},
        {Property::content, "Content", "Content"},
        {Property::HideUndo, "hideUndo", "hideUndo"},
        {Property::HideRedo, "HideRedo", "hideRedo"},
        {Property::hideCut, "HideCut", "hideCut"},
        {Property::HideCopy, "HideCopy", "hideCopy"},
        {Property::HidePaste, "HidePaste", "hidePaste"},
        {Property::HideSelectAll, "HideSelectAll", "hideSelectAll"},
        {Property::HideFind, "HideFind", "hideFind"},
        {Property::DisablePasteHTML, "DisablePasteHTML", "DisablePasteHtml"},
        {Property::HideBold, "hideBold", "HideBold"},
        {Property::HideItalic, "hideItalic", "HideItalic"},
        {Property::HideUnderline, "hideUnderline", "HideUnderline"},
        {Property::pathToContent, "PathToContent", "PathToContent"},
        {Property::CookieName1, "cookieName1", "cookieName1"},
        {Property::CookieValue10, "cookieValue10", "cookieValue10"},
        {Property::UrlName1, "UrlName1", "urlName1"},
        {Property::UrlValue10, "UrlValue10", "urlValue10"},
        // Named letter for letter.
        {Property::HttpTimeout, "HttpTimeout", "HttpTimeout"},
        {Property::DisableCopyHtml, "DisableCopyHtml", "DisableCopyHtml"},
        {Property::PathToKeepAlive, "PathToKeepAlive", "PathToKeepAlive"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(definitionOf(c.property).readKey, c.readKey);
        EXPECT_EQ(definitionOf(c.property).writeKey, c.writeKey);
    }

    int differing = 0;
    for (const PropertyDefinition& d : propertyDefinitions()) {
        if (d.readKey != d.writeKey)
            ++differing;
    }
    EXPECT_EQ(differing, 31);
}

TEST(PropertyDefinitions, AskingAPropertyAsAnotherKindIsTheCallersFault)
{
    EXPECT_EQ(requireKind(Property::HttpTimeout, {PropertyKind::Text, PropertyKind::TimeOut}).name,
              "HttpTimeout");
    EXPECT_THROW(requireKind(Property::HttpTimeout, {PropertyKind::Text}), std::logic_error);
    PropertyStore store;
    EXPECT_THROW(store.number(Property::domain), std::logic_error);
    EXPECT_THROW(store.text(Property::DebugMode), std::logic_error);
}

} // namespace
} // namespace scriven
