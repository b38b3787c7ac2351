#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/host/ControlSite.h"
#include "platform/host/UserControl.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/RuntimeError.h"
#include "support/ErrorNumber.h"

using namespace scriven;

namespace {

// A control with members of each declared type, the way a page's script reaches the editor.
class ScriptableControl : public UserControl {
public:
    std::string domain;
    std::int32_t debugMode = 0;
    // Held as text although the property is declared as a 16-bit integer, so a test can see that
    // the setter received a converted number: " 80" comes back as "80", without its blank.
    std::string httpTimeout = "30";
    // Tells a refused put from one that ran the setter and stored the same value again.
    int setterRuns = 0;
    std::vector<std::string> calls;
    Event<> Loaded;
    Event<std::string, std::int16_t> menuItemSelected;

    ScriptableControl()
    {
        // The setter reports the change through site(), so a test that puts this property must
        // first place the control in a ControlSite. The other properties do without one.
        dispatch().property<std::string>(
            "domain", [this] { return domain; },
            [this](std::string v) {
                domain = std::move(v);
                site().propertyChanged("domain");
            });
        dispatch().property<std::int32_t>(
            "DebugMode", [this] { return debugMode; }, [this](std::int32_t v) { debugMode = v; });
        dispatch().property<std::int16_t>(
            "HttpTimeout", [this] { return static_cast<std::int16_t>(std::stoi(httpTimeout)); },
            [this](std::int16_t v) {
                ++setterRuns;
                httpTimeout = std::to_string(v);
            });
        dispatch().method<std::string()>("getBodyHTML", [] { return std::string("<P>x</P>"); });
        // Declared to return a Variant because the result varies: text for 0 and 1, Empty for any
        // other number.
        dispatch().method<Variant(std::int32_t)>("getContent", [](std::int32_t method) -> Variant {
            if (method == 0)
                return "<P>x</P>";
            if (method == 1)
                return "x";
            return {};
        });
        // One parameter of each of three types, so that a bad argument can be tried in different
        // positions. The call is logged in the body, which makes a call that was stopped early
        // visible by its absence.
        dispatch().method<void(std::string, std::int16_t, bool)>(
            "http", [this](const std::string& host, std::int16_t port, bool post) {
                calls.push_back(host + ":" + std::to_string(port) + (post ? " POST" : " GET"));
            });
        dispatch().method<void()>("fail", [] { throw RuntimeError(err::SubscriptOutOfRange); });
        dispatch().event("Loaded", Loaded);
        dispatch().event("menuItemSelected", menuItemSelected);
    }
};

} // namespace

TEST(Dispatch, PutConvertsToTheDeclaredType)
{
    // The control is declared before its site, so the site is destroyed first.
    ScriptableControl control;
    ControlSite site(control);
    const Dispatch& d = control.dispatch();
    // True converts to -1, not 1, in a numeric property.
    d.put("DEBUGMODE", true); // a script's true
    EXPECT_EQ(control.debugMode, -1);
    d.put("debugmode", "1");
    EXPECT_EQ(control.debugMode, 1);
    d.put("HttpTimeout", " 80");
    EXPECT_EQ(control.httpTimeout, "80");
    // A half rounds to the even neighbour, so 2.5 is stored as 2.
    d.put("HttpTimeout", 2.5);
    EXPECT_EQ(control.httpTimeout, "2");
    d.put("Domain", 127);
    EXPECT_EQ(control.domain, "127");
    // The getter's result keeps its declared type: a 16-bit 2, which would not equal the text "2".
    EXPECT_EQ(d.get("httptimeout"), Variant(std::int16_t{2}));
    EXPECT_EQ(d.get("DOMAIN"), Variant("127"));
    // Names are reported in the spelling the setter passes, not the one used in put("Domain"). The
    // DebugMode and HttpTimeout setters report nothing.
    EXPECT_EQ(site.changedProperties(), (std::vector<std::string>{"domain"}));
}

TEST(Dispatch, APutThatDoesNotFitIsRefusedBeforeTheSetter)
{
    ScriptableControl control;
    const std::pair<Variant, int> refused[] = {
        {"abc", err::TypeMismatch}, {"40000", err::Overflow}, {40000, err::Overflow}, {"", err::TypeMismatch},
        {32767.5, err::Overflow},
    };
    for (const auto& entry : refused) {
        const Variant& value = entry.first;
        EXPECT_EQ(errorNumberOf([&] { control.dispatch().put("HttpTimeout", value); }), entry.second)
            << describe(value);
    }
    EXPECT_EQ(control.setterRuns, 0);
    EXPECT_EQ(control.httpTimeout, "30");
    EXPECT_EQ(errorNumberOf([&] { control.dispatch().put("DebugMode", "yes"); }), err::TypeMismatch);
    EXPECT_EQ(control.debugMode, 0);
}

TEST(Dispatch, MethodCallsByName)
{
    ScriptableControl control;
    const Dispatch& d = control.dispatch();
    EXPECT_EQ(d.call("GETBODYHTML"), Variant("<P>x</P>"));
    // Arguments are converted like property values, so the text "1" selects method 1.
    EXPECT_EQ(d.call("getContent", {"1"}), Variant("x"));
    EXPECT_TRUE(d.call("getContent", {5}).isEmpty());
    d.call("http", {"localhost", " 80", true});
    EXPECT_EQ(control.calls, (std::vector<std::string>{"localhost:80 POST"}));
    // A refused argument stops the call before its body, whichever argument it is.
    EXPECT_EQ(errorNumberOf([&] { d.call("http", {"localhost", "80000", false}); }), err::Overflow);
    EXPECT_EQ(errorNumberOf([&] { d.call("http", {"localhost", "80", "maybe"}); }), err::TypeMismatch);
    // Still the single call from before, so neither refused call reached the body.
    EXPECT_EQ(control.calls.size(), 1u);
}

TEST(Dispatch, UnknownMembersWrongArgumentsAndErrorsInside)
{
    ScriptableControl control;
    const Dispatch& d = control.dispatch();
    EXPECT_EQ(errorNumberOf([&] { d.get("nosuch"); }), err::ObjectDoesntSupport);
    // A name of the wrong kind counts as unknown: a method cannot be put and a property cannot be
    // called.
    EXPECT_EQ(errorNumberOf([&] { d.put("getBodyHTML", 1); }), err::ObjectDoesntSupport);
    EXPECT_EQ(errorNumberOf([&] { d.call("domain"); }), err::ObjectDoesntSupport);
    EXPECT_EQ(errorNumberOf([&] { d.call("getContent"); }), err::WrongArgumentCount);
    EXPECT_EQ(errorNumberOf([&] { d.call("getBodyHTML", {1}); }), err::WrongArgumentCount);
    // The member's own error reaches the caller as it is.
    EXPECT_EQ(errorNumberOf([&] { d.call("fail"); }), err::SubscriptOutOfRange);
}

TEST(Dispatch, EventsRaisedToThePageAreRecorded)
{
    ScriptableControl control;
    ControlSite site(control);
    std::vector<std::string> printed;
    control.dispatch().EventRaised.connect([&](const std::string& name, const std::vector<Variant>& arguments) {
        printed.push_back(name + "(" + std::to_string(arguments.size()) + ")");
    });
    control.Loaded();
    // The literal 3 is an int here, but the event declares a 16-bit parameter, and the recorded
    // Variant below carries that type.
    control.menuItemSelected("bold", 3);
    ASSERT_EQ(site.raisedEvents().size(), 2u);
    EXPECT_EQ(site.raisedEvents()[0].name, "Loaded");
    EXPECT_TRUE(site.raisedEvents()[0].arguments.empty());
    EXPECT_EQ(site.raisedEvents()[1].name, "menuItemSelected");
    EXPECT_EQ(site.raisedEvents()[1].arguments, (std::vector<Variant>{"bold", std::int16_t{3}}));
    EXPECT_EQ(printed, (std::vector<std::string>{"Loaded(0)", "menuItemSelected(2)"}));
}
