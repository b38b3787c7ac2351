#include "SurfaceFixture.h"

#include "platform/dom/TextRange.h"
#include "platform/editing/Commands.h"
#include "platform/runtime/Text.h"

namespace scriven {

namespace {

using CaretPlaces = SurfaceTest;

std::string tagOf(const std::shared_ptr<Element>& element) { return element ? element->tagName() : "(none)"; }

// What the selection's range names: the smallest element holding the selection, and the element the
// caret at its start is in (as the parent-tag searches collapse it).
std::pair<std::string, std::string> namedBy(Document& document)
{
    auto range = document.selection().createRange();
    std::string whole = tagOf(range->parentElement());
    range->collapse(true);
    return {whole, tagOf(range->parentElement())};
}

TEST_F(CaretPlaces, TheSelectionsRangeNamesTheElementAPersonSeesTheCaretIn)
{
    struct Case {
        const char* markup;
        const char* whole;
        const char* atStart;
    };
    const Case cases[] = {
        {"<P>a ^<A href=x>link</A>| day</P>", "A", "A"},
        {"<P>a ^<FONT face=Arial>big</FONT>| day</P>", "FONT", "FONT"},
        {"<P><A href=x>link </A>^word |</P>", "P", "P"},
        {"<P><A href=x>link</A>| day</P>", "P", "P"},
        {"<TABLE><TBODY><TR><TD>cell</TD></TR></TBODY></TABLE><P>|</P>", "P", "P"},
        {"<H2>title</H2><P>|</P>", "P", "P"},
        {"<P>one</P>|<P>two</P>", "P", "P"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        loadMarkup(surface, c.markup);
        auto [whole, atStart] = namedBy(surface.dom());
        EXPECT_EQ(whole, c.whole);
        EXPECT_EQ(atStart, c.atStart);
    }
}

TEST_F(CaretPlaces, AClickOrADoubleClickAtTheStartOfAnElementsTextIsInsideIt)
{
    struct Case {
        const char* body;
        const char* word;
        const char* atStart;
    };
    const Case cases[] = {
        {"<P>a <A href=x>big</A> day</P>", "big", "A"},
        {"<P><A href=x>big</A></P>", "big", "A"},
        {"<P><A href=x>link </A>word</P>", "word", "P"},
        {"<P>plain <STRONG>bold</STRONG> text</P>", "bold", "STRONG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        loadMarkup(surface, c.body);
        std::string all = surface.dom().createTextRange()->text();
        std::size_t at = charLength(all.substr(0, all.find(c.word)));
        surface.clickAt(at);
        EXPECT_EQ(namedBy(surface.dom()).second, c.atStart) << "clicked";
        surface.doubleClickAt(at);
        EXPECT_EQ(namedBy(surface.dom()).second, c.atStart) << "double-clicked";
    }
}

TEST_F(CaretPlaces, APasteOfTheSelectionsRangeGoesWhereTheCaretIsAndLeavesTheCaretAfterIt)
{
    struct Case {
        const char* before;
        bool enterFirst;
        const char* html;
        const char* after;
    };
    const Case cases[] = {
        {"<H2>title|</H2>", true, "&nbsp;", "<H2>title</H2><P>&nbsp;|</P>"},
        {"<P>text|</P>", true, "<B>x</B>", "<P>text</P><P><B>x</B>|</P>"},
        {"<H2>title|</H2>", true, "<p>x</p>", "<H2>title</H2><P>x|</P>"},
        {"<H2>ti|tle</H2>", false, "<p>x</p>", "<H2>ti</H2><P>x|</P><H2>tle</H2>"},
        {"<P>a ^big| day</P>", false, "\xC2\xA2", "<P>a \xC2\xA2| day</P>"},
        {"<P>ab|</P>", false, "<br>", "<P>ab<BR>|</P>"},
        {"<P>a|bc</P>", false, "<hr>", "<P>a</P><HR><P>|bc</P>"},
        {"<P>ab|</P>", false, "<hr>", "<P>ab</P><HR>|"},
        {"<UL><LI>o|ne</LI></UL>", false, "<table><tr><td>t</td></tr></table>",
         "<UL><LI>o<TABLE><TBODY><TR><TD>t</TD></TR></TBODY></TABLE>|ne</LI></UL>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        loadMarkup(surface, c.before);
        if (c.enterFirst)
            surface.pressEnter();
        surface.dom().selection().createRange()->pasteHTML(c.html);
        EXPECT_TRUE(showsMarkup(surface, c.after));
        // The next keystroke lands after what was pasted and keeps it.
        std::string typed = replaceAll(c.after, "|", "y|");
        surface.typeText("y");
        EXPECT_TRUE(showsMarkup(surface, typed));
    }
}

TEST_F(CaretPlaces, PlainTextReplacesTheSelectionWhereTheCaretIs)
{
    loadMarkup(surface, "<H2>title|</H2>");
    surface.pressEnter();
    surface.dom().selection().createRange()->setText("a<b>");
    EXPECT_TRUE(showsMarkup(surface, "<H2>title</H2><P>a&lt;b&gt;|</P>"));
}

TEST_F(CaretPlaces, ARangeNotOfTheSelectionLeavesTheCaretWhereItWas)
{
    loadMarkup(surface, "<P>teh cat|</P>");
    auto range = surface.dom().createTextRange();
    range->collapse(true);
    range->moveEnd("word", 1);
    range->pasteHTML("the ");
    EXPECT_TRUE(showsMarkup(surface, "<P>the cat|</P>"));
    EXPECT_EQ(range->text(), "");
    range->moveEnd("word", 1);
    EXPECT_EQ(range->text(), "cat");
}

TEST_F(CaretPlaces, AfterEnterAtTheEndOfAHeadingTheBlockFormatIsNormal)
{
    loadMarkup(surface, "<H2>title|</H2>");
    surface.pressEnter();
    EXPECT_EQ(valueText(surface.execCommand(DECMD_GETBLOCKFMT)), "Normal");
    EXPECT_TRUE(showsMarkup(surface, "<H2>title</H2><P>|</P>"));
}

TEST_F(CaretPlaces, AFontOnTheSelectionIsTheFontAtTheSelection)
{
    loadMarkup(surface, "<P>a ^big| day</P>");
    surface.execCommand(DECMD_SETFONTNAME, execopt::DontPromptUser, std::string("Georgia"));
    surface.execCommand(DECMD_SETFONTSIZE, execopt::DoDefault, 4L);
    EXPECT_EQ(valueText(surface.execCommand(DECMD_GETFONTNAME)), "Georgia");
    EXPECT_EQ(valueText(surface.execCommand(DECMD_GETFONTSIZE)), "4");
    EXPECT_EQ(namedBy(surface.dom()).second, "FONT");
}

} // namespace

} // namespace scriven
