/*
 * Drives a menu bar as a person would and checks what its popups show, which names it sends and
 * how its titles look. The scripted user is given its steps first, because a press on a title
 * tracks the popup inside that same call and the steps must already be waiting. Callbacks among
 * those steps copy out what can be seen while a popup is up, and the checks run once the press has
 * returned. Looks that follow the cursor and items that wait for the timer need the loop to be
 * advanced before they are read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuFixture.h"
#include "menus/modMenuBar.h"
#include "properties/EditorState.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScriptedUserDriver.h"
#include "platform/ui/WindowCalls.h"

using namespace scriven;

namespace {

// Three titles whose Edit menu holds one item of each kind: plain, hidden, line, grayed, submenu
// with a checked item, and submenu with nothing to show. `selected` collects the names the bar
// sends in order, and a popup that closes without a choice adds an empty one.
struct PopupTest : MenuTest {
    ScriptedUserDriver user{thread};
    std::vector<std::string> selected;

    PopupTest()
    {
        bar.menuItemSelected.connect([this](const std::string& name) { selected.push_back(name); });
        bar.AddMenuButton("File", "file");
        bar.AddMenuButton("Edit", "edit");
        bar.AddMenuButton("Help", "help");
        add(0, "open");
        add(0, "save");
        // The four flags are shown, checked, grayed and separator, in that order. "gone" clears
        // the first, "bold" sets the second, "cut" the third and "line" the fourth.
        bar.AddMenuItem(1, "undo", -1, "Undo", "Ctrl+Z", true, false, false, false);
        bar.AddMenuItem(1, "gone", -1, "Gone", "", false, false, false, false);
        bar.AddMenuItem(1, "line", -1, "ignored caption", "", true, false, false, true);
        bar.AddMenuItem(1, "cut", -1, "Cut", "", true, false, true, false);
        bar.AddMenuItem(1, "format", -1, "Format", "", true, false, false, false);
        // The parent number counts from one: "format" is the item at index 4, so its child names
        // 5. In the same way "hiddenOnly" names 7 for "empty" at index 6. An item put in before
        // these shifts the numbers.
        bar.AddMenuItem(1, "bold", 5, "Bold", "", true, true, false, false);
        bar.AddMenuItem(1, "empty", -1, "Empty", "", true, false, false, false);
        bar.AddMenuItem(1, "hiddenOnly", 7, "Hidden", "", false, false, false, false);
        add(2, "about");
    }

    mcMenuButton& title(int index) { return bar.mcMenuButton1(index); }

    // Where a person puts the cursor before pressing the mouse on a title.
    void pointAt(int index)
    {
        Desktop::of(thread).moveCursorOnto(title(index).surface());
        // Gives the bar loop time to react to the cursor before anything is pressed or checked.
        thread.loop().advance(50);
    }

    // Returns after the popup has closed, since the press tracks it to the end. Queue the user's
    // steps before calling this, and read anything that depends on an open popup from inside such
    // a step.
    void open(int index)
    {
        pointAt(index);
        title(index).surface().mouseDown();
    }

    // Joins menu state and button state of each title, as in "open/depressed brotherOpened/flat".
    // A title that has no look yet gives a bare "/".
    std::string states()
    {
        std::string text;
        for (int i = 0; i < bar.titleButtonCount(); ++i)
            text += (i ? " " : "") + title(i).MenuState() + "/" + title(i).ButtonState();
        return text;
    }

    // The cast to a reference throws if the modal thing is not a popup, so a wrong kind ends the
    // test instead of being misread.
    static TrackedPopup& popupOf(ModalThing& thing) { return dynamic_cast<TrackedPopup&>(thing); }
};

} // namespace

TEST_F(PopupTest, APopupOpensUnderItsTitleAndEscapeClosesIt)
{
    POINT at{};
    std::string whileOpen;
    HMENU handle = 0;
    // Position, states and handle are taken here because by the time open returns the titles are
    // back to allClosed and the handle is 0.
    user.expect(modal::PopupMenu, "open|save").then("look", [&](ModalThing& thing) {
        at = popupOf(thing).position();
        whileOpen = states();
        handle = bar.openMenuHandle();
    }).escape();
    open(0);
    user.finish();

    RECT rect{};
    GetWindowRect(thread, title(0).hWnd(), rect);
    EXPECT_EQ(at, (POINT{rect.left, rect.bottom})) << "top-left corner at the title's bottom-left";
    EXPECT_EQ(at, (POINT{102, 123}));
    EXPECT_EQ(whileOpen, "open/depressed brotherOpened/flat brotherOpened/flat");
    EXPECT_NE(handle, 0);
    EXPECT_EQ(selected, std::vector<std::string>{""});
    EXPECT_EQ(states(), "allClosed/flat allClosed/flat allClosed/flat");
    EXPECT_EQ(bar.openMenuHandle(), 0);
    // DestroyMenu fails for a handle that no longer exists, so a false result shows that the bar
    // has already released the menu.
    EXPECT_FALSE(DestroyMenu(thread, handle)) << "destroyed after closing";
}

TEST_F(PopupTest, ThePopupShowsTheModelAsItIsWhenTheTitleOpens)
{
    // Checked after the menu was filled and before the title is pressed, so the popup must be
    // built from the model at that moment.
    bar.setCheckedMenuItem("edit", "undo", true);
    std::vector<PopupEntry> entries;
    user.expect(modal::PopupMenu).then("look", [&](ModalThing& thing) { entries = popupOf(thing).entries(); })
        .clickElsewhere();
    open(1);
    user.finish();

    ASSERT_EQ(entries.size(), 5u) << "the hidden item is left out";
    EXPECT_EQ(entries[0].caption, "Undo");
    EXPECT_EQ(entries[0].shortcut, "Ctrl+Z");
    EXPECT_TRUE(entries[0].checked);
    EXPECT_TRUE(entries[1].separator) << "whatever its caption";
    // Ids follow the place in the model, counted from one, and not the place in the popup: the
    // line is the second entry but sits at index 2 behind the hidden "gone", which makes its id 3.
    EXPECT_EQ(entries[1].id, 3);
    EXPECT_TRUE(entries[2].grayed);
    EXPECT_TRUE(entries[3].opensSubmenu);
    ASSERT_EQ(entries[3].submenu.size(), 1u);
    EXPECT_TRUE(entries[3].submenu[0].checked);
    EXPECT_FALSE(entries[4].opensSubmenu) << "its only item is hidden";
    EXPECT_EQ(selected, std::vector<std::string>{""});
}

TEST_F(PopupTest, ASubmenuWhoseEntryIsHiddenDoesNotShow)
{
    // Here the item is addressed by its index from zero, 4 for "format", unlike the parent
    // numbers. Only "format" is hidden; "bold" keeps its own shown flag and still must not appear.
    bar.EditMenuItem(1, 4, "format", -1, "Format", "", false, false, false, false);
    user.expect(modal::PopupMenu, "Undo|-|Cut|Empty").escape();
    open(1);
    user.finish();
}

TEST_F(PopupTest, AChoiceRunsItsCommandWhileTheMenusStillExist)
{
    struct Case {
        int title;
        std::vector<std::string> path;
        const char* command;
    } cases[] = {
        {0, {"save"}, "save"},
        {1, {"Format", "Bold"}, "bold"},
        {1, {"Empty"}, "empty"}, // an entry without shown submenu items sends its own name
    };
    for (const auto& c : cases) {
        HMENU duringCommand = 0;
        // A second listener reads the handle at the moment the command is sent. It refers to a
        // variable of this turn of the loop, so it has to be disconnected before the turn ends.
        auto connection = bar.menuItemSelected.connect([&](const std::string&) { duringCommand = bar.openMenuHandle(); });
        user.choosePopup(c.path);
        selected.clear();
        open(c.title);
        bar.menuItemSelected.disconnect(connection);
        EXPECT_EQ(selected, std::vector<std::string>{c.command});
        EXPECT_NE(duringCommand, 0) << c.command;
        EXPECT_EQ(bar.openMenuHandle(), 0);
    }
    user.finish();
}

TEST_F(PopupTest, GrayedItemsCannotBeChosen)
{
    user.choosePopup({"Cut"});
    // The driver acts while the press is tracking the popup, so its refusal to pick the grayed
    // entry comes out of open itself.
    EXPECT_THROW(open(1), UserDriverError);
}

TEST_F(PopupTest, HoveringAnotherTitleSwitchesThePopups)
{
    std::string secondStates;
    // The first popup is never dismissed by the user: moving onto Help has to close it within 100
    // of loop time and bring up the second one.
    user.expect(modal::PopupMenu, "open|save").moveCursorOnto(title(2).hWnd()).closesWithin(100);
    user.expect(modal::PopupMenu, "about").then("look", [&](ModalThing&) { secondStates = states(); }).escape();
    open(0);
    user.finish();

    EXPECT_EQ(selected, (std::vector<std::string>{"", ""})) << "once for each popup that closed";
    EXPECT_EQ(secondStates, "brotherOpened/flat brotherOpened/flat open/depressed");
    EXPECT_EQ(states(), "allClosed/flat allClosed/flat allClosed/flat");
}

TEST_F(PopupTest, SweepingAcrossTheTitlesOpensEachInTurn)
{
    for (int i = 0; i < 50; ++i) {
        // Popup i belongs to title i % 3 and the cursor goes on to the one after it. The last
        // move, i = 49, leads to title 50 % 3 = 2, so the popup escaped below is Help's, the 51st
        // after 50 switches.
        const int next = (i + 1) % 3;
        user.expect(modal::PopupMenu).moveCursorOnto(title(next).hWnd()).closesWithin(100);
    }
    user.escapePopup();
    open(0);
    user.finish();
    EXPECT_EQ(selected.size(), 51u);
    EXPECT_EQ(bar.openMenuHandle(), 0);
}

// A press on another title while a popup is tracked closes the popup, and the press itself reaches the title
// on a later turn of the loop, as it does while a command runs: both arrive before the menus are destroyed.
TEST_F(PopupTest, ATitleClickedWhileAPopupIsTrackedIsOnlyDrawnRaised)
{
    // Posted instead of clicked at once, so that the press arrives on a later turn, after the
    // popup has begun to close or while the command is being handled.
    auto pressHelpLater = [&] { thread.loop().post([&] { title(2).surface().click(); }); };
    struct Case {
        const char* when;
        bool duringCommand;
    } cases[] = {{"while tracked", false}, {"while the command runs", true}};
    for (const auto& c : cases) {
        // Connected in both cases but acts only in the second. It must go before the next turn, as
        // it refers to that turn's case.
        auto connection = bar.menuItemSelected.connect([&](const std::string&) {
            if (c.duringCommand)
                pressHelpLater();
        });
        if (c.duringCommand) {
            user.choosePopup({"open"});
        } else {
            user.expect(modal::PopupMenu).then("press on Help", [&](ModalThing& thing) {
                pressHelpLater();
                popupOf(thing).clickElsewhere();
            });
        }
        open(0);
        bar.menuItemSelected.disconnect(connection);
        EXPECT_EQ(title(2).ButtonState(), "raised") << c.when;
        EXPECT_EQ(title(2).MenuState(), "allClosed") << c.when << ": no popup opened for it";
        // The raised look would otherwise carry over and let the second case pass without the bar
        // doing anything.
        title(2).setButtonState("flat");
    }
    user.finish();
}

TEST_F(PopupTest, ItemsAddedWhileAPopupIsOpenWaitForTheQueueTimer)
{
    std::vector<int> results;
    user.expect(modal::PopupMenu, "open|save").then("add", [&](ModalThing&) {
        // While a popup is open an added item is queued and the call answers 0; the model and the
        // popup on screen stay as they were.
        results.push_back(add(0, "first"));
        results.push_back(add(0, "second"));
    }).escape();
    open(0);
    EXPECT_EQ(results, (std::vector<int>{0, 0}));
    EXPECT_EQ(bar.queueCount(), 2);
    EXPECT_EQ(shown(0), "open save") << "the aftermath of the popup runs before the timer";

    // One advance of 10 is enough for the timer to move both items over, in the order they were
    // added.
    thread.loop().advance(10);
    EXPECT_EQ(shown(0), "open save first second");
    EXPECT_EQ(bar.queueCount(), 0);
    EXPECT_FALSE(bar.timer().enabled()) << "the editor is not shown";

    user.expect(modal::PopupMenu, "open|save|first|second").escape();
    open(0);
    user.finish();
}

TEST_F(PopupTest, TheQueueTimerRunsWhileTheEditorIsShown)
{
    // A reference into the state kept for the thread, so assigning to it changes what the bar
    // sees.
    bool& editorShown = thread.state<EditorState>().editorShown;
    editorShown = true;
    bar.UserControl_Paint();
    EXPECT_TRUE(bar.timer().enabled());
    // Longer than the 10 that a queue needs to drain, so the timer must survive its own ticks
    // while the editor is shown.
    thread.loop().advance(30);
    EXPECT_TRUE(bar.timer().enabled());
    editorShown = false;
    thread.loop().advance(10);
    EXPECT_FALSE(bar.timer().enabled());
}

TEST_F(PopupTest, TitleLooksFollowTheCursorAndTheClicks)
{
    EXPECT_EQ(states(), "allClosed/flat / /") << "titles made at run time have no look until the bar sets one";
    // Each row: what happens, then the looks of the three titles.
    struct Row {
        const char* what;
        std::function<void()> action;
        const char* statesAfter;
    } rows[] = {
        {"a popup of File closed", [&] { user.escapePopup(); open(0); },
         "allClosed/flat allClosed/flat allClosed/flat"},
        {"the cursor still on File", [&] { thread.loop().advance(100); },
         "allClosed/flat allClosed/flat allClosed/flat"},
        {"cursor onto Edit", [&] { pointAt(1); }, "allClosed/flat allClosed/raised allClosed/flat"},
        {"cursor back onto File", [&] { pointAt(0); }, "allClosed/raised allClosed/flat allClosed/flat"},
        {"cursor off the bar",
         [&] {
             Desktop::of(thread).setCursorPos({0, 0});
             thread.loop().advance(50);
         },
         "allClosed/flat allClosed/flat allClosed/flat"},
        {"File counted open without a popup, clicked",
         [&] {
             title(0).setMenuState("open");
             title(0).raiseClick();
         },
         "allClosed/raised allClosed/flat allClosed/flat"},
    };
    for (const auto& row : rows) {
        row.action();
        EXPECT_EQ(states(), row.statesAfter) << row.what;
    }
    user.finish();
}

TEST_F(PopupTest, TheFrameShowsTheLook)
{
    // Each case starts from the look the one before it left. The unknown state therefore shows the
    // depressed colours, and "flat" hides the lines without recolouring them.
    struct Case {
        const char* state;
        bool shown;
        OleColor topLeft;
        OleColor bottomRight;
    } cases[] = {
        {"raised", true, vb3DHighlight, vbButtonShadow},
        {"depressed", true, vbButtonShadow, vb3DHighlight},
        {"something else", true, vbButtonShadow, vb3DHighlight}, // unchanged
        {"flat", false, vbButtonShadow, vb3DHighlight},
    };
    mcMenuButton& edit = title(1);
    for (const auto& c : cases) {
        edit.setButtonState(c.state);
        thread.loop().advance(50);
        for (int line : {frameTop, frameLeft, frameBottom, frameRight})
            EXPECT_EQ(edit.frameLine(line).visible(), c.shown) << c.state;
        EXPECT_EQ(edit.frameLine(frameTop).borderColor(), c.topLeft) << c.state;
        EXPECT_EQ(edit.frameLine(frameLeft).borderColor(), c.topLeft) << c.state;
        EXPECT_EQ(edit.frameLine(frameBottom).borderColor(), c.bottomRight) << c.state;
        EXPECT_EQ(edit.frameLine(frameRight).borderColor(), c.bottomRight) << c.state;
    }
}

TEST_F(PopupTest, ATitleIsItsCaptionAndAMarginWithTheCaptionCentred)
{
    const mcMenuButton& edit = title(1);
    const Label& label = edit.label();
    EXPECT_EQ(label.width(), Screen::captionWidth("Edit"));
    // The margin of 200 is split evenly, which puts the label at 100. The height of 315 is shared
    // out the same way, rounded down by the integer division.
    EXPECT_EQ(edit.surface().width(), label.width() + 200);
    EXPECT_EQ(label.left(), 100);
    EXPECT_EQ(label.top(), (315 - label.height()) / 2);
    EXPECT_EQ(edit.frameLine(frameRight).x1(), edit.surface().width() - 15);
    EXPECT_EQ(edit.frameLine(frameBottom).y1(), 315 - 15);
}

TEST_F(PopupTest, APressOnTheLabelOrADoubleClickOpensTheTitleToo)
{
    // Three popups will open: one for the press on the label, even with the right button, and two
    // for the double click.
    for (int i = 0; i < 3; ++i)
        user.escapePopup();
    pointAt(0);
    title(0).label().mouseDown(vbRightButton);
    title(0).surface().doubleClick(); // the press, then the double click
    user.finish();
    EXPECT_EQ(selected.size(), 3u);
}

// Uses the real menus and a bar of its own instead of the three small titles of the fixture.
TEST(MenuTablePopup, TheFormatMenuBeginsItsTableSubmenuWithALineUntilTidied)
{
    UiThread thread{ClockKind::Virtual};
    Window editor{thread, "ctlScriven2"};
    editor.move(0, 0, 12000, 6000);
    mcMenuBar bar{editor};
    bar.surface().setWidth(12000);
    buildMenus(bar);
    ScriptedUserDriver user{thread};
    std::vector<PopupEntry> entries;
    // Shared by both popups. Each run replaces the entries, so the first set has to be checked
    // before the title is pressed again.
    auto look = [&](ModalThing& thing) { entries = dynamic_cast<TrackedPopup&>(thing).entries(); };
    user.expect(modal::PopupMenu).then("look", look).escape();
    user.expect(modal::PopupMenu).then("look", look).escape();

    bar.mcMenuButton1(5).surface().mouseDown();
    ASSERT_TRUE(entries.at(3).opensSubmenu);
    EXPECT_EQ(entries[3].caption, "Table");
    EXPECT_TRUE(entries[3].submenu.at(0).separator);

    // Takes the line at the head of the submenu away, so "Merge Cells" moves up to index 0, while
    // Table itself stays fourth in the popup.
    bar.removeSeparators();
    bar.mcMenuButton1(5).surface().mouseDown();
    EXPECT_EQ(entries.at(3).submenu.at(0).caption, "Merge Cells");
    user.finish();
}
