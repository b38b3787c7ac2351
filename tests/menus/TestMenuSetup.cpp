/*
 * Checks how the property switches decide which items and titles of the real menus are shown. A
 * test fills a bar with buildMenus, sets properties in the store and runs setupMenus, which reads
 * the store and marks the bar's items and titles; a changed property shows up at the next run. The
 * table tests use a fresh bar for each case and put the store back afterwards, so that one case
 * cannot colour the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "SetupFixture.h"

using namespace scriven;

namespace {

// One property with either a number or a text. The type of the value written in a table row picks
// the alternative, and that in turn picks the setter in apply.
struct Setting {
    Property property;
    std::variant<std::int32_t, const char*> value;
};

struct SwitchTest : SetupTest {
    void apply(const std::vector<Setting>& settings)
    {
        for (const auto& s : settings) {
            if (std::holds_alternative<std::int32_t>(s.value))
                store.setNumber(s.property, std::get<std::int32_t>(s.value));
            else
                store.setText(s.property, std::get<const char*>(s.value));
        }
    }

    // The items shown with every switch at 0 that a fresh bar hides with `settings`, blank-separated.
    std::string hiddenBy(const std::vector<Setting>& settings)
    {
        // A bar of its own, run once with the store as it stands and once more with the settings,
        // so the difference comes from the settings alone. The store is left changed; the caller
        // has to restore it.
        mcMenuBar fresh{editor};
        buildMenus(fresh);
        setupMenus(fresh);
        const std::set<std::string> before = shownItems(fresh);
        apply(settings);
        setupMenus(fresh);
        const std::set<std::string> after = shownItems(fresh);
        std::string hidden;
        // The set is sorted, so names come out alphabetically and not in menu order: hiding undo
        // and redo gives "edit:redo edit:sep3 edit:undo". Expected texts must be written that way.
        for (const auto& name : before) {
            if (!after.count(name))
                hidden += (hidden.empty() ? "" : " ") + name;
        }
        // The other direction: a switch may take items away but must not bring one up that was
        // hidden without it.
        for (const auto& name : after)
            EXPECT_TRUE(before.count(name)) << name << " shown only with the switches";
        return hidden;
    }
};

} // namespace

TEST_F(SwitchTest, WithEverySwitchOffEveryItemIsShownButTheEmptyRecentFilesAndTheRedundantLines)
{
    EXPECT_TRUE(setupMenus(bar));
    for (std::int16_t t = 0; t < 7; ++t)
        EXPECT_TRUE(bar.menuButtonVisible(t)) << t;
    EXPECT_EQ(shown(0), "openLocal saveToServer saveLocal saveLocalAs");
    EXPECT_EQ(bar.menuItemCount(std::int16_t{1}), 15);
    EXPECT_EQ(shown(1), "undo redo sep3 cut copy paste pasteUnformatted sep4 copyHTML pasteHTML sep5 selectAll "
                        "find sep7 spellCheck");
    EXPECT_EQ(shown(2), "wysiwyg html sep8 visualAids");
    EXPECT_EQ(shown(3), "image table horizontalrule sep9 link sep10 specialCharacters lineBreak nonBreakingSpace "
                        "sep11 otherCharacters");
    EXPECT_EQ(shown(4), "cssClasses clearStyle removeFormatting sep12 Normal Heading 1 Heading 2 Heading 3 "
                        "Heading 4 Heading 5 Heading 6 Address Formatted sep13 bold italic underline");
    const std::string format = shown(5);
    // Finding the text at position 0 with rfind means that the menu starts with it. With sep20
    // still shown, it would stand between table and mergeCells.
    EXPECT_EQ(format.rfind("changeLink removeLink sep19 table mergeCells", 0), 0u) << "the leading sep20 is tidied";
    EXPECT_NE(format.find("fs_7 sep28 color"), std::string::npos);
    EXPECT_EQ(shown(6), "contents aboutScriven");
}

TEST_F(SwitchTest, EachSwitchHidesItsItems)
{
    using P = Property;
    // Lines disappear along with the items they divide: without spellCheck, sep7 would end the
    // Edit menu, so it goes too. A submenu's entry goes when all its items do, as "alignment" does
    // with left, center and right. The link items stay until both link switches are set. Which
    // values count differs by property: DisableContents hides at 1, 2 and -1, DisableAbout at 1
    // but not at 2, and DisableCssStyles at 1 but not at -1. A blank path to the server counts as
    // missing, whereas a blank help URL does not.
    struct Case {
        std::vector<Setting> settings;
        const char* hidden;
    } cases[] = {
        {{{P::DisableOpenLocal, 1}}, "file:openLocal"},
        {{{P::DisableSaveToServer, 1}}, "file:saveToServer"},
        {{{P::PathToSaveToServer, "   "}}, "file:saveToServer"},
        {{{P::DisableSaveLocal, 1}}, "file:saveLocal file:saveLocalAs"},
        {{{P::HideUndo, 1}}, "edit:undo"},
        {{{P::HideRedo, 1}}, "edit:redo"},
        {{{P::HideUndo, 1}, {P::HideRedo, 1}}, "edit:redo edit:sep3 edit:undo"},
        {{{P::hideCut, 1}}, "edit:cut"},
        {{{P::HideCopy, 1}}, "edit:copy"},
        {{{P::HidePaste, 1}}, "edit:paste"},
        {{{P::DisablePasteUnformatted, 1}}, "edit:pasteUnformatted"},
        {{{P::HideSelectAll, 1}}, "edit:selectAll"},
        {{{P::HideFind, 1}}, "edit:find"},
        {{{P::DisableCopyHtml, 1}}, "edit:copyHTML"},
        {{{P::DisablePasteHTML, 1}}, "edit:pasteHTML"},
        {{{P::DisableSpellCheck, 1}}, "edit:sep7 edit:spellCheck"},
        {{{P::DisableHtmlView, 1}}, "view:html view:sep8 view:wysiwyg"},
        {{{P::DisableVisualAids, 1}}, "view:sep8 view:visualAids"},
        {{{P::DisableImages, 1}}, "insert:image"},
        {{{P::PathToImageList, ""}}, "insert:image"},
        {{{P::DisableTables, 1}}, "format:sep24 format:table insert:table"},
        {{{P::DisableHorizontalRule, 1}}, "insert:horizontalrule"},
        {{{P::DisableLinks, 1}}, ""},
        {{{P::DisableEmailLinks, 1}}, ""},
        {{{P::DisableLinks, 1}, {P::DisableEmailLinks, 1}},
         "format:changeLink format:removeLink format:sep19 insert:link insert:sep10"},
        {{{P::DisableSpecialCharacters, 1}}, "insert:sep10 insert:specialCharacters"},
        {{{P::DisableRemoveFormat, 1}}, "style:removeFormatting"},
        {{{P::DisableCssStyles, 1}}, "style:clearStyle style:cssClasses"},
        {{{P::DisableCssStyles, -1}}, ""},
        {{{P::PathToStyleSheet, " "}}, "style:cssClasses"},
        {{{P::DisableBlockformat, 1}},
         "style:Address style:Formatted style:Heading 1 style:Heading 2 style:Heading 3 style:Heading 4 "
         "style:Heading 5 style:Heading 6 style:Normal style:sep13"},
        {{{P::HideBold, 1}}, "style:bold"},
        {{{P::HideItalic, 1}}, "style:italic"},
        {{{P::HideUnderline, 1}}, "style:underline"},
        {{{P::HideIndent, 1}}, "format:indent"},
        {{{P::HideOutdent, 1}}, "format:outdent"},
        {{{P::DisableAlignLeft, 1}}, "format:left"},
        {{{P::DisableAlignCenter, 1}}, "format:center"},
        {{{P::DisableAlignRight, 1}}, "format:right"},
        {{{P::DisableAlignLeft, 1}, {P::DisableAlignCenter, 1}, {P::DisableAlignRight, 1}},
         "format:alignment format:center format:left format:right"},
        {{{P::DisableBulletList, 1}}, "format:bulletList"},
        {{{P::DisableNumberList, 1}}, "format:numberList"},
        {{{P::DisableBulletList, 1}, {P::DisableNumberList, 1}}, "format:bulletList format:list format:numberList"},
        {{{P::DisableFont, 1}}, "format:font"},
        {{{P::DisableFontSize, 1}}, "format:size"},
        {{{P::DisableColor, 1}}, "format:color format:sep28"},
        {{{P::DisableContents, 1}}, "help:contents"},
        {{{P::DisableContents, 2}}, "help:contents"},
        {{{P::DisableContents, -1}}, "help:contents"},
        {{{P::HelpContentsURL, ""}}, "help:contents"},
        {{{P::HelpContentsURL, " "}}, ""},
        {{{P::DisableAbout, 1}}, "help:aboutScriven"},
        {{{P::DisableAbout, 2}}, ""},
        {{{P::HideUndo, 2}}, ""},
    };
    for (const auto& c : cases) {
        // A full copy of the store, written back after the case. Without it the switches would
        // pile up and later cases would find their items already hidden.
        const PropertyStore saved = store;
        EXPECT_EQ(hiddenBy(c.settings), c.hidden) << "hidden: " << c.hidden;
        store = saved;
    }
}

TEST_F(SwitchTest, AClearedSwitchShowsItsItemsAtTheNextRun)
{
    // Three runs on the same bar: all shown, tables hidden, tables shown again. The last one
    // proves that a run sets the flag both ways and does not merely clear it.
    setupMenus(bar);
    store.setNumber(Property::DisableTables, 1);
    setupMenus(bar);
    // The checks below index the items directly, so the place of "table" in the Insert menu is
    // made sure of first.
    ASSERT_EQ(bar.getMBitemIDbyName(3, "table"), 1);
    EXPECT_FALSE(bar.menuButton(3).menuItems[1].mbiShowItem);
    store.setNumber(Property::DisableTables, 0);
    setupMenus(bar);
    EXPECT_TRUE(bar.menuButton(3).menuItems[1].mbiShowItem);
    // The same switch governs the table entry of the Format menu, which sits at index 3 there.
    EXPECT_TRUE(bar.menuButton(5).menuItems[3].mbiShowItem);
}

TEST_F(SwitchTest, TitlesFollowTheirSwitchesAndTheirItems)
{
    using P = Property;
    // Each: the switches, then which of the seven titles are shown and setupMenus' result.
    struct Case {
        std::vector<Setting> settings;
        const char* titles;
        bool result;
    } cases[] = {
        {{{P::DisableEditMenu, 1}}, "file view insert style format help", true},
        {{{P::HideUndo, 1}, {P::HideRedo, 1}, {P::hideCut, 1}, {P::HideCopy, 1}, {P::HidePaste, 1},
          {P::DisablePasteUnformatted, 1}, {P::HideSelectAll, 1}, {P::HideFind, 1}, {P::DisableCopyHtml, 1},
          {P::DisablePasteHTML, 1}, {P::DisableSpellCheck, 1}},
         "file view insert style format help", true},
        {{{P::DisableTables, 1}, {P::HideIndent, 1}, {P::HideOutdent, 1}, {P::DisableAlignLeft, 1},
          {P::DisableAlignCenter, 1}, {P::DisableAlignRight, 1}, {P::DisableBulletList, 1},
          {P::DisableNumberList, 1}, {P::DisableFont, 1}, {P::DisableFontSize, 1}, {P::DisableColor, 1}},
         "file edit view insert style format help", true},
        {{{P::DisableFileMenu, 1}, {P::DisableEditMenu, 1}, {P::DisableViewMenu, 1}, {P::DisableInsertMenu, 1},
          {P::DisableStyleMenu, 1}, {P::DisableFormatMenu, 1}, {P::DisableHelpMenu, 1}},
         "", false},
        {{{P::DisableFileMenu, 2}, {P::DisableHelpMenu, -1}}, "file edit view insert style format help", true},
        {{{P::DisableContents, 1}, {P::DisableAbout, 1}}, "file edit view insert style format", true},
    };
    for (const auto& c : cases) {
        const PropertyStore saved = store;
        mcMenuBar fresh{editor};
        buildMenus(fresh);
        // Applied before the one and only run, so these cases show what a bar looks like when the
        // switches were set from the start.
        apply(c.settings);
        EXPECT_EQ(setupMenus(fresh), c.result) << c.titles;
        std::string titles;
        for (std::int16_t t = 0; t < 7; ++t) {
            if (fresh.menuButtonVisible(t))
                titles += (titles.empty() ? "" : " ") + fresh.menuButton(t).mbName;
            // The flag in the table and the control on the form must agree, for hidden titles as
            // well as shown ones.
            EXPECT_EQ(fresh.mcMenuButton1(t).surface().visible(), fresh.menuButtonVisible(t));
        }
        EXPECT_EQ(titles, c.titles);
        store = saved;
    }
}

TEST_F(SwitchTest, FormatWithOnlyTheLinkItemsIsShown)
{
    using P = Property;
    // Switches off everything in Format except the link items. Each of these alone would leave
    // other entries behind and prove nothing about the title.
    for (Property p : {P::DisableTables, P::HideIndent, P::HideOutdent, P::DisableAlignLeft, P::DisableAlignCenter,
                       P::DisableAlignRight, P::DisableBulletList, P::DisableNumberList, P::DisableFont,
                       P::DisableFontSize, P::DisableColor})
        store.setNumber(p, 1);
    setupMenus(bar);
    std::string topLevel;
    for (const auto& item : bar.menuButton(5).menuItems) {
        // A parent of -1 marks an item of the menu itself, so submenu items are left out. sep19
        // must be gone too, because nothing follows it any more.
        if (item.mbiShowItem && item.mbiParent == -1)
            topLevel += (topLevel.empty() ? "" : " ") + item.mbiName;
    }
    EXPECT_EQ(topLevel, "changeLink removeLink");
    EXPECT_TRUE(bar.menuButtonVisible(5));
}

TEST_F(SwitchTest, AHiddenTitleKeepsItsItemsAsTheLastRunLeftThem)
{
    // The first run hides undo. The second has undo's switch cleared but the Edit title switched
    // off, and a run passes over the items of such a title, so undo keeps the flag from the first.
    store.setNumber(Property::HideUndo, 1);
    setupMenus(bar);
    store.setNumber(Property::DisableEditMenu, 1);
    store.setNumber(Property::HideUndo, 0);
    setupMenus(bar);
    EXPECT_FALSE(bar.menuButtonVisible(1));
    // Starting with "redo" means that undo, the first item of the menu, is still hidden.
    EXPECT_EQ(shown(1).rfind("redo", 0), 0u) << "undo stays hidden";
}
