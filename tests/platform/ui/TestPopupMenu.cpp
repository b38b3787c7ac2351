/*
 * Builds popup menus through the Windows-style menu calls and tracks them with a scripted user.
 * build() makes a tree of popups from a flat item list, TrackPopupMenuEx shows it and waits, and
 * the driver looks at the entries, chooses one or dismisses the menu. With TPM_RETURNCMD the
 * result is the chosen command id, or 0 when nothing was chosen. Further tests close a menu from a
 * timer tick, destroy a whole tree and feed the calls arguments they must refuse.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/runtime/CodePage.h"
#include "platform/runtime/Timer.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/ScriptedUserDriver.h"
#include "platform/ui/WindowCalls.h"

using namespace scriven;

namespace {

struct Item {
    // The command id, which is also what the children of this item give as their parent.
    int id;
    int parent; // -1: the root
    const char* text;
    unsigned flags;
};

// The popups of one opening, built as the menu bar builds them: items appended to their parent's popup,
// then every popup attached by command id, root first.
struct PopupTest : UiTest {
    ScriptedUserDriver user{thread};
    // Each popup with the id of the item it hangs under, in order of creation; the root comes
    // first, with -1. The last build's list stays here so that a test can try the handles after
    // destroying the root.
    std::vector<std::pair<HMENU, int>> popups;

    // Returns the root popup. An item needs its parent earlier in the list: popups are created at
    // their first child and attached in that same order, and attaching looks the parent up from
    // the root.
    HMENU build(const std::vector<Item>& items)
    {
        popups = {{CreatePopupMenu(thread), -1}};
        for (const auto& item : items) {
            HMENU target = 0;
            for (auto& [menu, parent] : popups) {
                if (parent == item.parent)
                    target = menu;
            }
            if (!target) {
                target = CreatePopupMenu(thread);
                // Added after the search loop has ended, since growing the vector inside it would
                // invalidate the loop's references.
                popups.emplace_back(target, item.parent);
            }
            // The tab divides caption from shortcut, and here the shortcut is empty. The calls
            // ending in A take code page bytes, so the UTF-8 text is converted first.
            std::string text = toAnsiBytes(std::string(item.text) + "\t", Unencodable::QuestionMark);
            EXPECT_TRUE(AppendMenuA(thread, target, MF_STRING, item.id, text));
            // The item is appended as plain text and gets its separator, grayed or checked flags
            // in this second call, which finds it by command id.
            EXPECT_TRUE(ModifyMenuA(thread, target, item.id, MF_BYCOMMAND | item.flags, item.id, text));
        }
        for (auto& [menu, parent] : popups) {
            MENUITEMINFOA info;
            info.fMask = MIIM_SUBMENU;
            info.hSubMenu = menu;
            // The lookup always starts at the root and goes down through attached submenus. Item 6
            // lies in the popup of item 4, so it is found only because that popup was attached one
            // round earlier.
            bool found = SetMenuItemInfoA(thread, popups[0].first, parent, false, info);
            EXPECT_EQ(found, parent != -1) << "only the root record finds nothing";
        }
        return popups[0].first;
    }

    // Four entries at the root; 4 opens Bold and Size, and 6 opens Large and the accented entry.
    // Nothing in the flags marks 4 and 6 as submenus: they become so when build() attaches a popup
    // to them.
    std::vector<Item> editMenu()
    {
        return {
            {1, -1, "&Undo", 0},
            {2, -1, "-", MF_SEPARATOR},
            {3, -1, "Cu&t", MF_GRAYED},
            {4, -1, "Format", 0},
            {5, 4, "Bold", MF_CHECKED},
            {6, 4, "Size", 0},
            {7, 6, "Large", 0},
            {8, 6, "Caf\xC3\xA9", 0},
        };
    }
};

} // namespace

TEST_F(PopupTest, NestedSubmenusSeparatorsGrayedAndCheckedEntriesShowAsBuilt)
{
    HMENU root = build(editMenu());
    std::vector<PopupEntry> shown;
    POINT at{};
    // A popup has no title of its own, so it is expected by its root captions joined with "|",
    // without the access key marks.
    user.expect(modal::PopupMenu, "Undo|-|Cut|Format").then("look", [&](ModalThing& thing) {
        auto& popup = dynamic_cast<TrackedPopup&>(thing);
        // Copied out here because the popup is tracked only until escape() ends it.
        shown = popup.entries();
        at = popup.position();
    }).escape();
    EXPECT_EQ(TrackPopupMenuEx(thread, root, TPM_RETURNCMD, 112, 133, surface.hWnd()), 0);
    user.finish();

    EXPECT_EQ(at, (POINT{112, 133}));
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].caption, "Undo");
    EXPECT_EQ(shown[0].shortcut, "") << "the tab is there, the shortcut empty";
    EXPECT_TRUE(shown[1].separator);
    EXPECT_TRUE(shown[2].grayed);
    EXPECT_TRUE(shown[3].opensSubmenu);
    ASSERT_EQ(shown[3].submenu.size(), 2u);
    EXPECT_TRUE(shown[3].submenu[0].checked);
    ASSERT_TRUE(shown[3].submenu[1].opensSubmenu) << "found through the submenu attached before it";
    EXPECT_EQ(shown[3].submenu[1].submenu[1].caption, "Caf\xC3\xA9") << "texts come back from the code page";
}

TEST_F(PopupTest, ChoicesByIdAndByCaptionPath)
{
    HMENU root = build(editMenu());
    user.choosePopup(1);
    // A path names one entry per level and ignores case; this one ends at Large, id 7. An id needs
    // no path: 5 is found inside the Format submenu.
    user.choosePopup({"format", "SIZE", "Large"});
    user.choosePopup(5);
    user.expect(modal::PopupMenu).clickElsewhere();
    EXPECT_EQ(TrackPopupMenuEx(thread, root, TPM_RETURNCMD, 0, 0, 0), 1);
    EXPECT_EQ(TrackPopupMenuEx(thread, root, TPM_RETURNCMD, 0, 0, 0), 7);
    EXPECT_EQ(TrackPopupMenuEx(thread, root, TPM_RETURNCMD, 0, 0, 0), 5);
    EXPECT_EQ(TrackPopupMenuEx(thread, root, TPM_RETURNCMD, 0, 0, 0), 0);
    user.finish();
}

TEST_F(PopupTest, WhatCannotBeChosen)
{
    HMENU root = build(editMenu());
    struct Case {
        std::vector<std::string> path;
        const char* failure;
    } cases[] = {
        {{"Cut"}, "is grayed and cannot be chosen"},
        {{"Format"}, "opens a submenu and sends no command"},
        {{"Undo", "x"}, "opens no submenu"},
        {{"Paste"}, "has no entry \"Paste\""},
    };
    for (const auto& c : cases) {
        // A new driver for each case keeps the failure of one answer away from the next.
        ScriptedUserDriver one(thread);
        one.choosePopup(c.path);
        try {
            TrackPopupMenuEx(thread, root, TPM_RETURNCMD, 0, 0, 0);
            // ADD_FAILURE records the problem and goes on, so the remaining cases still run; FAIL
            // would leave the test.
            ADD_FAILURE() << c.failure;
        } catch (const UserDriverError& e) {
            EXPECT_NE(std::string(e.what()).find(c.failure), std::string::npos) << e.what();
        }
    }
    ScriptedUserDriver byId(thread);
    byId.choosePopup(2);
    EXPECT_THROW(TrackPopupMenuEx(thread, root, TPM_RETURNCMD, 0, 0, 0), UserDriverError) << "a separator";
}

TEST_F(PopupTest, TheHoveredTitleEndsThePopupFromATimerTick)
{
    // Two title buttons with their 50 ms hover polls, as the menu bar has them.
    Window bar(surface, "mcMenuBar1");
    bar.move(0, 0, 3000, 375);
    Window file(bar, "mcMenuButton1");
    file.move(30, 30, 600, 315);
    Window edit(bar, "mcMenuButton1");
    edit.setIndex(1);
    edit.move(630, 30, 600, 315);
    std::vector<std::string> events;
    struct Poll {
        Window* title;
        // Remembers the last poll, so an event is logged when the cursor arrives on a title and
        // not on every tick it stays there.
        bool over = false;
    };
    std::vector<Poll> polls{{&file}, {&edit}};
    Timer timer(thread.loop(), 50, true);
    timer.Tick.connect([&] {
        POINT cursor{};
        GetCursorPos(thread, cursor);
        Hwnd under = WindowFromPoint(thread, cursor);
        for (auto& poll : polls) {
            bool now = under == poll.title->hWnd();
            if (now && !poll.over) {
                events.push_back("over " + std::to_string(poll.title->index()));
                if (poll.title == &edit) {
                    // Called from a tick that runs while TrackPopupMenuEx is waiting; this is what
                    // ends the popup.
                    EXPECT_TRUE(EndMenu(thread));
                }
            }
            poll.over = now;
        }
    });

    Desktop::of(thread).moveCursorOnto(file);
    // One poll before the menu opens records the cursor on the first title. That window never got
    // an index, so the event reads "over -1".
    thread.loop().advance(50);
    HMENU root = build(editMenu());
    RECT r{};
    GetWindowRect(thread, file.hWnd(), r);
    // The script only moves the cursor and chooses nothing. The next poll sees the second title
    // and ends the menu, which must happen within 200 ms.
    user.expect(modal::PopupMenu).moveCursorOnto(edit.hWnd()).closesWithin(200);
    Millis before = thread.loop().now();
    EXPECT_EQ(TrackPopupMenuEx(thread, root, TPM_RETURNCMD, r.left, r.bottom, bar.hWnd()), 0);
    EXPECT_LE(thread.loop().now() - before, 50) << "closed at the next poll";
    EXPECT_EQ(events, (std::vector<std::string>{"over -1", "over 1"}));
    EXPECT_FALSE(EndMenu(thread)) << "nothing is tracked any more";
    user.finish();
}

TEST_F(PopupTest, DestroyingTheRootDestroysItsSubmenus)
{
    HMENU root = build(editMenu());
    EXPECT_TRUE(DestroyMenu(thread, root));
    // The list includes the root itself, so this also covers destroying the same menu twice.
    for (auto& [menu, parent] : popups)
        EXPECT_FALSE(DestroyMenu(thread, menu)) << "already gone with the root";
    EXPECT_FALSE(AppendMenuA(thread, root, MF_STRING, 1, "x"));
    EXPECT_EQ(TrackPopupMenuEx(thread, root, TPM_RETURNCMD, 0, 0, 0), 0) << "no menu, nothing to track";
    user.finish();
}

TEST_F(PopupTest, MenuCallsRefuseWhatTheyCannotDo)
{
    HMENU menu = CreatePopupMenu(thread);
    AppendMenuA(thread, menu, MF_STRING, 1, "One\t");
    MENUITEMINFOA info;
    info.fMask = MIIM_SUBMENU;
    info.hSubMenu = menu; // a menu inside itself must not loop the lookups
    EXPECT_TRUE(SetMenuItemInfoA(thread, menu, 1, false, info));
    EXPECT_FALSE(SetMenuItemInfoA(thread, menu, 99, false, info));
    // The size field is checked: 48 is refused, while 44 is accepted in the MIIM_STATE call
    // further down.
    info.cbSize = 48;
    EXPECT_FALSE(SetMenuItemInfoA(thread, menu, 1, false, info));
    info.cbSize = 44;
    // Refused for its mask alone, since the size is right again and item 1 exists.
    info.fMask = 0x40;
    EXPECT_FALSE(SetMenuItemInfoA(thread, menu, 1, false, info));
    EXPECT_FALSE(ModifyMenuA(thread, menu, 5, MF_BYCOMMAND, 5, "x"));
    EXPECT_TRUE(ModifyMenuA(thread, menu, 0, MF_BYPOSITION | MF_GRAYED, 1, "One\t"));
    info.fMask = MIIM_STATE;
    info.fState = MFS_CHECKED;
    // With true the item is given by position. The new state replaces the old one whole, so the
    // grayed flag set just before is gone and only checked remains.
    EXPECT_TRUE(SetMenuItemInfoA(thread, menu, 0, true, info));
    std::vector<PopupEntry> shown;
    user.expect(modal::PopupMenu).then("look", [&](ModalThing& t) {
        shown = dynamic_cast<TrackedPopup&>(t).entries();
    }).escape();
    TrackPopupMenuEx(thread, menu, TPM_RETURNCMD, 0, 0, 0);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].checked);
    EXPECT_FALSE(shown[0].grayed);
    // The submenu attached at the start survives both the ModifyMenuA call and the change of
    // state.
    EXPECT_TRUE(shown[0].opensSubmenu);
    user.finish();
}
