/*
 * Checks that the outcome of an HTTP request is shown and logged in debug mode and dropped
 * otherwise. A fake window records what it was asked to show, while the log is read back from a
 * temporary state folder. The last test covers reports that arrive while a window is open and must
 * wait in nested loops.
 */
#include <gtest/gtest.h>

#include <string>

#include "control/diagnostics/DebugLog.h"
#include "control/diagnostics/FakeMessageWindow.h"
#include "control/diagnostics/HttpOutcomeReport.h"
#include "control/diagnostics/LogFiles.h"
#include "support/TempFolder.h"

namespace scriven {
namespace {

class HttpOutcomeReportTest : public testing::Test {
protected:
    HttpOutcomeReportTest()
    {
        ui.state<HostFolders>() = HostFolders(temp / "state", temp / "config", temp / "tmp");
    }

    std::string logged() const { return bytesOfAll(temp / "state"); }

    TempFolder temp;
    UiThread ui{ClockKind::Virtual};
    PropertyStore& store = ui.state<PropertyStore>();
    FakeMessageWindow window{ui};
};

TEST_F(HttpOutcomeReportTest, OutsideDebugModeNothingIsShownOrWritten)
{
    store.setNumber(Property::DebugMode, -1);
    reportHttpEvent(ui, window, "HTTP Success", "Successfully saved to server.", "<b>42</b>", "/save.asp");
    EXPECT_TRUE(window.shown.empty());
    EXPECT_EQ(logged(), "");
}

TEST_F(HttpOutcomeReportTest, InDebugModeTheWindowShowsTheOutcomeAndTheLogHoldsIt)
{
    store.setNumber(Property::DebugMode, 1);
    reportHttpEvent(ui, window, "HTTP Success", "Successfully saved to server.", "<b>42</b>", "/save.asp");
    ASSERT_EQ(window.shown.size(), 1u);
    // The path is added to the title in parentheses to form the caption, and the log holds
    // caption, label and message in that order.
    EXPECT_EQ(window.shown[0], (FakeMessageWindow::Shown{"<b>42</b>", "HTTP Success (/save.asp)",
                                                         "Successfully saved to server.", 8000, 6000, true}));
    EXPECT_EQ(logged(), "HTTP Success (/save.asp)\r\nSuccessfully saved to server.\r\n<b>42</b>\r\n");
}

TEST_F(HttpOutcomeReportTest, ReportsWaitingForAnOpenWindowShowLastInFirstOut)
{
    store.setNumber(Property::DebugMode, 1);
    window.showing = true; // another message is up
    // The first report waits in a loop of its own, which runs the second task, and that one waits
    // inside it. The third task lowers the flag, the inner wait ends first, and so /b is shown
    // before /a.
    ui.loop().post([&] { reportHttpEvent(ui, window, "HTTP Error", "first", "", "/a"); });
    ui.loop().post([&] { reportHttpEvent(ui, window, "HTTP Timeout", "second", "", "/b"); });
    ui.loop().post([&] { window.showing = false; });
    ui.loop().runModal([&] { return window.shown.size() == 2; });

    EXPECT_EQ(window.shown[0].windowcaption, "HTTP Timeout (/b)");
    EXPECT_EQ(window.shown[1].windowcaption, "HTTP Error (/a)");
}

} // namespace
} // namespace scriven
