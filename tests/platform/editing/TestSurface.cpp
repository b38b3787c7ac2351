/*
 * Covers the surface apart from its formatting commands: when loading and change events are
 * raised, what clicks select, and how the context menu and the find dialog run. Events are posted,
 * so a test acts, checks that nothing has arrived, then calls settle to turn the loop and looks
 * again. Menus and dialogs are answered by a scripted driver, whose answers have to be queued
 * before the call that opens them.
 */
#include "SurfaceFixture.h"
#include "platform/editing/FindDialog.h"
#include "platform/ui/ScriptedUserDriver.h"

namespace scriven {

namespace {

// Keeps the names of events in the order they arrive, so one comparison checks order, number and
// absence.
struct SurfaceEvents : SurfaceTest {
    std::vector<std::string> heard;
    SurfaceEvents()
    {
        // Records busy as it is during the event, which shows that the flag is already off by the
        // time handlers run.
        surface.DocumentComplete.connect([this] { heard.push_back("DocumentComplete busy=" + std::to_string(surface.busy())); });
        surface.DisplayChanged.connect([this] { heard.push_back("DisplayChanged"); });
        surface.onclick.connect([this] { heard.push_back("onclick"); });
        surface.ondblclick.connect([this] { heard.push_back("ondblclick"); });
    }
    // Delivers whatever loading has posted and drops it, so that later checks see only what the
    // test itself causes.
    void settled()
    {
        heard.clear();
        settle();
        heard.clear();
    }
};

using Strings = std::vector<std::string>;

TEST_F(SurfaceEvents, ADocumentLoadsWhenTheLoopTurns)
{
    surface.setDocumentHTML("<P>one</P>");
    EXPECT_TRUE(surface.busy());
    // Only the completion waits for the loop. The new tree can be read straight after the call.
    EXPECT_EQ(surface.dom().body()->innerHTML(), "<P>one</P>") << "parsed at once";
    EXPECT_TRUE(heard.empty());
    settle();
    EXPECT_FALSE(surface.busy());
    EXPECT_EQ(heard, (Strings{"DocumentComplete busy=0", "DisplayChanged"}));
    EXPECT_NE(surface.documentHTML().find("<HEAD>"), std::string::npos);
}

TEST_F(SurfaceEvents, ASecondLoadBeforeTheLoopTurnsCompletesOnce)
{
    surface.setDocumentHTML("<P>one</P>");
    // The second load replaces the first while its completion is still pending, so handlers hear
    // of one document, not two.
    surface.setDocumentHTML("<P>two</P>");
    settle();
    EXPECT_EQ(heard, (Strings{"DocumentComplete busy=0", "DisplayChanged"}));
    EXPECT_EQ(surface.dom().body()->innerHTML(), "<P>two</P>");
}

TEST_F(SurfaceEvents, DisplayChangedIsPostedAndCoalesced)
{
    loadMarkup(surface, "<P>^a|</P>");
    settled();
    surface.execCommand(DECMD_BOLD);
    surface.execCommand(DECMD_ITALIC);
    // A direct write to the tree counts as a display change too. Together with the two commands it
    // makes three changes but one event.
    surface.dom().body()->setAttribute("bgColor", "red");
    EXPECT_TRUE(heard.empty()) << "never raised inside a change";
    settle();
    EXPECT_EQ(heard, Strings{"DisplayChanged"});
    heard.clear();
    surface.queryStatus(DECMD_BOLD);
    surface.execCommand(DECMD_GETBLOCKFMT);
    settle();
    EXPECT_TRUE(heard.empty()) << "reading changes nothing";
    // Moving the caret changes no markup but still raises the event, so handlers can refresh what
    // depends on the selection.
    surface.placeCaret(1);
    settle();
    EXPECT_EQ(heard, Strings{"DisplayChanged"}) << "the selection moved";
}

TEST_F(SurfaceEvents, AHandlerThatWritesGetsTheNextEventLater)
{
    loadMarkup(surface, "<P>a|</P>");
    settled();
    int calls = 0;
    surface.DisplayChanged.connect([&] {
        // Writes on the first call only; a write on every call would post a new event each turn
        // without end. The event caused by this write must wait for the next turn: the three
        // settles below give 1, 2 and again 2 calls.
        if (++calls == 1)
            surface.dom().body()->setAttribute("id", "b");
    });
    surface.execCommand(DECMD_JUSTIFYCENTER);
    settle();
    EXPECT_EQ(calls, 1);
    settle();
    EXPECT_EQ(calls, 2);
    settle();
    EXPECT_EQ(calls, 2);
}

TEST_F(SurfaceEvents, DisplayPropertiesChangeNoHtml)
{
    loadMarkup(surface, "<TABLE border=0><TBODY><TR><TD>a|</TD></TR></TBODY></TABLE>");
    std::string before = surface.documentHTML();
    EXPECT_FALSE(surface.showBorders());
    surface.setShowBorders(true);
    EXPECT_TRUE(surface.showBorders());
    surface.refresh();
    surface.setBaseURL("http://localhost:8080");
    EXPECT_EQ(surface.baseURL(), "http://localhost:8080");
    // Borders, refresh and base address affect only the display, so none of them may leak into the
    // saved markup.
    EXPECT_EQ(surface.documentHTML(), before);
}

TEST_F(SurfaceEvents, ClicksSelectAndRaiseTheirEvents)
{
    loadMarkup(surface, "<P>Hello, big world.</P><P><IMG src=a.gif></P>");
    settled();
    surface.clickAt(3);
    EXPECT_TRUE(showsMarkup(surface, "<P>Hel|lo, big world.</P><P><IMG src=a.gif></P>"));
    surface.clickElement(*surface.dom().all().tags("IMG").item(0));
    EXPECT_TRUE(showsMarkup(surface, "<P>Hello, big world.</P><P>[<IMG src=a.gif>]</P>"));
    // Offset 9 lies between i and g of big, counting from 0 at H. The double click selects the
    // word with the space after it.
    surface.doubleClickAt(9);
    EXPECT_EQ(surface.dom().selection().createRange()->text(), "big ");
    // The double click raises ondblclick alone, without an onclick of its own. No DisplayChanged
    // appears because the loop hasn't turned since settled.
    EXPECT_EQ(heard, (Strings{"onclick", "onclick", "ondblclick"}));
}

TEST_F(SurfaceEvents, UnknownCommandsAreNotSupported)
{
    EXPECT_EQ(surface.queryStatus(4999), status::NotSupported);
    EXPECT_THROW(surface.execCommand(4999), RuntimeError);
}

// Plays the host's part: the menu is filled from inside the ShowContextMenu handler, and the index
// of the chosen entry comes back through ContextMenuAction.
struct ContextMenu : SurfaceTest {
    ScriptedUserDriver user{thread};
    std::vector<long> actions;
    ContextMenu()
    {
        surface.ShowContextMenu.connect([this](long, long) {
            // Two parallel lists, captions and states, matched by position. The 2 belongs to
            // Remove Link, which is the entry that can't be chosen below.
            surface.setContextMenu({"Cut", "Copy", "", "Remove Link", "Properties..."}, {0, 0, 0, 2, 0});
        });
        surface.ContextMenuAction.connect([this](long index) { actions.push_back(index); });
        loadMarkup(surface, "<P>a|</P>");
    }
};

TEST_F(ContextMenu, TheChosenEntryComesBackByIndex)
{
    user.choosePopup({"Properties..."});
    surface.rightClick(10, 20);
    // The empty caption takes up an index as well: Cut 0, Copy 1, the empty one 2, Remove Link 3,
    // Properties 4.
    EXPECT_EQ(actions, std::vector<long>{4});
    user.finish();
}

TEST_F(ContextMenu, CancelledOrGrayedGivesNoAction)
{
    user.escapePopup();
    surface.rightClick();
    EXPECT_TRUE(actions.empty());
    user.choosePopup({"Remove Link"});
    // Choosing a grayed entry is an error in the script, so the driver throws through rightClick
    // and no action is raised.
    EXPECT_THROW(surface.rightClick(), UserDriverError);
    EXPECT_TRUE(actions.empty());
}

TEST_F(ContextMenu, NoEntriesShowNoMenu)
{
    // With the fixture's handler gone nobody supplies entries, so no menu opens and the driver has
    // nothing to answer.
    surface.ShowContextMenu.disconnectAll();
    surface.rightClick();
    EXPECT_EQ(user.answered().size(), 0u);
    user.finish();
}

struct FindText : SurfaceTest {
    ScriptedUserDriver user{thread};
};

TEST_F(FindText, FindNextSelectsTheNextOccurrence)
{
    loadMarkup(surface, "<P>Big day, big| deal, BIG end</P>");
    EXPECT_EQ(surface.queryStatus(DECMD_FINDTEXT), status::Enabled);
    // The whole script is queued first because execCommand returns only when the dialog has
    // closed, so the click on cmdCancel has to come last. The search starts at the caret after the
    // second big and ignores case, so it stops at BIG.
    user.form("frmFind").type("txtFind", "big").click("cmdFindNext").click("cmdCancel");
    surface.execCommand(DECMD_FINDTEXT);
    EXPECT_TRUE(showsMarkup(surface, "<P>Big day, big deal, ^BIG| end</P>"));
    // With case matched, only the middle big fits. It lies before the selected BIG, so the search
    // has to pass the end and start from the top to reach it.
    user.form("frmFind").type("txtFind", "big").click("chkMatchCase").click("cmdFindNext").click("cmdFindNext").click("cmdCancel");
    surface.execCommand(DECMD_FINDTEXT);
    EXPECT_TRUE(showsMarkup(surface, "<P>Big day, ^big| deal, BIG end</P>")) << "from the top again after the end";
    user.finish();
}

TEST_F(FindText, TextThatIsNotThereSaysSo)
{
    loadMarkup(surface, "<P>a|b</P>");
    std::string message;
    user.form("frmFind")
        .type("txtFind", "zz")
        .click("cmdFindNext")
        .then("read the message",
              [&](ModalThing& thing) {
                  // The message is copied while the dialog is still open, since it belongs to the
                  // dialog's own label. The cast holds only because the find dialog is what is
                  // open at this point of the script.
                  message = static_cast<FindDialog&>(thing).controls().lblMessage.caption();
              })
        .click("cmdCancel");
    surface.execCommand(DECMD_FINDTEXT);
    EXPECT_EQ(message, "The search text was not found.");
    EXPECT_TRUE(showsMarkup(surface, "<P>a|b</P>"));
    user.finish();
}

} // namespace

} // namespace scriven
