#include <vector>

#include "ToolbarFixture.h"
#include "platform/runtime/RuntimeError.h"
#include "toolbars/FontSelector.h"
#include "toolbars/ToolbarSetup.h"
#include "toolbars/ToolbarStrip.h"

namespace scriven {
namespace {

constexpr const char* allStandard = "openLocal saveToServer | spellCheck | find | cut copy paste | undo redo";
constexpr const char* allObjects = "image table horizontalrule | link";
constexpr const char* allTextFormat =
    "bold italic underline | left center right | bulletList numberList indent outdent | color";

struct SetupTest : ToolbarTest {
    Hosted<ctlTlbrStandard> standard{thread};
    Hosted<ctlTlbrObjects> objects{thread};
    Hosted<ctlTlbrTextFormat> textFormat{thread};
    Hosted<ctlFontSelector> fontSel{thread};

    SetupTest()
    {
        texts["PathToSaveToServer"] = "/save.asp";
        texts["PathToImageList"] = "/images.xml";
    }

    void setup() { setupToolbars(standard.control, objects.control, textFormat.control, fontSel.control); }
    void set(std::initializer_list<const char*> names, std::int32_t value = 1)
    {
        for (const char* name : names)
            numbers[name] = value;
    }
};

TEST_F(SetupTest, EachSwitchHidesItsButtonsAndTheSeparatorsFollow)
{
    struct Case {
        const char* name;
        std::vector<const char*> switches;
        std::map<std::string, std::string, std::less<>> paths;
        const char* standard;
        const char* objects;
        const char* textFormat;
    } cases[] = {
        {"nothing set", {}, {}, allStandard, allObjects, allTextFormat},
        {"undo and redo", {"HideUndo", "HideRedo"}, {}, "openLocal saveToServer | spellCheck | find | cut copy paste",
         allObjects, allTextFormat},
        {"open and a blank save path", {"DisableOpenLocal"}, {{"PathToSaveToServer", "   "}},
         "spellCheck | find | cut copy paste | undo redo", allObjects, allTextFormat},
        {"all but find",
         {"DisableOpenLocal", "DisableSaveToServer", "DisableSpellCheck", "hideCut", "HideCopy", "HidePaste",
          "HideUndo", "HideRedo"},
         {},
         "find",
         allObjects,
         allTextFormat},
        {"cut, copy and paste", {"hideCut", "HideCopy", "HidePaste"}, {},
         "openLocal saveToServer | spellCheck | find | undo redo", allObjects, allTextFormat},
        {"spelling and find", {"DisableSpellCheck", "HideFind"}, {}, "openLocal saveToServer | cut copy paste | undo redo",
         allObjects, allTextFormat},
        {"links alone", {"DisableLinks"}, {}, allStandard, allObjects, allTextFormat},
        {"e-mail links alone", {"DisableEmailLinks"}, {}, allStandard, allObjects, allTextFormat},
        {"links and e-mail links", {"DisableLinks", "DisableEmailLinks"}, {}, allStandard,
         "image table horizontalrule", allTextFormat},
        {"images, tables, rules", {"DisableImages", "DisableTables", "DisableHorizontalRule"}, {}, allStandard, "link",
         allTextFormat},
        {"a blank image list path", {}, {{"PathToImageList", ""}}, allStandard, "table horizontalrule | link",
         allTextFormat},
        {"bold to underline", {"HideBold", "HideItalic", "HideUnderline"}, {}, allStandard, allObjects,
         "left center right | bulletList numberList indent outdent | color"},
        {"alignment", {"DisableAlignLeft", "DisableAlignCenter", "DisableAlignRight"}, {}, allStandard, allObjects,
         "bold italic underline | bulletList numberList indent outdent | color"},
        {"lists and indents", {"DisableBulletList", "DisableNumberList", "HideIndent", "HideOutdent"}, {},
         allStandard, allObjects, "bold italic underline | left center right | color"},
        {"colour", {"DisableColor"}, {}, allStandard, allObjects,
         "bold italic underline | left center right | bulletList numberList indent outdent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        numbers.clear();
        texts = {{"PathToSaveToServer", "/save.asp"}, {"PathToImageList", "/images.xml"}};
        for (const char* name : c.switches)
            numbers[name] = 1;
        for (const auto& [name, path] : c.paths)
            texts[name] = path;
        setup();
        EXPECT_EQ(shownButtons(standard->getTlbr()), c.standard);
        EXPECT_EQ(shownButtons(objects->getTlbr()), c.objects);
        EXPECT_EQ(shownButtons(textFormat->getTlbr()), c.textFormat);
        EXPECT_TRUE(standard->isVisible());
        EXPECT_TRUE(objects->isVisible());
        EXPECT_TRUE(textFormat->isVisible());
        EXPECT_TRUE(fontSel->isVisible());
    }
}

TEST_F(SetupTest, OnlyTheValueOneCountsAsSet)
{
    set({"DisableStandardToolbar", "DisableSaveToServer", "HideUndo"}, 2);
    set({"HideRedo"}, -1);
    setup();
    EXPECT_TRUE(standard->isVisible());
    EXPECT_EQ(shownButtons(standard->getTlbr()), allStandard);
}

TEST_F(SetupTest, AStripWithEveryGovernedButtonHiddenIsHiddenAndKeepsItsSeparators)
{
    set({"HideBold", "HideItalic", "HideUnderline", "DisableAlignLeft", "DisableAlignCenter", "DisableAlignRight",
         "DisableBulletList", "DisableNumberList", "HideIndent", "HideOutdent", "DisableColor"});
    setup();
    EXPECT_FALSE(textFormat->isVisible());
    EXPECT_EQ(shownButtons(textFormat->getTlbr()), "| | |");
    EXPECT_TRUE(standard->isVisible());

    set({"DisableImages", "DisableTables", "DisableHorizontalRule", "DisableLinks", "DisableEmailLinks"});
    setup();
    EXPECT_FALSE(objects->isVisible());
    EXPECT_EQ(shownButtons(objects->getTlbr()), "|");
}

TEST_F(SetupTest, ClearingSwitchesAtRunTimeBringsTheButtonsAndSeparatorsBack)
{
    set({"hideCut", "HideCopy", "HidePaste", "HideUndo", "HideRedo"});
    setup();
    EXPECT_EQ(shownButtons(standard->getTlbr()), "openLocal saveToServer | spellCheck | find");
    set({"hideCut", "HideCopy", "HidePaste", "HideUndo", "HideRedo"}, 0);
    setup();
    EXPECT_EQ(shownButtons(standard->getTlbr()), allStandard);
}

TEST_F(SetupTest, AToolbarSwitchHidesTheStripAndLeavesItsButtonsAsTheyWere)
{
    set({"HideUndo", "HideRedo"});
    setup();
    set({"DisableStandardToolbar", "DisableObjectsToolbar", "DisableFontToolbar", "DisableFormattingToolbar"});
    set({"HideUndo", "HideRedo", "DisableTables", "HideBold"}, 0);
    set({"DisableOpenLocal", "DisableTables", "HideBold", "DisableBlockformat"});
    setup();
    EXPECT_FALSE(standard->isVisible());
    EXPECT_FALSE(objects->isVisible());
    EXPECT_FALSE(fontSel->isVisible());
    EXPECT_FALSE(textFormat->isVisible());
    EXPECT_EQ(shownButtons(standard->getTlbr()), "openLocal saveToServer | spellCheck | find | cut copy paste");
    EXPECT_EQ(shownButtons(objects->getTlbr()), allObjects);
    EXPECT_EQ(shownButtons(textFormat->getTlbr()), allTextFormat);
    EXPECT_FALSE(fontSel->DisableCtlFormatSelector());
}

TEST_F(SetupTest, TheFontSelectorShowsWhatIsLeftAndHidesWhenNothingIs)
{
    struct Case {
        std::vector<const char*> switches;
        bool visible;
        bool format, font, size; // shown
    } cases[] = {
        {{}, true, true, true, true},
        {{"DisableFont"}, true, true, false, true},
        {{"DisableBlockformat", "DisableFont"}, true, false, false, true},
        {{"DisableBlockformat", "DisableFontSize"}, true, false, true, false},
        {{"DisableFont", "DisableFontSize"}, true, true, false, false},
        {{"DisableBlockformat", "DisableFont", "DisableFontSize"}, false, false, false, false},
    };
    for (const Case& c : cases) {
        numbers.clear();
        for (const char* name : c.switches)
            numbers[name] = 1;
        setup();
        EXPECT_EQ(fontSel->isVisible(), c.visible);
        EXPECT_EQ(fontSel->cboFontStyle.visible(), c.format);
        EXPECT_EQ(fontSel->cboFont.visible(), c.font);
        EXPECT_EQ(fontSel->cboFontSize.visible(), c.size);
        EXPECT_EQ(fontSel->DisableCtlFontSelector(), !c.font);
    }
}

TEST_F(SetupTest, AnErrorEndsEachProcedureQuietly)
{
    std::string failing;
    ToolbarSwitches& switches = ToolbarSwitches::of(thread);
    auto reader = switches.number;
    switches.number = [&, reader](std::string_view name) {
        if (name == failing)
            throw RuntimeError(err::TypeMismatch);
        return reader(name);
    };
    std::vector<std::string> logged;
    thread.setLog([&](std::string_view line) { logged.emplace_back(line); });

    // In a strip's button setup: the strip is hidden, the buttons before the failure are set.
    failing = "HideFind";
    numbers["DisableSpellCheck"] = 1;
    EXPECT_FALSE(setupStandardToolbar(standard->getTlbr()));
    EXPECT_FALSE(standard->getTlbr().buttons().item("spellCheck").visible());

    // In the font selector's: the selector stays shown.
    failing = "DisableFont";
    EXPECT_FALSE(setupFontSelector(fontSel.control));

    // In the run itself: the controls after the failing step keep the isVisible they had.
    failing = "DisableFontToolbar";
    standard->setIsVisible(false);
    objects->setIsVisible(false);
    fontSel->setIsVisible(true);
    textFormat->setIsVisible(false);
    numbers.clear();
    setup();
    EXPECT_TRUE(standard->isVisible());
    EXPECT_TRUE(objects->isVisible());
    EXPECT_TRUE(fontSel->isVisible());
    EXPECT_FALSE(textFormat->isVisible());
    EXPECT_TRUE(logged.empty());
}

TEST_F(SetupTest, TheSeparatorTidyWalksForwardAndBackFromAHiddenEnd)
{
    struct Case {
        std::vector<int> hidden; // standard buttons hidden before the tidy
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
