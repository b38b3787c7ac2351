#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "properties/PropertyBagRows.h"
#include "properties/PropertyDefinitions.h"
#include "properties/PropertiesFixture.h"

namespace scriven {
namespace {

class PropertyBagRowsTest : public PropertiesTest {
protected:
    Calls noticesOnly() const
    {
        Calls notices;
        for (const std::string& c : calls) {
            if (c.rfind("notice ", 0) == 0)
                notices.push_back(c.substr(7));
        }
        return notices;
    }
};

TEST_F(PropertyBagRowsTest, ABagWithOnlyDomainAndPortRunsEverySetterInBagOrder)
{
    PropertyBag bag;
    bag.writeProperty("domain", "www.example.test");
    bag.writeProperty("port", "80");
    readProperties(properties, bag);

    Calls expected;
    for (Property p : bagOrder())
        expected.push_back(definitionOf(p).name);
    EXPECT_EQ(noticesOnly(), expected);

    EXPECT_EQ(store.text(Property::domain), "www.example.test");
    EXPECT_EQ(store.text(Property::port), "80");
    EXPECT_EQ(properties.getTimeOut(Property::HttpTimeout), 30);
    EXPECT_EQ(properties.getTimeOut(Property::KeepAliveTimeout), 300);
    EXPECT_EQ(store.number(Property::DisableFileMenu), 0);
    // The absent content still runs its setter with the empty text: logged (the log writes only in debug
    // mode), stored and displayed.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "log "), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "displayContent"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "enableInterface"), 52);
}

TEST_F(PropertyBagRowsTest, ValuesThatDoNotConvertAreSkipped)
{
    struct Case {
        const char* key;
        Variant value;
        Property property;
        Variant expected; // as the getter returns it
    };
    const Case cases[] = {
        {"DisableFileMenu", "yes", Property::DisableFileMenu, std::int32_t{7}},
        {"DisableFileMenu", "no", Property::DisableFileMenu, std::int32_t{7}},
        {"DisableFileMenu", "", Property::DisableFileMenu, std::int32_t{7}},
        {"DisableFileMenu", "1", Property::DisableFileMenu, std::int32_t{1}},
        {"DisableFileMenu", "-1", Property::DisableFileMenu, std::int32_t{-1}},
        {"SaveContentMethod", "3000000000", Property::SaveContentMethod, std::int32_t{7}},
        {"SaveContentMethod", "1", Property::SaveContentMethod, std::int32_t{1}},
        {"HttpTimeout", "abc", Property::HttpTimeout, std::int16_t{7}},
        {"HttpTimeout", "40000", Property::HttpTimeout, std::int16_t{7}},
        {"HttpTimeout", "-1", Property::HttpTimeout, std::int16_t{-1}},
        {"KeepAliveTimeout", " 60 ", Property::KeepAliveTimeout, std::int16_t{60}},
        {"MaxUploadSize", "40000", Property::MaxUploadSize, "40000"},
    };
    for (const Case& c : cases) {
        // A value other than the default shows that a skipped row leaves what the property held.
        if (definitionOf(c.property).kind == PropertyKind::TimeOut)
            store.setText(c.property, "7");
        else if (definitionOf(c.property).kind == PropertyKind::Number)
            store.setNumber(c.property, 7);
        calls.clear();
        PropertyBag bag;
        bag.writeProperty(c.key, c.value);
        readProperties(properties, bag);

        EXPECT_EQ(properties.get(c.property), c.expected) << c.key << " " << describe(c.value);
        bool skipped = c.expected == Variant(std::int32_t{7}) || c.expected == Variant(std::int16_t{7});
        Calls notices = noticesOnly();
        EXPECT_EQ(std::count(notices.begin(), notices.end(), definitionOf(c.property).name), skipped ? 0 : 1)
            << c.key << " " << describe(c.value);
        // The other rows still ran.
        EXPECT_EQ(notices.size(), skipped ? 118u : 119u);
    }
}

TEST_F(PropertyBagRowsTest, WritingUsesTheWriteKeysAndTheLiveDocument)
{
    properties.setText(Property::documentRoot, "/cms");
    properties.setNumber(Property::HideRedo, 1);
    properties.setText(Property::UrlName1, "section");
    properties.setTimeOut(Property::HttpTimeout, -5);
    properties.setText(Property::content, "<p>loaded</p>");
    owner.document = [] { return Variant("<P>edited</P>"); };
    owner.format = [](const std::string& html) { return html + "\r\n"; };

    PropertyBag bag;
    writeProperties(properties, bag);

    const auto& entries = bag.entries();
    ASSERT_EQ(entries.size(), 119u);
    for (std::size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(entries[i].key, definitionOf(bagOrder()[i]).writeKey);

    auto valueOf = [&](const std::string& key) {
        for (const auto& e : entries) {
            if (e.key == key)
                return e.value;
        }
        ADD_FAILURE() << "no " << key;
        return Variant();
    };
    EXPECT_EQ(valueOf("DocumentRoot"), Variant("/cms"));
    EXPECT_EQ(valueOf("hideRedo"), Variant(std::int32_t{1}));
    EXPECT_EQ(valueOf("urlName1"), Variant("section"));
    EXPECT_EQ(valueOf("HttpTimeout"), Variant(std::int16_t{-5}));
    EXPECT_EQ(valueOf("KeepAliveTimeout"), Variant(std::int16_t{300}));
    EXPECT_EQ(valueOf("Content"), Variant("<P>edited</P>\r\n"));
}

TEST_F(PropertyBagRowsTest, ASavedBagReadsBackWholeWhereKeysMatchIgnoringCase)
{
    for (const PropertyDefinition& d : propertyDefinitions()) {
        switch (d.kind) {
        case PropertyKind::Text:
            if (d.property != Property::content)
                properties.setText(d.property, d.name + " value");
            break;
        case PropertyKind::TimeOut:
            properties.setTimeOut(d.property, static_cast<std::int16_t>(indexOf(d.property)));
            break;
        case PropertyKind::Number:
            properties.setNumber(d.property, static_cast<std::int32_t>(indexOf(d.property)));
            break;
        }
    }
    PropertyBag bag;
    writeProperties(properties, bag);

    UiThread other;
    Calls otherCalls;
    RecordingOwner otherOwner(otherCalls);
    ControlProperties restored(other, otherOwner);
    readProperties(restored, bag);
    for (const PropertyDefinition& d : propertyDefinitions()) {
        if (d.property != Property::content) {
            EXPECT_EQ(restored.get(d.property), properties.get(d.property)) << d.name;
        }
    }
}

} // namespace
} // namespace scriven
