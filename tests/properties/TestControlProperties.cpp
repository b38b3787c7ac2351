#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/Dispatch.h"
#include "platform/runtime/RuntimeError.h"
#include "properties/ControlProperties.h"
#include "properties/PropertyDefinitions.h"
#include "properties/PropertiesFixture.h"
#include "support/ErrorNumber.h"

namespace scriven {
namespace {

using ControlPropertiesTest = PropertiesTest;

TEST_F(ControlPropertiesTest, EveryDefault)
{
    for (const PropertyDefinition& d : propertyDefinitions()) {
        Variant expected;
        switch (d.kind) {
        case PropertyKind::Text:
            expected = std::string();
            break;
        case PropertyKind::TimeOut:
            expected = std::int16_t(d.property == Property::HttpTimeout ? 30 : 300);
            break;
        case PropertyKind::Number:
            expected = std::int32_t{0};
            break;
        }
        EXPECT_EQ(properties.get(d.property), expected) << d.name;
    }
    EXPECT_EQ(store.text(Property::HttpTimeout), "30");
    EXPECT_EQ(store.text(Property::KeepAliveTimeout), "300");
}

TEST_F(ControlPropertiesTest, SetterKinds)
{
    struct Case {
        Property property;
        Variant newValue;
        Calls expected;
    };
    const Case cases[] = {
        {Property::domain, "example.test", {"notice domain"}},
        {Property::SaveContentMethod, std::int32_t{1}, {"notice SaveContentMethod"}},
        {Property::DebugMode, std::int32_t{1}, {"notice DebugMode"}},
        {Property::ForceLinkNameAsLinkText, std::int32_t{1}, {"notice ForceLinkNameAsLinkText"}},
        {Property::HideUndo, std::int32_t{1}, {"notice HideUndo", "enableInterface"}},
        {Property::DisableLinks, std::int32_t{-1}, {"notice DisableLinks", "enableInterface"}},
        {Property::content, "<p>a\r\nb</p>", {"log <p>a\r\nb</p>", "notice content", "displayContent"}},
        {Property::HttpTimeout, std::int16_t{-5}, {"notice HttpTimeout"}},
        {Property::UrlValue10, "v", {"notice UrlValue10"}},
    };
    for (const Case& c : cases) {
        // Unchanged values are stored, notified and refreshed all the same.
        for (int time = 0; time < 2; ++time) {
            calls.clear();
            properties.set(c.property, c.newValue);
            EXPECT_EQ(calls, c.expected) << definitionOf(c.property).name;
        }
        if (c.property != Property::content) {
            EXPECT_EQ(properties.get(c.property), c.newValue) << definitionOf(c.property).name;
        }
    }
}

TEST_F(ControlPropertiesTest, TheContentSetterHasStoredTheTextWhenItDisplaysIt)
{
    std::string seen;
    owner.onDisplayContent = [&] { seen = store.text(Property::content); };
    properties.setText(Property::content, "<b>x</b>");
    EXPECT_EQ(seen, "<b>x</b>");
}

TEST_F(ControlPropertiesTest, TimeOutsHoldTheirDecimalText)
{
    const std::pair<std::int16_t, const char*> cases[] = {
        {0, "0"}, {-5, "-5"}, {45, "45"}, {32767, "32767"}, {-32768, "-32768"},
    };
    for (Property p : {Property::HttpTimeout, Property::KeepAliveTimeout}) {
        for (auto [value, text] : cases) {
            properties.setTimeOut(p, value);
            EXPECT_EQ(store.text(p), text);
            EXPECT_EQ(properties.getTimeOut(p), value);
        }
    }
}

TEST_F(ControlPropertiesTest, TheContentGetterReturnsAndKeepsTheLiveDocumentFormattedOnceMore)
{
    properties.setText(Property::content, "<p>written</p>");
    owner.document = [] { return Variant("<P>edited</P>"); };
    owner.format = [](const std::string& html) { return "[" + html + "]"; };
    calls.clear();
    EXPECT_EQ(properties.getText(Property::content), "[<P>edited</P>]");
    EXPECT_EQ(calls, Calls{"getContent 0"});
    EXPECT_EQ(store.text(Property::content), "[<P>edited</P>]");

    // A document that cannot be read comes back as nothing: the empty text, formatted and kept.
    owner.document = [] { return Variant(); };
    EXPECT_EQ(properties.getText(Property::content), "[]");

    // A formatter that fails leaves the text held before the call.
    owner.document = [] { return Variant("<P>later</P>"); };
    owner.format = [](const std::string&) -> std::string { throw RuntimeError(err::InvalidProcedureCall); };
    EXPECT_EQ(properties.getText(Property::content), "[]");
    EXPECT_EQ(store.text(Property::content), "[]");
}

TEST_F(ControlPropertiesTest, ScriptWritesAreConvertedBeforeTheSetterRuns)
{
    Dispatch dispatch;
    properties.registerWith(dispatch);

    struct Refused {
        const char* name;
        Variant value;
        int error;
    };
    const Refused refused[] = {
        {"HttpTimeout", "abc", err::TypeMismatch},
        {"HttpTimeout", std::int32_t{40000}, err::Overflow},
        {"KeepAliveTimeout", "40000", err::Overflow},
        {"DebugMode", "yes", err::TypeMismatch},
    };
    for (const Refused& r : refused) {
        calls.clear();
        EXPECT_EQ(errorNumberOf([&] { dispatch.put(r.name, r.value); }), r.error) << r.name;
        EXPECT_TRUE(calls.empty()) << r.name;
    }
    EXPECT_EQ(store.text(Property::HttpTimeout), "30");
    EXPECT_EQ(store.text(Property::KeepAliveTimeout), "300");
    EXPECT_EQ(store.number(Property::DebugMode), 0);

    // A script's true arrives as -1; names match ignoring case, as the dispatch interface does.
    dispatch.put("DisableCssStyles", true);
    EXPECT_EQ(store.number(Property::DisableCssStyles), -1);
    dispatch.put("httptimeout", " 45");
    EXPECT_EQ(dispatch.get("HttpTimeout"), Variant(std::int16_t{45}));
    dispatch.put("documentRoot", "/cms");
    EXPECT_EQ(dispatch.get("documentRoot"), Variant("/cms"));
}

TEST(ControlPropertiesSharing, TwoControlsOnOneThreadShareOneStore)
{
    UiThread ui;
    Calls first, second;
    RecordingOwner ownerA(first), ownerB(second);
    ControlProperties a(ui, ownerA), b(ui, ownerB);

    a.setText(Property::domain, "example.test");
    b.setNumber(Property::HideUndo, 1);
    EXPECT_EQ(b.getText(Property::domain), "example.test");
    EXPECT_EQ(a.getNumber(Property::HideUndo), 1);
    // The notice and the refresh go to the control whose setter was called.
    EXPECT_EQ(first, Calls{"notice domain"});
    EXPECT_EQ(second, (Calls{"notice HideUndo", "enableInterface"}));

    // Creating another control resets what the first one uses.
    ui.state<PropertyStore>().resetProperties();
    EXPECT_EQ(a.getText(Property::domain), "");
    EXPECT_EQ(a.getNumber(Property::HideUndo), 0);

    // Another user-interface thread has a store of its own.
    UiThread other;
    ControlProperties c(other, ownerA);
    a.setText(Property::port, "80");
    EXPECT_EQ(c.getText(Property::port), "");
}

} // namespace
} // namespace scriven
