/*
 * Checks the control that combines the format, font and size lists. A user's pick is announced
 * through one of three signals, but only once the control has been laid out and the editor has
 * made a first selection through one of the setters. Setting the site's width runs the layout,
 * which positions the visible lists, fits the frame and puts the lists back to their first
 * entries. For that reason the tests set the width first and select afterwards; a width of 1 asks
 * for the smallest size that holds the visible lists.
 */
#include <functional>
#include <vector>

#include "ToolbarFixture.h"
#include "platform/host/PropertyBag.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/Screen.h"
#include "support/ErrorNumber.h"
#include "toolbars/FontSelector.h"

namespace scriven {
namespace {

constexpr int px = Screen::twipsPerPixelX();

struct FontSelectorTest : ToolbarTest {
    Hosted<ctlFontSelector> selector{thread};
    // The three signals share one log with a prefix for each, so a test can check the order across
    // the lists as well as the texts.
    std::vector<std::string> events;

    FontSelectorTest()
    {
        selector->formatChanged.connect([this](const std::string& s) { events.push_back("format " + s); });
        selector->fontChanged.connect([this](const std::string& s) { events.push_back("font " + s); });
        selector->sizeChanged.connect([this](const std::string& s) { events.push_back("size " + s); });
    }
    ctlFontSelector& sel() { return selector.control; }
    // Reads the lists themselves, so a selection can be checked even where no event is raised.
    std::string selection()
    {
        return sel().cboFontStyle.text() + " / " + sel().cboFont.text() + " / " + sel().cboFontSize.text();
    }
};

TEST_F(FontSelectorTest, ChoicesAreAnnouncedOnlyAfterTheFirstLayoutAndTheEditorsFirstSelection)
{
    sel().cboFontStyle.pick("Heading 1"); // neither laid out nor selected by the editor
    EXPECT_FALSE(sel().interfaceReady());
    selector.site.setWidth(1);
    EXPECT_TRUE(sel().interfaceReady());
    // The layout has now run but the editor has not selected anything yet, so this pick must stay
    // silent as well.
    sel().cboFontStyle.pick("Heading 2");
    EXPECT_TRUE(events.empty());

    // Any of the three selections opens the way.
    using Select = std::function<void(ctlFontSelector&)>;
    const Select selections[] = {[](ctlFontSelector& s) { s.setSelectedFormat("normal"); },
                                 [](ctlFontSelector& s) { s.setSelectedFont(0); },
                                 [](ctlFontSelector& s) { s.setSelectedSize("Default"); }};
    for (const Select& select : selections) {
        // A new control for each setter, because the first selection opens the way for good and
        // would hide a setter that fails to do so.
        Hosted<ctlFontSelector> fresh(thread);
        fresh.site.setWidth(1);
        std::vector<std::string> raised;
        fresh->formatChanged.connect([&](const std::string& s) { raised.push_back(s); });
        fresh->cboFontStyle.pick("Heading 1");
        EXPECT_TRUE(raised.empty());
        select(fresh.control);
        fresh->cboFontStyle.pick("Heading 4");
        EXPECT_EQ(raised, std::vector<std::string>{"Heading 4"});
    }

    // The setter opens the way without announcing its own change; the picks that follow are
    // announced.
    sel().setSelectedSize("3");
    EXPECT_TRUE(events.empty());
    sel().cboFontStyle.pick("Heading 1");
    sel().cboFont.pick(1);
    sel().cboFontSize.pick("5");
    // Picking the entry already shown is announced again, hence "size 5" twice in the log.
    sel().cboFontSize.pick("5");
    EXPECT_EQ(events, (std::vector<std::string>{"format Heading 1", "font Arial, Helvetica, sans-serif",
                                                "size 5", "size 5"}));
}

TEST_F(FontSelectorTest, TheEditorSelectsByTextIgnoringCaseAndByIndexWithoutEvents)
{
    // The layout comes before the selections, since a later one would put the lists back to their
    // first entries.
    selector.site.setWidth(1);
    sel().setSelectedFont(0);
    struct Case {
        std::function<void()> select;
        const char* selection;
    } cases[] = {
        {[&] { sel().setSelectedSize("default"); }, "Normal / Default / Default"},
        {[&] { sel().setSelectedSize("4"); }, "Normal / Default / 4"},
        {[&] { sel().setSelectedSize("8"); }, "Normal / Default / 4"},
        {[&] { sel().setSelectedSize(""); }, "Normal / Default / 4"},
        {[&] { sel().setSelectedFormat("HEADING 3"); }, "Heading 3 / Default / 4"},
        {[&] { sel().setSelectedFormat("Heading 7"); }, "Heading 3 / Default / 4"},
        {[&] { sel().setSelectedFont(2); }, "Heading 3 / Times New Roman, Times, serif / 4"},
    };
    // The cases build on each other. "4" stays selected through "8" and the empty text, which are
    // not in the list, and through the changes to the other two lists.
    for (const Case& c : cases) {
        c.select();
        EXPECT_EQ(selection(), c.selection);
    }
    EXPECT_TRUE(events.empty());
}

TEST_F(FontSelectorTest, AFontIndexTheListDoesNotHaveFailsAndSilencesTheListsUntilTheNextSelection)
{
    selector.site.setWidth(1);
    sel().setSelectedFont(1);
    // Unlike an unknown text, which is ignored, an unknown index raises an error. The font chosen
    // before stays selected.
    EXPECT_EQ(errorNumberOf([&] { sel().setSelectedFont(6); }), err::InvalidPropertyValue);
    EXPECT_EQ(sel().cboFont.text(), "Arial, Helvetica, sans-serif");
    // After the failed selection this pick raises nothing. The next successful setter, here for
    // another list, turns the events on again, so "size 3" is the only entry.
    sel().cboFontSize.pick("2");
    EXPECT_TRUE(events.empty());
    sel().setSelectedFormat("Address");
    sel().cboFontSize.pick("3");
    EXPECT_EQ(events, std::vector<std::string>{"size 3"});
}

// 0 is the format list, 1 the font list and 2 the size list. Numbers outside that range, such as 3
// and -1, change nothing and raise no error.
TEST_F(FontSelectorTest, EnableItemAddressesTheListsByNumber)
{
    struct Case {
        std::int32_t combo;
        bool format, font, size; // enabled after enableItem(combo, False)
    } cases[] = {
        {3, true, true, true},  {-1, true, true, true}, {0, false, true, true},
        {1, true, false, true}, {2, true, true, false},
    };
    for (const Case& c : cases) {
        // All three are enabled again first, so that a list disabled by the previous case cannot
        // affect this one.
        for (std::int32_t combo : {0, 1, 2})
            sel().enableItem(combo, true);
        sel().enableItem(c.combo, false);
        EXPECT_EQ(sel().cboFontStyle.enabled(), c.format);
        EXPECT_EQ(sel().cboFont.enabled(), c.font);
        EXPECT_EQ(sel().cboFontSize.enabled(), c.size);
    }
    sel().formatEnabled(false);
    sel().fontSizeEnabled(false);
    sel().fontEnabled(false);
    EXPECT_FALSE(sel().cboFontStyle.enabled() || sel().cboFont.enabled() || sel().cboFontSize.enabled());
}

TEST_F(FontSelectorTest, TheLayoutPlacesTheShownListsSideBySideInsideTheFrame)
{
    selector.site.setWidth(1);
    // The lists take 1455 + 1935 + 615 = 4005 twips. Two pixels on each side add 60, which makes
    // 4065 wide and 315 + 60 = 375 high.
    EXPECT_EQ(selector.site.width(), 4005 + 4 * px);
    EXPECT_EQ(selector.site.height(), 315 + 4 * px);
    EXPECT_EQ(sel().cboFontStyle.left(), 2 * px);
    EXPECT_EQ(sel().cboFont.left(), 2 * px + 1455);
    EXPECT_EQ(sel().cboFontSize.left(), 2 * px + 1455 + 1935);
    EXPECT_EQ(sel().cboFontSize.top(), 2 * px);

    sel().setDisableCtlFontSelector(true);
    EXPECT_FALSE(sel().cboFont.visible());
    // The size list moves into the gap at 30 + 1455 = 1485, the position that the hidden font list
    // also keeps.
    EXPECT_EQ(sel().cboFontSize.left(), 2 * px + 1455);
    EXPECT_EQ(sel().cboFont.left(), 2 * px + 1455); // a hidden list keeps its place
    // Hiding a list moves the others but does not narrow the control, so the smallest width has to
    // be asked for again: 4065 - 1935 = 2130.
    selector.site.setWidth(1);
    EXPECT_EQ(selector.site.width(), 4005 + 4 * px - 1935);

    // Extra width goes to the frame and the surface; the lists stay at the left. The right edge
    // lies one pixel inside, at 6985.
    selector.site.setWidth(7000);
    EXPECT_EQ(sel().cboFontStyle.left(), 2 * px);
    EXPECT_EQ(sel().frame.hlTop.x2(), 7000);
    EXPECT_EQ(sel().frame.shRight.x1(), 7000 - px);
    EXPECT_EQ(sel().frame.shBottom.y1(), 315 + 3 * px);
    EXPECT_EQ(sel().surface().width(), 7000);
    EXPECT_EQ(selector.site.changedProperties(), std::vector<std::string>{"DisableCtlFontSelector"});
}

TEST_F(FontSelectorTest, EachLayoutShowsTheFirstEntriesWithoutAnEvent)
{
    selector.site.setWidth(1);
    sel().setSelectedFormat("Normal");
    sel().cboFontStyle.pick("Heading 1");
    sel().cboFontSize.pick("7");
    // The two picks above were announced, so the log is emptied to leave only what the next layout
    // raises.
    events.clear();
    selector.site.setWidth(9000);
    EXPECT_EQ(selection(), "Normal / Default / Default");
    EXPECT_TRUE(events.empty());
    // The layout silences the lists only while it runs, so the pick after it is announced as
    // usual.
    EXPECT_TRUE(sel().raiseEvents());
    sel().cboFont.pick(3);
    EXPECT_EQ(events, std::vector<std::string>{"font Courier New, Courier, mono"});
}

TEST_F(FontSelectorTest, TheBagHidesListsThroughThePropertiesAndSavesFourKeys)
{
    // Built by hand instead of with Hosted, so that the test itself decides when the properties
    // are read.
    ctlFontSelector fresh(thread);
    ControlSite site(fresh);
    site.create();
    PropertyBag bag;
    bag.writeProperty("disablectlsizeselector", true);
    bag.writeProperty("isVisible", true);
    site.readProperties(bag);
    EXPECT_TRUE(fresh.DisableCtlSizeSelector());
    EXPECT_FALSE(fresh.cboFontSize.visible());
    EXPECT_TRUE(fresh.isVisible());
    // Laid out with all three lists by the first two reads; it never shrinks by itself.
    EXPECT_EQ(site.width(), 4005 + 4 * px);
    site.setWidth(1);
    EXPECT_EQ(site.width(), 1455 + 1935 + 4 * px);
    // Loading goes through the three property setters even for keys that the bag lacks, so each
    // notifies the container. isVisible is loaded without a notification.
    EXPECT_EQ(site.changedProperties(),
              (std::vector<std::string>{"DisableCtlFormatSelector", "DisableCtlFontSelector",
                                        "DisableCtlSizeSelector"}));

    PropertyBag saved;
    site.writeProperties(saved);
    std::vector<std::string> keys;
    for (const auto& entry : saved.entries())
        keys.push_back(entry.key + "=" + entry.value.toText());
    // All four are written in a fixed order, including those that are False.
    EXPECT_EQ(keys,
              (std::vector<std::string>{"DisableCtlFormatSelector=False", "DisableCtlFontSelector=False",
                                        "DisableCtlSizeSelector=True", "isVisible=True"}));
}

} // namespace
} // namespace scriven
