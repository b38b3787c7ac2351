/*
 * Checks how stored switches and paths are turned into visible buttons, separators, lists and
 * whole strips. A test writes to the property store, runs setup over the three strips and the font
 * selector, and compares the visible buttons as text. Setup reads the store afresh on each run, so
 * a change in the store shows only after the next call. It works in two stages: a toolbar switch
 * hides a strip without touching its buttons, otherwise the buttons are set one by one, and the
 * separators are tidied if at least one button is left.
 */
#include <vector>

#include "ToolbarFixture.h"
#include "toolbars/FontSelector.h"
#include "toolbars/ToolbarSetup.h"
#include "toolbars/ToolbarStrip.h"

namespace scriven {
namespace {

// The visible buttons by key in toolbar order, with "|" for a visible separator. The print button
// is missing because it is hidden by design.
constexpr const char* allStandard = "openLocal saveToServer | spellCheck | find | cut copy paste | undo redo";
constexpr const char* allObjects = "image table horizontalrule | link";
constexpr const char* allTextFormat =
    "bold italic underline | left center right | bulletList numberList indent outdent | color";

struct SetupTest : ToolbarTest {
    Hosted<ctlTlbrStandard> standard{thread};
    Hosted<ctlTlbrObjects> objects{thread};
    Hosted<ctlTlbrTextFormat> textFormat{thread};
    Hosted<ctlFontSelector> fontSel{thread};

    // Without the two paths the save and image buttons would be hidden, so each test starts with
    // both filled in.
    SetupTest() { setPaths(); }

    void setPaths()
    {
        store.setText(Property::PathToSaveToServer, "/save.asp");
        store.setText(Property::PathToImageList, "/images.xml");
    }
    void setup() { setupToolbars(standard.control, objects.control, textFormat.control, fontSel.control); }
    // Writes the same number to several switches. The default of 1 turns them on, and passing 0
    // turns them off again.
    void set(std::initializer_list<Property> switches, std::int32_t value = 1)
    {
        for (Property p : switches)
            store.setNumber(p, value);
    }
};

TEST_F(SetupTest, EachSwitchHidesItsButtonsAndTheSeparatorsFollow)
{
    // Each row gives the switches to set, the paths to replace and the text expected from each
    // strip. A group that disappears takes one separator with it: without cut, copy and paste the
    // result is "find | undo redo", not "find | | undo redo". The link button needs both link
    // switches before it goes, so either one alone changes nothing.
    struct Case {
        const char* name;
        std::vector<Property> switches;
        std::vector<std::pair<Property, std::string>> paths;
        const char* standard;
        const char* objects;
        const char* textFormat;
    } cases[] = {
        {"nothing set", {}, {}, allStandard, allObjects, allTextFormat},
        {"undo and redo",
         {Property::HideUndo, Property::HideRedo},
         {},
         "openLocal saveToServer | spellCheck | find | cut copy paste",
         allObjects,
         allTextFormat},
        {"open and a blank save path",
         {Property::DisableOpenLocal},
         {{Property::PathToSaveToServer, "   "}},
         "spellCheck | find | cut copy paste | undo redo",
         allObjects,
         allTextFormat},
        {"all but find",
         {Property::DisableOpenLocal, Property::DisableSaveToServer, Property::DisableSpellCheck,
          Property::hideCut, Property::HideCopy, Property::HidePaste, Property::HideUndo, Property::HideRedo},
         {},
         "find",
         allObjects,
         allTextFormat},
        {"cut, copy and paste",
         {Property::hideCut, Property::HideCopy, Property::HidePaste},
         {},
         "openLocal saveToServer | spellCheck | find | undo redo",
         allObjects,
         allTextFormat},
        {"spelling and find",
         {Property::DisableSpellCheck, Property::HideFind},
         {},
         "openLocal saveToServer | cut copy paste | undo redo",
         allObjects,
         allTextFormat},
        {"links alone", {Property::DisableLinks}, {}, allStandard, allObjects, allTextFormat},
        {"e-mail links alone", {Property::DisableEmailLinks}, {}, allStandard, allObjects, allTextFormat},
        {"links and e-mail links",
         {Property::DisableLinks, Property::DisableEmailLinks},
         {},
         allStandard,
         "image table horizontalrule",
         allTextFormat},
        {"images, tables, rules",
         {Property::DisableImages, Property::DisableTables, Property::DisableHorizontalRule},
         {},
         allStandard,
         "link",
         allTextFormat},
        {"a blank image list path",
         {},
         {{Property::PathToImageList, ""}},
         allStandard,
         "table horizontalrule | link",
         allTextFormat},
        {"bold to underline",
         {Property::HideBold, Property::HideItalic, Property::HideUnderline},
         {},
         allStandard,
         allObjects,
         "left center right | bulletList numberList indent outdent | color"},
        {"alignment",
         {Property::DisableAlignLeft, Property::DisableAlignCenter, Property::DisableAlignRight},
         {},
         allStandard,
         allObjects,
         "bold italic underline | bulletList numberList indent outdent | color"},
        {"lists and indents",
         {Property::DisableBulletList, Property::DisableNumberList, Property::HideIndent,
          Property::HideOutdent},
         {},
         allStandard,
         allObjects,
         "bold italic underline | left center right | color"},
        {"colour",
         {Property::DisableColor},
         {},
         allStandard,
         allObjects,
         "bold italic underline | left center right | bulletList numberList indent outdent"},
    };
    // The strips are shared by all rows, so each setup must also bring back the buttons and
    // separators that the row before had hidden.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the switches of the previous row. The paths are then filled in again, so that a
        // row can blank just the one it is about.
        store.resetProperties();
        setPaths();
        for (Property p : c.switches)
            store.setNumber(p, 1);
        // A path of spaces counts as blank, just like an empty one, and hides the button that
        // depends on it.
        for (const auto& [p, path] : c.paths)
            store.setText(p, path);
        setup();
        EXPECT_EQ(shownButtons(standard->getTlbr()), c.standard);
        EXPECT_EQ(shownButtons(objects->getTlbr()), c.objects);
        EXPECT_EQ(shownButtons(textFormat->getTlbr()), c.textFormat);
        // Each row leaves at least one button in every strip, so none of the strips may be hidden.
        EXPECT_TRUE(standard->isVisible());
        EXPECT_TRUE(objects->isVisible());
        EXPECT_TRUE(textFormat->isVisible());
        EXPECT_TRUE(fontSel->isVisible());
    }
}

TEST_F(SetupTest, OnlyTheValueOneCountsAsSet)
{
    set({Property::DisableStandardToolbar, Property::DisableSaveToServer, Property::HideUndo}, 2);
    set({Property::HideRedo}, -1);
    // The switches now hold 2 and -1. A test for "not zero" would hide the strip, the save button,
    // undo and redo; a comparison with 1 leaves everything visible.
    setup();
    EXPECT_TRUE(standard->isVisible());
    EXPECT_EQ(shownButtons(standard->getTlbr()), allStandard);
}

TEST_F(SetupTest, AStripWithEveryGovernedButtonHiddenIsHiddenAndKeepsItsSeparators)
{
    set({Property::HideBold, Property::HideItalic, Property::HideUnderline, Property::DisableAlignLeft,
         Property::DisableAlignCenter, Property::DisableAlignRight, Property::DisableBulletList,
         Property::DisableNumberList, Property::HideIndent, Property::HideOutdent, Property::DisableColor});
    setup();
    EXPECT_FALSE(textFormat->isVisible());
    // The three separators between the four groups remain, because a strip with no button left is
    // hidden as a whole without being tidied. Running the tidy on such a strip would have hidden
    // them too.
    EXPECT_EQ(shownButtons(textFormat->getTlbr()), "| | |");
    EXPECT_TRUE(standard->isVisible());

    set({Property::DisableImages, Property::DisableTables, Property::DisableHorizontalRule,
         Property::DisableLinks, Property::DisableEmailLinks});
    // The text format switches are still set; this run adds those for the objects strip, whose
    // single separator is likewise left in place.
    setup();
    EXPECT_FALSE(objects->isVisible());
    EXPECT_EQ(shownButtons(objects->getTlbr()), "|");
}

TEST_F(SetupTest, ClearingSwitchesAtRunTimeBringsTheButtonsAndSeparatorsBack)
{
    set({Property::hideCut, Property::HideCopy, Property::HidePaste, Property::HideUndo, Property::HideRedo});
    // Hides two neighbouring groups at the end, and with them the separators before cut and before
    // undo.
    setup();
    EXPECT_EQ(shownButtons(standard->getTlbr()), "openLocal saveToServer | spellCheck | find");
    set({Property::hideCut, Property::HideCopy, Property::HidePaste, Property::HideUndo, Property::HideRedo},
        0);
    // The second run has to show five buttons and two separators again, so setup must assign
    // visibility both ways and not merely hide.
    setup();
    EXPECT_EQ(shownButtons(standard->getTlbr()), allStandard);
}

TEST_F(SetupTest, AToolbarSwitchHidesTheStripAndLeavesItsButtonsAsTheyWere)
{
    set({Property::HideUndo, Property::HideRedo});
    // This first run hides undo and redo, which leaves a trace to recognise later.
    setup();
    set({Property::DisableStandardToolbar, Property::DisableObjectsToolbar, Property::DisableFontToolbar,
         Property::DisableFormattingToolbar});
    set({Property::HideUndo, Property::HideRedo, Property::DisableTables, Property::HideBold}, 0);
    set({Property::DisableOpenLocal, Property::DisableTables, Property::HideBold,
         Property::DisableBlockformat});
    // By now the undo and redo switches are off, and switches for open, tables, bold and block
    // formats are on. None of this may reach the buttons, because the toolbar switches are looked
    // at first.
    setup();
    EXPECT_FALSE(standard->isVisible());
    EXPECT_FALSE(objects->isVisible());
    EXPECT_FALSE(fontSel->isVisible());
    EXPECT_FALSE(textFormat->isVisible());
    // Still the result of the first run: undo and redo remain hidden although their switches are
    // off, and openLocal remains visible although its switch is on.
    EXPECT_EQ(shownButtons(standard->getTlbr()),
              "openLocal saveToServer | spellCheck | find | cut copy paste");
    EXPECT_EQ(shownButtons(objects->getTlbr()), allObjects);
    EXPECT_EQ(shownButtons(textFormat->getTlbr()), allTextFormat);
    // The font selector follows the same rule: with its toolbar switched off, the block format
    // switch is not passed on to it.
    EXPECT_FALSE(fontSel->DisableCtlFormatSelector());
}

TEST_F(SetupTest, TheFontSelectorShowsWhatIsLeftAndHidesWhenNothingIs)
{
    // DisableBlockformat governs the format list, DisableFont the font list and DisableFontSize
    // the size list. The selector is hidden only in the last row, where all three are set.
    struct Case {
        std::vector<Property> switches;
        bool visible;
        bool format, font, size; // shown
    } cases[] = {
        {{}, true, true, true, true},
        {{Property::DisableFont}, true, true, false, true},
        {{Property::DisableBlockformat, Property::DisableFont}, true, false, false, true},
        {{Property::DisableBlockformat, Property::DisableFontSize}, true, false, true, false},
        {{Property::DisableFont, Property::DisableFontSize}, true, true, false, false},
        {{Property::DisableBlockformat, Property::DisableFont, Property::DisableFontSize},
         false,
         false,
         false,
         false},
    };
    for (const Case& c : cases) {
        // The paths are not filled in again here, since only the font selector is checked.
        store.resetProperties();
        for (Property p : c.switches)
            store.setNumber(p, 1);
        setup();
        EXPECT_EQ(fontSel->isVisible(), c.visible);
        EXPECT_EQ(fontSel->cboFontStyle.visible(), c.format);
        EXPECT_EQ(fontSel->cboFont.visible(), c.font);
        EXPECT_EQ(fontSel->cboFontSize.visible(), c.size);
        // The selector's property has to agree with the visible list, and it must return to False
        // when a later row shows the list again.
        EXPECT_EQ(fontSel->DisableCtlFontSelector(), !c.font);
    }
}

TEST_F(SetupTest, AnErrorEndsEachProcedureQuietly)
{
    std::vector<std::string> logged;
    // Collects whatever the thread logs, so that the end of the test can show that the errors were
    // swallowed without a line being written.
    thread.setLog([&](std::string_view line) { logged.emplace_back(line); });

    // In a strip's button setup: the strip is hidden, the buttons before the failure are set.
    set({Property::DisableSpellCheck});
    // 14 is the redo button, the last in the strip, so the failure comes after the other buttons
    // have been handled.
    standard->getTlbr().buttons().remove(14);
    EXPECT_FALSE(setupStandardToolbar(standard->getTlbr()));
    // The spelling button was hidden before the failure and stays so; the work already done is not
    // undone.
    EXPECT_FALSE(standard->getTlbr().buttons().item("spellCheck").visible());
    // The whole setup gets past the same failure and treats the false result like a strip without
    // buttons.
    setup();
    EXPECT_FALSE(standard->isVisible());

    // In the font selector's: a selector without a container cannot be laid out, and stays shown.
    ctlFontSelector loose(thread);
    set({Property::DisableBlockformat, Property::DisableFont, Property::DisableFontSize});
    EXPECT_FALSE(setupFontSelector(loose));
    // The first property is stored before its layout fails, and the error ends the procedure
    // before the second is reached.
    EXPECT_TRUE(loose.DisableCtlFormatSelector());
    EXPECT_FALSE(loose.DisableCtlFontSelector());
    EXPECT_TRUE(logged.empty());
}

TEST_F(SetupTest, TheSeparatorTidyWalksForwardAndBackFromAHiddenEnd)
{
    struct Case {
        // Indexes count from 1 and include separators and the hidden print button: 1 and 2 are
        // open and save, 3 a separator, 4 print, 5 spelling, 7 find, 9 to 11 cut, copy and paste,
        // 13 and 14 undo and redo.
        std::vector<int> hidden; // standard buttons hidden before the tidy
        // With only 14 hidden, the walk back from the end stops at undo and the separator before
        // it stays. With 13 hidden as well it goes on through that separator, and in the row with
        // 9 to 11 hidden too it gets as far as find. With everything hidden no separator is left.
        const char* shown;
    } cases[] = {
        {{}, allStandard},
        {{1, 2}, "spellCheck | find | cut copy paste | undo redo"},
        {{5}, "openLocal saveToServer | find | cut copy paste | undo redo"},
        {{5, 7}, "openLocal saveToServer | cut copy paste | undo redo"},
        {{14}, "openLocal saveToServer | spellCheck | find | cut copy paste | undo"},
        {{9, 10, 11, 13, 14}, "openLocal saveToServer | spellCheck | find"},
        {{1, 2, 5, 7, 9, 10, 11, 13, 14}, ""},
    };
    for (const Case& c : cases) {
        Toolbar& tlbr = standard->getTlbr();
        // Shows everything but print again, separators included, because the same toolbar serves
        // all rows and carries the result of the previous tidy.
        for (const auto& button : tlbr.buttons())
            button->setVisible(button->key() != "print");
        for (int index : c.hidden)
            tlbr.buttons().item(index).setVisible(false);
        tidyToolbarSeparators(tlbr);
        EXPECT_EQ(shownButtons(tlbr), c.shown);
    }
}

} // namespace
} // namespace scriven
