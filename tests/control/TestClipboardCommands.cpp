/*
 * Drives the clipboard commands and the spelling check by menu id, then compares the clipboard,
 * the document and the log. The same cut, copy and paste ids act on the surface or on the source
 * view, depending on the view mode. Selections are character offsets: into the body's text on the
 * surface, into the raw HTML in the source view.
 */
#include "CommandFixture.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/MessageBox.h"

namespace scriven {
namespace {

class ClipboardCommandTest : public CommandTest {
protected:
    Clipboard& clipboard() { return Clipboard::of(ui); }
    // The source view in the HTML view, with `length` characters selected from `start`.
    void sourceView(std::string text, std::size_t start, std::size_t length)
    {
        // View mode 1 is what sends the clipboard commands to rtHTML instead of the surface.
        state().viewMode = 1;
        control().rtHTML.setText(std::move(text));
        control().rtHTML.setSelStart(start);
        control().rtHTML.setSelLength(length);
    }
};

TEST_F(ClipboardCommandTest, CutCopyAndPasteOnTheSurface)
{
    load("<P>a big day</P>");
    // Offsets 2 to 5 of "a big day" cover "big". Cutting it leaves the spaces on both sides, hence
    // the two spaces in the result.
    select(2, 5);
    run("copy");
    EXPECT_EQ(clipboard().getText(), "big");
    run("cut");
    EXPECT_EQ(body(), "<P>a  day</P>");
    select(0, 0);
    run("paste");
    EXPECT_EQ(body(), "<P>biga  day</P>");

    // Nothing selected: cut is disabled and leaves the clipboard alone.
    select(1, 1);
    run("cut");
    EXPECT_EQ(clipboard().getText(), "big");
    EXPECT_EQ(body(), "<P>biga  day</P>");
    EXPECT_EQ(logged().find("Error"), std::string::npos);
}

TEST_F(ClipboardCommandTest, CutCopyAndPasteInTheSourceView)
{
    load("<P>a big day</P>");
    // Offset 3 is just past "<p>", so three characters select "one". After the cut, "two" starts
    // at offset 4, behind the remaining space.
    sourceView("<p>one two</p>", 3, 3);
    run("copy");
    EXPECT_EQ(clipboard().getText(), "one");
    run("cut");
    EXPECT_EQ(clipboard().getText(), "one");
    EXPECT_EQ(control().rtHTML.text(), "<p> two</p>");

    clipboard().setText("three");
    control().rtHTML.setSelStart(4);
    control().rtHTML.setSelLength(3);
    run("paste");
    EXPECT_EQ(control().rtHTML.text(), "<p> three</p>");

    // An empty selection copies an empty text.
    control().rtHTML.setSelLength(0);
    run("copy");
    EXPECT_EQ(clipboard().getText(), "");
    // The HTML view's text is the body: each change of it went into the document, no command touched the
    // surface itself.
    EXPECT_EQ(body(), "<P> three</P>");
}

TEST_F(ClipboardCommandTest, HtmlAndPlainTextThroughTheClipboard)
{
    load("<P>x <STRONG>big</STRONG> y</P>");
    // The caret at 3 lies inside "big" in the text "x big y", so the STRONG element's content is
    // copied without its own tags.
    select(3, 3);
    run("copyHTML");
    EXPECT_EQ(clipboard().getText(), "big") << "the whole content of the element holding the caret";

    load("<P>x<IMG src=a.gif>y</P>");
    selectElement("img");
    run("copyHTML");
    EXPECT_EQ(clipboard().getText(), "<IMG src=a.gif>");

    clipboard().setText("a<B>b</B>");
    load("<P>xy</P>");
    select(1, 1);
    run("pasteUnformatted");
    EXPECT_EQ(body(), "<P>xa&lt;B&gt;b&lt;/B&gt;y</P>");
    // The holder control must be left empty after the paste.
    EXPECT_EQ(control().txtHolder.text(), "");

    load("<P>xy</P>");
    select(1, 1);
    run("pasteHTML");
    EXPECT_EQ(body(), "<P>xa<B>b</B>y</P>");

    load("<P>x<IMG src=a.gif>y</P>");
    selectElement("img");
    run("pasteHTML");
    EXPECT_EQ(body(), "<P>xa<B>b</B>y</P>") << "the selected image alone is replaced";
    EXPECT_EQ(logged().find("Error"), std::string::npos);
}

TEST_F(ClipboardCommandTest, TheSpellingCheckRunsBetweenItsTwoNotices)
{
    load("<P>The cat sat.</P>");
    std::vector<std::string> prompts;
    // Each call queues one expected message box. The user's steps must be queued in the order of
    // the dialogs and before the command runs, because the command stays inside its modal dialogs
    // until they are closed.
    auto notice = [&] {
        user.expect(modal::MessageBox)
            .then("the notice", [&](ModalThing& thing) { prompts.push_back(dynamic_cast<MessageBox&>(thing).prompt()); })
            .press(vbOK);
    };
    notice();
    user.form("frmSpellCheck").then("after the first notice", [&](ModalThing&) { prompts.push_back("dialog"); })
        .click("CancelBtn");
    notice();
    run("spellCheck");
    user.finish();
    EXPECT_EQ(prompts, (std::vector<std::string>{"Starting Spell Check", "dialog", "Spell Check Complete"}));
}

} // namespace
} // namespace scriven
