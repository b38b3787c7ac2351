#include "SurfaceFixture.h"
#include "platform/dom/TextRange.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Desktop.h"

namespace scriven {

namespace {

using ClipboardCommands = SurfaceTest;
using HistoryCommands = SurfaceTest;

TEST_F(ClipboardCommands, CutCarriesTheSelectionsTextAndHtml)
{
    loadMarkup(surface, "<P>a^big|b</P>");
    EXPECT_EQ(surface.queryStatus(DECMD_CUT), status::Enabled);
    surface.execCommand(DECMD_CUT);
    EXPECT_TRUE(showsMarkup(surface, "<P>a|b</P>"));
    const Clipboard& clipboard = Clipboard::of(thread);
    EXPECT_EQ(clipboard.getText(), "big");
    EXPECT_EQ(clipboard.getHtml(), "big");
    // Undo has to restore the selection along with the text: the expected string has big selected
    // again, not just present.
    surface.execCommand(DECMD_UNDO);
    EXPECT_TRUE(showsMarkup(surface, "<P>a^big|b</P>"));
}

TEST_F(ClipboardCommands, CopyLeavesTheDocumentAndTakesMarkup)
{
    loadMarkup(surface, "<P>^a <STRONG>b</STRONG>|</P>");
    surface.execCommand(DECMD_COPY);
    EXPECT_TRUE(showsMarkup(surface, "<P>^a <STRONG>b</STRONG>|</P>"));
    // The text form drops the STRONG tags, which leaves "a b". Copying also records no step, so
    // undo stays disabled.
    EXPECT_EQ(Clipboard::of(thread).getText(), "a b");
    EXPECT_EQ(surface.queryStatus(DECMD_UNDO), status::Disabled);
    loadMarkup(surface, "<P>[<IMG src=a.gif>]</P>");
    surface.execCommand(DECMD_COPY);
    EXPECT_EQ(Clipboard::of(thread).getHtml(), "<IMG src=a.gif>");
}

TEST_F(ClipboardCommands, NothingSelectedOrNothingToPaste)
{
    loadMarkup(surface, "<P>a|b</P>");
    EXPECT_EQ(surface.queryStatus(DECMD_CUT), status::Disabled);
    EXPECT_EQ(surface.queryStatus(DECMD_COPY), status::Disabled);
    // Paste is disabled because this test puts nothing on the clipboard, which relies on the
    // clipboard starting out empty. Executing it anyway is a no-op, not an error.
    EXPECT_EQ(surface.queryStatus(DECMD_PASTE), status::Disabled);
    surface.execCommand(DECMD_PASTE);
    EXPECT_TRUE(showsMarkup(surface, "<P>a|b</P>"));
}

TEST_F(ClipboardCommands, PasteTakesTheHtmlWhenThereIsSome)
{
    Clipboard::of(thread).setTextAndHtml("x", "<STRONG>x</STRONG>");
    runCases(surface, {
        {"<P>a|b</P>", DECMD_PASTE, {}, status::Enabled, "<P>a<STRONG>x</STRONG>|b</P>"},
        {"<P>^ab|</P>", DECMD_PASTE, {}, status::Enabled, "<P><STRONG>x</STRONG>|</P>"},
    });
    Clipboard::of(thread).setText("1 < 2\r\nthree");
    runCases(surface, {{"<P>a|</P>", DECMD_PASTE, {}, status::Enabled, "<P>a1 &lt; 2<BR>three|</P>"}});
    Clipboard::of(thread).setTextAndHtml("p", "<P>p</P>");
    runCases(surface, {{"<P>a|b</P>", DECMD_PASTE, {}, status::Enabled, "<P>a</P><P>p|</P><P>b</P>"}});
}

// A paste over a selection whose ends lie deep in two blocks cuts every level between them and joins the
// blocks; its undo and redo put every level back, however deep.
TEST_F(ClipboardCommands, APasteAcrossDeepLevelsIsUndoneWhole)
{
    Clipboard::of(thread).setText("-");
    for (std::size_t depth : {1u, 300u}) {
        std::string open, close, starts, ends;
        for (std::size_t i = 0; i < depth; ++i) {
            open += "<I>x";
            close += "y</I>";
            starts += "<I>";
            ends += "</I>";
        }
        runCases(surface, {{"<DIV>" + open + "a^b" + close + "</DIV><DIV>" + open + "c|d" + close + "</DIV>",
                            DECMD_PASTE, {}, status::Enabled,
                            "<DIV>" + open + "a-|" + ends + starts + "d" + close + "</DIV>"}});
    }
}

TEST_F(HistoryCommands, UndoAndRedoStepThroughEveryChange)
{
    loadMarkup(surface, "<P>a ^big| day</P>");
    EXPECT_EQ(surface.queryStatus(DECMD_UNDO), status::Disabled);
    EXPECT_EQ(surface.queryStatus(DECMD_REDO), status::Disabled);
    surface.execCommand(DECMD_BOLD);
    surface.execCommand(DECMD_JUSTIFYCENTER);
    EXPECT_EQ(surface.queryStatus(DECMD_UNDO), status::Enabled);
    // Bold and centering are separate steps. The first undo takes back only the centering, the
    // second the bold.
    surface.execCommand(DECMD_UNDO);
    EXPECT_TRUE(showsMarkup(surface, "<P>a ^<STRONG>big</STRONG>| day</P>"));
    surface.execCommand(DECMD_UNDO);
    EXPECT_TRUE(showsMarkup(surface, "<P>a ^big| day</P>"));
    EXPECT_EQ(surface.queryStatus(DECMD_UNDO), status::Disabled);
    surface.execCommand(DECMD_UNDO);
    EXPECT_TRUE(showsMarkup(surface, "<P>a ^big| day</P>")) << "nothing to undo does nothing";
    surface.execCommand(DECMD_REDO);
    surface.execCommand(DECMD_REDO);
    EXPECT_TRUE(showsMarkup(surface, "<P align=center>a ^<STRONG>big</STRONG>| day</P>"));
    EXPECT_EQ(surface.queryStatus(DECMD_REDO), status::Disabled);
}

TEST_F(HistoryCommands, ANewChangeDropsWhatCouldBeRedone)
{
    loadMarkup(surface, "<P>^a|</P>");
    surface.execCommand(DECMD_BOLD);
    surface.execCommand(DECMD_UNDO);
    surface.execCommand(DECMD_ITALIC);
    EXPECT_EQ(surface.queryStatus(DECMD_REDO), status::Disabled);
}

TEST_F(HistoryCommands, WritingTheWholeBodyIsANewDocument)
{
    loadMarkup(surface, "<P>a|</P>");
    surface.execCommand(DECMD_JUSTIFYCENTER);
    surface.dom().body()->setInnerHTML("<P>b</P>");
    EXPECT_EQ(surface.queryStatus(DECMD_UNDO), status::Disabled);
    // With no action of a person to belong to, a write makes no step either.
    surface.dom().all().tags("P").item(0)->setAttribute("align", "right");
    EXPECT_EQ(surface.queryStatus(DECMD_UNDO), status::Disabled);
}

TEST_F(HistoryCommands, WhatTheSystemWritesForOneActionOfAPersonIsOneStep)
{
    loadMarkup(surface, "<P>a|b</P>");
    surface.typeText("x");
    // The control's insert: the markup through a range of the selection, then a write to what came in,
    // then what it does on the display change that follows.
    surface.clickAt(2);
    auto range = std::static_pointer_cast<TextRange>(surface.dom().selection().createRange());
    range->pasteHTML("<A id=\"n\" href=\"/l\">l</A>");
    surface.dom().getElementById("n")->removeAttribute("id");
    settle();
    surface.dom().all().tags("A").item(0)->setAttribute("target", "_top");
    EXPECT_TRUE(showsMarkup(surface, "<P>ax<A href=/l target=_top>l|</A>b</P>"));
    surface.execCommand(DECMD_UNDO);
    EXPECT_TRUE(showsMarkup(surface, "<P>ax|b</P>"));
    surface.execCommand(DECMD_REDO);
    EXPECT_TRUE(showsMarkup(surface, "<P>ax<A href=/l target=_top>l|</A>b</P>"));
    surface.execCommand(DECMD_UNDO);
    surface.execCommand(DECMD_UNDO);
    EXPECT_TRUE(showsMarkup(surface, "<P>a|b</P>"));
}

TEST_F(HistoryCommands, ARunOfTypingIsOneStepThatAnotherActionEnds)
{
    loadMarkup(surface, "<P>a|</P>");
    for (const char* key : {"b", "c", "d"})
        surface.typeText(key);
    surface.pressBackspace();
    surface.pressBackspace();
    surface.pressEnter();
    surface.typeText("e");
    surface.clickAt(1);
    surface.typeText("f");
    surface.typeText("g");
    EXPECT_TRUE(showsMarkup(surface, "<P>afg|b</P><P>e</P>"));
    struct Back {
        const char* markup;
    } steps[] = {{"<P>a|b</P><P>e</P>"}, {"<P>ab</P><P>|</P>"}, {"<P>ab|</P>"}, {"<P>abcd|</P>"}, {"<P>a|</P>"}};
    for (const Back& back : steps) {
        surface.execCommand(DECMD_UNDO);
        EXPECT_TRUE(showsMarkup(surface, back.markup)) << back.markup;
    }
    EXPECT_EQ(surface.queryStatus(DECMD_UNDO), status::Disabled);
}

TEST_F(HistoryCommands, WhatTheSystemWritesAfterAnUndoIsTakenBackByTheRedo)
{
    loadMarkup(surface, "<P>^ab|</P>");
    surface.execCommand(DECMD_JUSTIFYCENTER);
    Desktop::of(thread).notePersonAction();
    surface.execCommand(DECMD_UNDO);
    surface.dom().all().tags("P").item(0)->setAttribute("class", "x");
    EXPECT_TRUE(showsMarkup(surface, "<P class=x>^ab|</P>"));
    surface.execCommand(DECMD_REDO);
    EXPECT_TRUE(showsMarkup(surface, "<P align=center>^ab|</P>"));
    surface.execCommand(DECMD_UNDO);
    EXPECT_TRUE(showsMarkup(surface, "<P class=x>^ab|</P>"));
}

TEST_F(HistoryCommands, AControlSelectionComesBackWithItsStep)
{
    loadMarkup(surface, "<P>a|b</P>");
    // The inserted image is left selected as a control, so the link wraps it. One undo removes the
    // link alone and must select the image again, not leave a caret.
    surface.execCommand(DECMD_IMAGE, execopt::DontPromptUser, std::string("/i.gif"));
    surface.execCommand(DECMD_HYPERLINK, execopt::DontPromptUser, std::string("/l"));
    surface.execCommand(DECMD_UNDO);
    EXPECT_TRUE(showsMarkup(surface, "<P>a[<IMG src=/i.gif>]b</P>"));
}

TEST_F(HistoryCommands, SelectAllCoversTheBody)
{
    loadMarkup(surface, "<P>a|b</P><P>c</P>");
    EXPECT_EQ(surface.queryStatus(DECMD_SELECTALL), status::Enabled);
    surface.execCommand(DECMD_SELECTALL);
    EXPECT_TRUE(showsMarkup(surface, "<P>^ab</P><P>c|</P>"));
    // Selecting changes no markup and so is no step.
    EXPECT_EQ(surface.queryStatus(DECMD_UNDO), status::Disabled);
}

} // namespace

} // namespace scriven
