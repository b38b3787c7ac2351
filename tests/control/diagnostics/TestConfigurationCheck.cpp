/*
 * Runs the configuration check against a property store with the domain, the port or both left
 * empty, and compares the error window that opens with the expected page, caption and size. A
 * scripted user reads the form while it is open and then presses OK, so the values are copied into
 * locals and compared after the check has returned. A second test covers the case where both
 * parameters are set and the check passes.
 */
#include <gtest/gtest.h>

#include <string>

#include "control/diagnostics/ConfigurationCheck.h"
#include "control/diagnostics/frmMessageWindow.h"
#include "platform/ui/ScriptedUserDriver.h"
#include "properties/PropertyStore.h"

namespace scriven {
namespace {

// Ending common to the expected pages; each case puts its own heading and list of missing names in
// front of it.
const std::string tail =
    "<p>Scriven's &lt;object&gt; tag must have the domain and port parameter as shown below:</p>"
    "<p>&lt;OBJECT ...&gt;<br>&nbsp;&nbsp;&nbsp;&lt;PARAM NAME=\"domain\"<br>"
    "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;VALUE=\"www.example.com\"&gt;<Br>"
    "&nbsp;&nbsp;&nbsp;&lt;PARAM NAME=\"port\"<br>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;VALUE=\"80\"&gt;<Br>"
    "&lt;/OBJECT&gt;</font>";

struct ConfigurationCase {
    const char* domain;
    const char* port;
    std::string page;
};

TEST(ConfigurationCheck, AMissingParameterIsNamedInTheErrorWindow)
{
    const ConfigurationCase cases[] = {
        {"", "",
         "<font face='Verdana' size='2'><p>Scriven is not configured correctly within the container HTML "
         "document. You are missing the following parameters:</p><blockquote>Domain</blockquote>"
         "<blockquote>Port</blockquote>" +
             tail},
        {"127.0.0.1", "",
         "<font face='Verdana' size='2'><p>Scriven is not configured correctly within the container HTML "
         "document. You are missing the following parameter:</p><blockquote>Port</blockquote>" +
             tail},
        {"", "80",
         "<font face='Verdana' size='2'><p>Scriven is not configured correctly within the container HTML "
         "document. You are missing the following parameter:</p><blockquote>Domain</blockquote>" +
             tail},
    };
    for (const ConfigurationCase& k : cases) {
        SCOPED_TRACE(std::string("domain '") + k.domain + "', port '" + k.port + "'");
        // Built anew for each case, so properties and scripted steps from one case do not reach
        // the next.
        UiThread ui{ClockKind::Virtual};
        ScriptedUserDriver user{ui};
        ui.state<PropertyStore>().setText(Property::domain, k.domain);
        ui.state<PropertyStore>().setText(Property::port, k.port);
        // The window opens whatever the debug mode.
        ui.state<PropertyStore>().setNumber(Property::DebugMode, -1);
        std::string text, caption;
        // The starting values differ from the expected ones, so a window that was not read fails
        // the comparisons below.
        int width = 0, height = 0;
        bool tabs = true;
        user.form("frmMessageWindow")
            .then("read", [&](ModalThing& t) {
                auto& form = dynamic_cast<frmMessageWindow&>(t);
                text = form.controls().Text1.text();
                caption = form.caption();
                width = form.width();
                height = form.height();
                tabs = form.controls().TabStrip1.visible();
            })
            .click("cmdOK");
        // The user's steps are queued before this call because they act on the window it opens.
        EXPECT_FALSE(checkConfiguration(ui));
        user.finish();
        EXPECT_EQ(text, messageStyleBlock + k.page);
        // An empty string starts with its terminator, so !*k.domain means the domain is missing:
        // the second case passes false and true and gets a page naming just Port. The page comes
        // back without the style block that the window puts in front of it.
        EXPECT_EQ(configurationErrorPage(!*k.domain, !*k.port), k.page);
        EXPECT_EQ(caption, "Dorvan Scriven Configuration Error");
        EXPECT_EQ(width, 7000);
        EXPECT_EQ(height, 4000);
        EXPECT_FALSE(tabs);
    }
}

// No form is scripted, because with both values present the check returns true and has nothing to
// show.
TEST(ConfigurationCheck, BothParametersSetShowNothing)
{
    UiThread ui{ClockKind::Virtual};
    ScriptedUserDriver user{ui};
    ui.state<PropertyStore>().setText(Property::domain, "127.0.0.1");
    ui.state<PropertyStore>().setText(Property::port, "80");
    EXPECT_TRUE(checkConfiguration(ui));
    user.finish();
}

} // namespace
} // namespace scriven
