/*
 * Opens message boxes, file and colour dialogs against scripted answers, and checks the clipboard.
 * Answers are queued first and used in the order in which the modal things open; each must fit the
 * kind of thing, and its title where one is given. A mismatch, a missing answer or an impossible
 * choice surfaces as a UserDriverError from the call that opened the box, and the tests compare
 * its text. Waiting is measured on the thread's loop, so timers tick while a box is up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/runtime/Timer.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ScriptedUserDriver.h"

using namespace scriven;

namespace {

struct ModalTest : UiTest {
    ScriptedUserDriver user{thread};
};

// Runs the body and returns the driver's error text, or an empty string if nothing was thrown, so
// a body that wrongly succeeds fails the comparison. Exceptions of other types pass through.
std::string failureOf(auto&& body)
{
    try {
        body();
    } catch (const UserDriverError& e) {
        return e.what();
    }
    return {};
}

} // namespace

TEST_F(ModalTest, MessageBoxesReturnThePressedButton)
{
    struct Case {
        int style;
        int pressed;
    } cases[] = {
        {vbOKOnly, vbOK}, {vbOKCancel, vbOK}, {vbOKCancel, vbCancel}, {vbYesNo, vbYes}, {vbYesNo, vbNo},
        {vbYesNoCancel | 32, vbCancel}, // an icon changes nothing
    };
    // All answers are queued before the first box opens, so the second loop also shows that they
    // are taken in order.
    for (const auto& c : cases)
        user.answerMessageBox(c.pressed, "Save As");
    for (const auto& c : cases)
        EXPECT_EQ(msgBox(thread, "x already exists.\r\nDo you want to replace it?", c.style, "Save As"), c.pressed);
    user.finish();
    // Code may store or compare the plain numbers, so the constants are pinned to them.
    EXPECT_EQ(vbOK, 1);
    EXPECT_EQ(vbCancel, 2);
    EXPECT_EQ(vbYes, 6);
    EXPECT_EQ(vbNo, 7);
}

TEST_F(ModalTest, AMessageBoxWithoutTitleCarriesTheApplicationsTitle)
{
    std::string prompt;
    // With no title given, the box is expected under "Scriven2". The prompt is copied out in a
    // step because the box is there to be inspected only while it is open.
    user.expect(modal::MessageBox, "Scriven2").then("read it", [&](ModalThing& thing) {
        prompt = dynamic_cast<MessageBox&>(thing).prompt();
    }).press(vbOK);
    msgBox(thread, "Spell Check Complete");
    EXPECT_EQ(prompt, "Spell Check Complete");
    user.finish();
}

TEST_F(ModalTest, AButtonTheBoxDoesNotHaveFails)
{
    user.answerMessageBox(vbYes);
    // vbOKOnly offers just vbOK, so the scripted vbYes, 6, has no button to press.
    EXPECT_EQ(failureOf([&] { msgBox(thread, "Starting Spell Check", vbOKOnly); }),
              "answering the message box \"Scriven2\": the message box \"Scriven2\" has no button that returns 6");
}

TEST_F(ModalTest, UnansweredModalThingsAndLeftoverAnswersFailTheTest)
{
    EXPECT_EQ(failureOf([&] { msgBox(thread, "Thank you for using Scriven 2!"); }),
              "the message box \"Scriven2\" opened, and no answer is scripted for it");
    // Caught by whoever called, the failure is still reported at the end.
    EXPECT_EQ(failureOf([&] { user.finish(); }), "the message box \"Scriven2\" opened, and no answer is scripted for it");

    // Each further driver on the thread takes over from the one before, so the failure already
    // recorded by user does not affect these cases.
    ScriptedUserDriver second(thread);
    second.chooseFile("/tmp/a.htm", "Open Local File");
    second.answerMessageBox(vbOK);
    // Two answers were queued and nothing opened: the message names the first and counts the rest.
    EXPECT_EQ(failureOf([&] { second.finish(); }),
              "an answer is left over: the file dialog \"Open Local File\" never opened (and 1 more)");

    ScriptedUserDriver third(thread);
    third.answerMessageBox(vbOK, "Delete Image");
    // The kind matches but the title does not, and the message gives both titles.
    EXPECT_EQ(failureOf([&] { msgBox(thread, "Are you sure?", vbOKCancel, "Save As"); }),
              "the message box \"Save As\" opened where the script expected the message box \"Delete Image\"");
}

TEST_F(ModalTest, WithNoDriverAModalThingFailsAtOnce)
{
    // This thread has no driver, so the box must fail and not wait for an answer that cannot come.
    UiThread bare(ClockKind::Virtual);
    EXPECT_EQ(failureOf([&] { msgBox(bare, "hello"); }),
              "the message box \"Scriven2\" opened, and no user driver is there to answer it");
}

TEST_F(ModalTest, TheDriverWaitsOnTheLoopsClockWithALimit)
{
    Timer slow(thread.loop(), 1000, true);
    int ticks = 0;
    slow.Tick.connect([&] { ++ticks; });
    user.expect(modal::MessageBox).waitUntil("three ticks", [&] { return ticks >= 3; }).press(vbOK);
    // The third argument limits the wait to 2500 ms. The first box closes at 3000, after three
    // ticks of 1000 ms, so this one gives up at 5500.
    user.expect(modal::MessageBox).waitUntil("never", [] { return false; }, 2500).press(vbOK);
    msgBox(thread, "first");
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(thread.loop().now(), 3000);
    EXPECT_EQ(failureOf([&] { msgBox(thread, "second"); }),
              "answering the message box \"Scriven2\": waited 2500 ms for never in vain");
    EXPECT_EQ(thread.loop().now(), 5500);
}

TEST_F(ModalTest, FileDialogsKeepTheirPropertiesBetweenUses)
{
    CommonDialog dialog(thread);
    dialog.setFilter("HTML Files (*.htm;*.html)|*.htm;*.html|Text Files (*.txt)|*.txt|All Files (*.*)|*.*");
    dialog.setFlags(CommonDialog::cdlOFNHideReadOnly);
    dialog.setDialogTitle("Open Local File");
    // The filter string is a list of description and pattern pairs split at "|", so its six parts
    // make three filters. filters() counts from 0 while filterIndex counts from 1: index 2 is
    // filters()[1].
    ASSERT_EQ(dialog.filters().size(), 3u);
    EXPECT_EQ(dialog.filters()[1], (std::pair<std::string, std::string>{"Text Files (*.txt)", "*.txt"}));

    user.expect(modal::FileDialog, "Open Local File").chooseFile("/home/u/page.txt", 2);
    // Cleared before each opening, so that a name found afterwards must come from this use of the
    // dialog.
    dialog.setFileName("");
    dialog.showOpen();
    EXPECT_EQ(dialog.fileName(), "/home/u/page.txt");
    EXPECT_EQ(dialog.filterIndex(), 2);

    user.cancelFileDialog("Open Local File");
    dialog.setFileName("");
    dialog.showOpen();
    EXPECT_EQ(dialog.fileName(), "") << "a cancel without CancelError leaves the name";
    EXPECT_EQ(dialog.filterIndex(), 2) << "the dialog keeps the choice last made";

    dialog.setDialogTitle("Save Local File");
    // From here on a cancel is no longer silent: it throws error 32755.
    dialog.setCancelError(true);
    dialog.setDefaultExt("htm");
    // The chosen name has no extension, so the default one is added and "saved" becomes
    // "saved.htm".
    user.chooseFile("/home/u/saved", "Save Local File");
    dialog.showSave();
    EXPECT_EQ(dialog.fileName(), "/home/u/saved.htm");
    user.cancelFileDialog("Save Local File");
    try {
        dialog.showSave();
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), 32755);
        EXPECT_EQ(e.description(), "Cancel was selected.");
    }
    // The dialog must also leave its showing state when the call ends by throwing.
    EXPECT_EQ(dialog.showing(), CommonDialog::Showing::Nothing);

    // Only three filters exist, so choosing the seventh is an error and not a silent fallback.
    user.expect(modal::FileDialog).chooseFile("/x.gif", 7);
    EXPECT_EQ(failureOf([&] { dialog.showOpen(); }),
              "answering the file dialog \"Save Local File\": the file dialog \"Save Local File\" has no filter 7");
}

TEST_F(ModalTest, TheColourChooserGivesABlueGreenRedValue)
{
    CommonDialog dialog(thread, "CommonDialog1");
    dialog.setCancelError(true);
    dialog.setColor(0);
    user.chooseColor(0x0000FF); // red, as 0x00BBGGRR
    dialog.showColor();
    EXPECT_EQ(dialog.color(), 0x0000FFu);

    user.cancelColorDialog();
    EXPECT_THROW(dialog.showColor(), RuntimeError);
    // A cancelled chooser leaves the colour chosen before.
    EXPECT_EQ(dialog.color(), 0x0000FFu);

    // vb3DHighlight is a system colour and not a plain colour value, so the chooser refuses it.
    user.expect(modal::ColorDialog, "Color").chooseColor(vb3DHighlight);
    EXPECT_NE(failureOf([&] { dialog.showColor(); }).find("offers no colour"), std::string::npos);
    // An answer of the wrong kind is reported as such: the colour dialog did open, but the step
    // belongs to a file dialog.
    user.expect(modal::ColorDialog).chooseFile("/a");
    EXPECT_NE(failureOf([&] { dialog.showColor(); }).find("cannot choose a file"), std::string::npos);
}

TEST_F(ModalTest, TimersTickWhileAMessageBoxWaits)
{
    Timer keepAlive(thread.loop(), 1000, true);
    int ticks = 0;
    keepAlive.Tick.connect([&] { ++ticks; });
    // The outer box opens first and takes this answer; the one queued next is left for the box
    // that the tick opens on top of it.
    user.expect(modal::MessageBox).waitUntil("a tick", [&] { return ticks == 1; }).press(vbOK);
    // A box opened from inside a tick is answered too.
    user.answerMessageBox(vbYes, "inner");
    int inner = 0;
    keepAlive.Tick.connect([&] {
        // Without this test every later tick would open another box, for which no answer is
        // queued.
        if (ticks == 1)
            inner = msgBox(thread, "from a tick", vbYesNo, "inner");
    });
    msgBox(thread, "outer");
    EXPECT_EQ(inner, vbYes);
    user.finish();
}

TEST(ClipboardTest, TextAndItsHtmlFlavour)
{
    UiThread thread(ClockKind::Virtual);
    Clipboard& clipboard = Clipboard::of(thread);
    EXPECT_EQ(clipboard.getText(), "");
    clipboard.setTextAndHtml("bold", "<B>bold</B>");
    EXPECT_TRUE(clipboard.hasHtml());
    EXPECT_EQ(clipboard.getHtml(), "<B>bold</B>");
    clipboard.setText("plain \xC3\xA9");
    EXPECT_EQ(clipboard.getText(), "plain \xC3\xA9");
    // setText replaces the whole content, so the HTML set earlier must not be offered beside the
    // new text.
    EXPECT_FALSE(clipboard.hasHtml()) << "a new text leaves no stale HTML beside it";
    clipboard.setTextAndHtml("x", "<I>x</I>");
    clipboard.clear();
    EXPECT_EQ(clipboard.getText(), "");
    EXPECT_EQ(clipboard.getHtml(), "");
    UiThread other(ClockKind::Virtual);
    // The clipboard is kept per thread, so tests on separate threads do not see each other's text.
    EXPECT_NE(&Clipboard::of(other), &clipboard);
}
