/*
 * Checks where the control puts its menu bar, toolbars, tab strip, views and progress bar at given
 * window sizes, in twips. A test resizes the site, or sets Disable properties and calls
 * enableInterface, which applies them and arranges the controls again; it then reads the positions
 * back. Most expected places are computed from other controls' measured sizes, so those have to be
 * read before the expectations are built.
 */
#include "ShownEditor.h"

namespace scriven {
namespace {

constexpr int menuBarWidth = 8865;
// The gaps below are counted in this unit, so 2 * pixel is 30 twips.
constexpr int pixel = 15;

class LayoutTest : public ShownEditorTest {
protected:
    // Leaves the height out, since the tests read that through barHeight; the defaulted comparison
    // lets a whole position be checked at once.
    struct Place {
        int left, top, width;
        bool operator==(const Place&) const = default;
    };
    ControlSite& siteOf(const UserControl& part) { return c().partSite(part); }
    Place placeOf(const UserControl& part)
    {
        const ControlSite& s = siteOf(part);
        return {s.left(), s.top(), s.width()};
    }
    // Asks for a width of 1 and reads back what the bar settles on, the narrowest it accepts. The
    // bar keeps that width until the next layout, so measure before calling resize.
    int naturalWidth(UserControl& part)
    {
        siteOf(part).setWidth(1);
        return siteOf(part).width();
    }
    void resize(int width, int height = 6000)
    {
        editor.site.setWidth(width);
        editor.site.setHeight(height);
    }
    int menuBarHeight() { return c().mcMenuBar1.surface().height(); }
    int barHeight(const UserControl& part) { return siteOf(part).height(); }
};

TEST_F(LayoutTest, BarsFlowIntoRowsAndTheLastOfEachRowReachesTheRightEdge)
{
    UserControl& standard = c().ctlTlbrStandard1;
    UserControl& objects = c().ctlTlbrObjects1;
    UserControl& font = c().ctlFontSelector1;
    UserControl& format = c().ctlTlbrTextFormat1;
    const int ws = naturalWidth(standard);
    const int wo = naturalWidth(objects);
    const int wf = naturalWidth(font);
    const int wt = naturalWidth(format);
    ASSERT_GT(ws, 0);
    // The first row is as high as the menu bar, and the second as high as the standard toolbar.
    const int row2 = menuBarHeight();
    const int row3 = row2 + barHeight(standard);

    struct Case {
        const char* what;
        int width;
        Place standard, objects;
    };
    // With ws = 3000 and wo = 2000, a width of 11865 keeps the standard toolbar beside the menu
    // bar and 11864 sends it down. At 5000 both toolbars share the second row; at 4999 the objects
    // toolbar moves to the third and the standard toolbar widens to 4999.
    const Case cases[] = {
        // The standard toolbar fits beside the menu bar exactly; the objects toolbar starts the next row.
        {"exact fit beside the menu bar", menuBarWidth + ws, {menuBarWidth, 0, ws}, {0, row2, wo}},
        // One twip less: the menu bar is never stretched, the standard toolbar goes below it.
        {"one twip short beside the menu bar", menuBarWidth + ws - 1, {0, row2, ws}, {ws, row2, wo}},
        {"exact fit on the second row", ws + wo, {0, row2, ws}, {ws, row2, wo}},
        // The objects toolbar does not fit: the standard toolbar before it is stretched to the edge.
        {"one twip short on the second row", ws + wo - 1, {0, row2, ws + wo - 1}, {0, row3, wo}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        resize(k.width);
        EXPECT_EQ(placeOf(standard), k.standard);
        // Only left and top are compared, because the objects toolbar is itself stretched when it
        // ends its row.
        EXPECT_EQ(placeOf(objects).left, k.objects.left);
        EXPECT_EQ(placeOf(objects).top, k.objects.top);
        // Holds even in the cases narrower than the menu bar: it is neither stretched nor shrunk.
        EXPECT_EQ(c().mcMenuBar1.surface().width(), menuBarWidth);
        const Place last = placeOf(format);
        EXPECT_EQ(last.left + last.width, k.width);
        // Stretching may only widen the last bar, never cut it below its natural width.
        EXPECT_GE(last.width, wt);
        // The tab strip takes the rest, under the bars.
        EXPECT_EQ(c().TabStrip1.top(), last.top + barHeight(format));
        EXPECT_EQ(c().TabStrip1.height(), 6000 - c().TabStrip1.top());
        EXPECT_EQ(c().TabStrip1.width(), k.width);
        EXPECT_GE(wf, 1);
    }
}

TEST_F(LayoutTest, TheViewsFillTheTabsClientAreaAndTheProgressBarSitsRightOfTheLastTab)
{
    resize(20000, 9000);
    const TabStrip& tabs = c().TabStrip1;
    const DHTMLSafe& s = surface();
    // The surface is inset by one pixel on each side, so it loses two in each dimension, while the
    // source view below fills the client area completely.
    EXPECT_EQ(s.left(), tabs.clientLeft() + pixel);
    EXPECT_EQ(s.top(), tabs.clientTop() + pixel);
    EXPECT_EQ(s.width(), tabs.clientWidth() - 2 * pixel);
    EXPECT_EQ(s.height(), tabs.clientHeight() - 2 * pixel);
    const RichTextBox& source = c().rtHTML;
    EXPECT_EQ(source.left(), tabs.clientLeft());
    EXPECT_EQ(source.top(), tabs.clientTop());
    EXPECT_EQ(source.width(), tabs.clientWidth());
    EXPECT_EQ(source.height(), tabs.clientHeight());
    const ProgressBar& progress = c().ProgressBar1;
    // The tab collection counts from 1, so the item at count is the last one.
    const Tab& last = tabs.tabs().item(tabs.tabs().count());
    EXPECT_EQ(progress.left(), last.left() + last.width());
    EXPECT_EQ(progress.top(), tabs.clientTop() + tabs.clientHeight() + 2 * pixel);
    EXPECT_EQ(progress.height(), 9000 - progress.top());
    // A square as wide as the bar is high stays free at the right: with left 2000 and height 300
    // the bar is 17700 wide.
    EXPECT_EQ(progress.width(), 20000 - progress.left() - progress.height());
}

TEST_F(LayoutTest, WithoutTabsTheProgressBarRunsAlongTheBottomAndTheSurfaceLeavesTwoPixels)
{
    store().setNumber(Property::DisableHtmlView, 1);
    c().enableInterface();
    resize(12000, 7000);
    EXPECT_FALSE(c().TabStrip1.visible());
    const ProgressBar& progress = c().ProgressBar1;
    EXPECT_EQ(progress.height(), 135);
    EXPECT_EQ(progress.top(), 7000 - 135);
    EXPECT_EQ(progress.left(), 0);
    EXPECT_EQ(progress.width(), 12000);
    const Place last = placeOf(c().ctlTlbrTextFormat1);
    const int barsBottom = last.top + barHeight(c().ctlTlbrTextFormat1);
    // There is no gap under the bars; the two pixels are kept at the left and right only, giving
    // 12000 - 60 = 11940.
    EXPECT_EQ(surface().top(), barsBottom);
    EXPECT_EQ(surface().left(), 2 * pixel);
    EXPECT_EQ(surface().width(), 12000 - 4 * pixel);
    EXPECT_EQ(surface().height(), 7000 - barsBottom - 135);
}

TEST_F(LayoutTest, WithoutAnyBarTheTabsStartAtTheTopAndEachLayoutLogsTheFailedStretch)
{
    for (Property p : {Property::DisableMenuBar, Property::DisableStandardToolbar, Property::DisableObjectsToolbar,
                       Property::DisableFontToolbar, Property::DisableFormattingToolbar})
        store().setNumber(p, 1);
    c().enableInterface();
    EXPECT_FALSE(c().mcMenuBar1.surface().visible());
    EXPECT_FALSE(siteOf(c().ctlTlbrStandard1).visible());
    EXPECT_EQ(c().TabStrip1.top(), 0);
    EXPECT_EQ(c().TabStrip1.height(), 6000);

    // enableInterface has already arranged the controls, so the log is compared from here to see
    // the output of a single arrangement. With no bar visible there is none to stretch; the error
    // is logged and the tabs still get the full height.
    const std::size_t before = logged().size();
    c().arrangeInterface();
    EXPECT_EQ(logged().substr(before), "Error in setToRemainingWidth\r\n 91\r\nObject variable or With block variable not set\r\n");
}

TEST_F(LayoutTest, WithOnlyTheMenuBarTheBarsEndAtItsBottomAndNothingIsStretched)
{
    for (Property p : {Property::DisableStandardToolbar, Property::DisableObjectsToolbar,
                       Property::DisableFontToolbar, Property::DisableFormattingToolbar})
        store().setNumber(p, 1);
    c().enableInterface();
    EXPECT_EQ(c().TabStrip1.top(), menuBarHeight());
    EXPECT_EQ(c().mcMenuBar1.surface().width(), menuBarWidth);
    // The menu bar alone is enough to keep the stretch from failing, although its width stays as
    // it was.
    EXPECT_EQ(logged().find("Error"), std::string::npos);
}

TEST_F(LayoutTest, ALayoutInTheSourceViewPlacesTheHiddenSurfaceButASwitchDoesNotShowIt)
{
    state().viewMode = 1;
    surface().setVisible(false);
    // Moves the hidden surface to a wrong place, so the expectations below hold only if the layout
    // moves it back.
    surface().move(0, 0, 100, 100);
    store().setNumber(Property::DisableFontToolbar, 1);
    c().enableInterface();
    EXPECT_FALSE(surface().visible());
    EXPECT_EQ(surface().left(), c().TabStrip1.clientLeft() + pixel);
    EXPECT_EQ(surface().width(), c().TabStrip1.clientWidth() - 2 * pixel);
    EXPECT_FALSE(siteOf(c().ctlFontSelector1).visible());

    state().viewMode = 0;
    c().enableInterface();
    EXPECT_TRUE(surface().visible());
}

TEST_F(LayoutTest, TheMenuBarVisibilityIsLogged)
{
    const std::size_t before = logged().size();
    store().setNumber(Property::DisableMenuBar, 1);
    c().enableInterface();
    // The exact match also shows that hiding the menu bar while toolbars remain logs no failed
    // stretch.
    EXPECT_EQ(logged().substr(before), "mcMenuBar1.Visible = mcMenuBar1.isVisible\r\nFalse\r\nFalse\r\n");
}

} // namespace
} // namespace scriven
