/*
 * Checks how the progress bar, the tabs and the source view follow the editor's busy state. The
 * state is sampled by a timer that ticks every 50 ms on the virtual clock, so the tests either
 * advance the clock by whole ticks or call the timer's handler directly.
 */
#include "EditorFixture.h"

namespace scriven {
namespace {

struct BusyIndicatorTest : EditorTest {
    BusyIndicatorTest()
    {
        editor.readParams({{"domain", "127.0.0.1"}, {"port", "80"}});
        editor.site.show();
    }
    bool showsBusy() const
    {
        const ctlScriven2& c = editor.control;
        return c.ProgressBar1.visible() && !c.TabStrip1.enabled() && !c.rtHTML.enabled();
    }
    // Idle asks for more than the opposite of busy: the bar must also be back at 0.
    bool showsIdle() const
    {
        const ctlScriven2& c = editor.control;
        return !c.ProgressBar1.visible() && c.ProgressBar1.value() == 0 && c.TabStrip1.enabled() && c.rtHTML.enabled();
    }
    HostedEditor editor{ui};
};

TEST_F(BusyIndicatorTest, ARunningRequestMovesTheBarAndDisablesTabsAndSourceView)
{
    EXPECT_FALSE(editor.control.ProgressBar1.visible());
    state().httpBusy = true;
    wait(50);
    EXPECT_TRUE(showsBusy());
    EXPECT_EQ(editor.control.ProgressBar1.value(), 1);
    // The first tick gave 1, and 98 more give 99. The next tick wraps to 0 and the one after gives
    // 1 again.
    wait(50 * 98);
    EXPECT_EQ(editor.control.ProgressBar1.value(), 99);
    wait(50);
    EXPECT_EQ(editor.control.ProgressBar1.value(), 0);
    wait(50);
    EXPECT_EQ(editor.control.ProgressBar1.value(), 1);

    state().httpBusy = false;
    wait(50);
    EXPECT_TRUE(showsIdle());
}

TEST_F(BusyIndicatorTest, ABusySurfaceCountsAsBusy)
{
    editor.control.DHTMLSafe1.setDocumentHTML("<P>x</P>");
    ASSERT_TRUE(editor.control.DHTMLSafe1.busy());
    // The handler is called directly because advancing the clock would run the loop, which could
    // end the busy state first.
    editor.control.tmrProgressBar_Timer();
    EXPECT_TRUE(showsBusy());
    ui.loop().doEvents();
    editor.control.tmrProgressBar_Timer();
    EXPECT_TRUE(showsIdle());
}

TEST_F(BusyIndicatorTest, AfterHidingTheIndicatorKeepsTheStateOfTheLastTick)
{
    state().httpBusy = true;
    wait(50 * 4);
    editor.site.hide();
    wait(50 * 4);
    // The request is still marked busy, yet four more intervals leave the bar at 4, so hiding
    // stops the ticks.
    EXPECT_TRUE(showsBusy());
    EXPECT_EQ(editor.control.ProgressBar1.value(), 4);
}

} // namespace
} // namespace scriven
