#include <gtest/gtest.h>

#include <algorithm>

#include "platform/dom/DomTestSupport.h"
#include "platform/dom/ControlRange.h"
#include "platform/dom/Document.h"
#include "platform/dom/TextRange.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace scriven {
namespace {

// A range over the first occurrence of `text` in the body's text.
std::shared_ptr<TextRange> rangeOver(Document& document, const std::string& text)
{
    auto range = document.createTextRange();
    std::string all = range->text();
    std::size_t at = all.find(text);
    EXPECT_NE(at, std::string::npos) << text;
    std::size_t start = charLength(all.substr(0, at));
    range->setPositions(start, start + charLength(text));
    return range;
}

// The words as the spelling check walks them: collapse, move one word, extend the end by one word.
std::vector<std::string> wordsOf(const std::string& body)
{
    auto document = documentWith(body);
    auto range = document->createTextRange();
    std::vector<std::string> words;
    range->collapse();
    if (range->moveEnd("word", 1) == 0)
        return words;
    do {
        words.push_back(range->text());
        range->collapse();
        range->move("word", 1);
    } while (range->moveEnd("word", 1) == 1);
    return words;
}

TEST(BodyText, FollowsTheOneTextRule)
{
    struct Case {
        const char* body;
        const char* text;
    };
    const Case cases[] = {
        {"<p>Hello,   big\n world.</p>", "Hello, big world."},
        {"<p>one</p><p>two</p>", "one\r\ntwo"},
        {"<div><p>a</p></div><ul><li>b<li>c</ul>", "a\r\nb\r\nc"},
        {"a<br>b<br><br>c", "a\r\nb\r\n\r\nc"},
        {"  <p>  lead and trail  </p>  ", "lead and trail "},
        {"caf&eacute; &lt;x&gt; a&nbsp;&nbsp;b", "caf\xC3\xA9 <x> a\xC2\xA0\xC2\xA0" "b"},
        {"<pre>x  y\r\nz</pre>", "x  y\r\nz"},
        {"<pre>a <p>b</p> </pre>", "a \r\nb\r\n "}, // blanks beside a block are text in PRE, to the end
        {"<pre> <p>b</p></pre>", " \r\nb"},
        {"a<script>var s;</script><style>p{}</style>b", "ab"},
        {"<table><tr><td>1<td>2</table>", "1\r\n2"},
        {"<b>bo</b><i>ld</i> <u> word</u>", "bold word"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(documentWith(c.body)->createTextRange()->text(), c.text) << c.body;
}

TEST(BodyText, PositionsMapToTheTreeAndBack)
{
    const char* bodies[] = {"<P>a <B>big</B>  day</P><P>x<BR>y</P>", "<UL><LI>one<LI><I>two</I></UL>tail",
                            "<PRE>p\nq</PRE><TABLE><TR><TD>c<TD><BR></TABLE>z", "",
                            "<P></P><P>a</P><P></P>"};
    for (const char* body : bodies) {
        auto document = documentWith(body);
        const BodyText& text = document->bodyText();
        for (std::size_t p = 0; p <= text.length(); ++p) {
            if (p > 0 && text.chars()[p - 1] == U'\r')
                continue; // inside a line end
            for (Affinity affinity : {Affinity::Backward, Affinity::Forward}) {
                DomPoint point = document->bodyText().pointAt(p, affinity);
                EXPECT_EQ(document->offsetOf(*point.container, point.offset), p) << body << " at " << p;
            }
        }
    }
}

TEST(WordUnit, WordsTakeTheBlanksAfterThem)
{
    struct Case {
        const char* body;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"<P>Hello, big world.</P>", {"Hello", ", ", "big ", "world", "."}},
        {"<P>it's  a<b>b</b>c</P>", {"it's ", "abc"}},
        {"<P>one</P><P>two  </P>", {"one", "\r\n", "two "}},
        {"x&nbsp;y", {"x\xC2\xA0", "y"}},
        {"<br>r&eacute;sum&eacute;!!", {"\r\n", "r\xC3\xA9sum\xC3\xA9", "!", "!"}},
        {"(a) 12.5", {"(", "a", ") ", "12", ".", "5"}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wordsOf(c.body), c.words) << c.body;
}

TEST(WordUnit, MovesReturnTheUnitsMoved)
{
    auto document = documentWith("<P>Hello, big world.</P>");
    auto range = document->createTextRange();
    range->collapse();
    EXPECT_EQ(range->moveEnd("word", 1), 1);
    EXPECT_EQ(range->text(), "Hello");
    EXPECT_EQ(range->move("word", 1), 1);
    EXPECT_EQ(range->moveEnd("word", 1), 1);
    EXPECT_EQ(range->text(), ", ");
    EXPECT_EQ(range->moveEnd("word", 10), 3);
    EXPECT_EQ(range->text(), ", big world.");
    EXPECT_EQ(range->moveEnd("word", 1), 0);
    EXPECT_EQ(range->moveStart("word", -1), -1);
    EXPECT_EQ(range->text(), "Hello, big world.");
    EXPECT_EQ(range->moveStart("word", -1), 0);
    EXPECT_EQ(range->move("word", -2), 0);
    EXPECT_EQ(range->moveEnd("character", 3), 3);
    EXPECT_EQ(range->text(), "Hel");
    EXPECT_EQ(range->moveStart("character", 5), 5);
    EXPECT_TRUE(range->collapsed());
    EXPECT_EQ(range->start(), 5u);
    EXPECT_EQ(errorOf([&] { range->move("sentence", 1); }), err::InvalidProcedureCall);
}

TEST(WordUnit, LineEndsAreOneCharacter)
{
    auto document = documentWith("<p>a</p><p>b</p>");
    auto range = document->createTextRange();
    range->collapse();
    EXPECT_EQ(range->move("character", 2), 2);
    EXPECT_EQ(range->start(), 3u);
    EXPECT_EQ(range->moveStart("character", -1), -1);
    EXPECT_EQ(range->start(), 1u);
    range->setPositions(2, 2); // between CR and LF: kept before the line end
    EXPECT_EQ(range->start(), 1u);
}

TEST(WordUnit, ExpandGrowsToTheWholeWord)
{
    struct Case {
        std::size_t start;
        std::size_t end;
        const char* word;
    };
    const Case cases[] = {{8, 8, "big "}, {7, 7, "big "}, {0, 2, "Hello"}, {8, 13, "big world"}, {17, 17, "."},
                          {16, 17, "."}};
    auto document = documentWith("<P>Hello, big world.</P>");
    for (const auto& c : cases) {
        auto range = document->createTextRange();
        range->setPositions(c.start, c.end);
        range->expand("word");
        EXPECT_EQ(range->text(), c.word) << c.start << ".." << c.end;
    }
}

TEST(TextRange, ParentElementOfCaretAndStretch)
{
    auto document = documentWith("<P id=p>a <STRONG id=s>big</STRONG> day</P><P id=q>next</P>");
    EXPECT_EQ(rangeOver(*document, "ig")->parentElement()->id(), "s");
    EXPECT_EQ(rangeOver(*document, "big")->parentElement()->id(), "s");
    EXPECT_EQ(rangeOver(*document, "a big")->parentElement()->id(), "p");
    EXPECT_EQ(rangeOver(*document, "day\r\nne")->parentElement()->tagName(), "BODY");
    auto caret = rangeOver(*document, "i");
    caret->collapse();
    EXPECT_EQ(caret->parentElement()->id(), "s");
    caret->setPositions(0, 0);
    EXPECT_EQ(caret->parentElement()->id(), "p");
    EXPECT_EQ(documentWith("")->createTextRange()->parentElement()->tagName(), "BODY");
}

TEST(TextRange, HtmlTextOpensAndClosesWhatItCuts)
{
    auto document = documentWith("<P>a <STRONG>big</STRONG> day</P><P>more</P>");
    EXPECT_EQ(rangeOver(*document, "ig d")->htmlText(), "<STRONG>ig</STRONG> d");
    EXPECT_EQ(rangeOver(*document, "day\r\nmo")->htmlText(), "<P>day</P><P>mo</P>");
    EXPECT_EQ(rangeOver(*document, "big")->htmlText(), "big");
    auto caret = rangeOver(*document, "big");
    caret->collapse();
    EXPECT_EQ(caret->htmlText(), "");
}

TEST(TextRange, PasteHtmlLeavesTheRangeAfterThePaste)
{
    struct Case {
        const char* body;
        const char* over; // "" for the caret at the start
        const char* html;
        const char* after;
        const char* textAfterRange;
    };
    const Case cases[] = {
        {"<P>a big day</P>", "big", "<STRONG>x</STRONG>", "<P>a <STRONG>x</STRONG> day</P>", " day"},
        {"<P>teh cat</P>", "teh ", "the ", "<P>the cat</P>", "cat"},
        {"<P>ab</P>", "", "<I>x</I>", "<P><I>x</I>ab</P>", "ab"},
        {"<P>a <B>big</B> day</P>", "g d", "-", "<P>a <B>bi-</B>ay</P>", "ay"},
        {"<P>one</P><P>two</P>", "e\r\nt", "+", "<P>on+</P><P>wo</P>", "\r\nwo"},
        {"<P>a&lt;b</P>", "<", "&amp;", "<P>a&amp;b</P>", "b"},
    };
    for (const auto& c : cases) {
        auto document = documentWith(c.body);
        auto range = *c.over ? rangeOver(*document, c.over) : document->createTextRange();
        if (!*c.over)
            range->collapse();
        range->pasteHTML(c.html);
        EXPECT_EQ(document->body()->innerHTML(), c.after) << c.body;
        EXPECT_TRUE(range->collapsed());
        range->moveEnd("textedit", 1);
        EXPECT_EQ(range->text(), c.textAfterRange) << c.body;
    }
}

// A range that ends deep inside elements nested in its start's paragraph: the paste cuts every one of them
// and keeps them, at any depth (fuzzing found a paste ending 33,000 deep that took most of a minute).
TEST(TextRange, PasteHtmlOverARangeEndingDeepKeepsTheElementsItCuts)
{
    for (std::size_t depth : {1u, 2u, 50000u}) {
        std::string open, close;
        for (std::size_t i = 0; i < depth; ++i) {
            open += "<I>";
            close += "</I>";
        }
        auto document = documentWith("<P>ab" + open + "cd" + close + "</P>");
        rangeOver(*document, "bc")->pasteHTML("-");
        EXPECT_EQ(document->body()->innerHTML(), "<P>a-" + open + "d" + close + "</P>") << depth;
    }
}

// The spelling check replaces the word under its range, then steps back over the replacement's words.
TEST(TextRange, ReplacingAWordLeavesTheRangeOnTheReplacement)
{
    struct Case {
        const char* replacement;
        std::vector<std::string> checkedNext;
        const char* body;
    };
    const Case cases[] = {
        {"their", {"their ", "cat ", "sat"}, "<P>their cat sat</P>"},
        {"no doubt", {"no ", "doubt ", "cat ", "sat"}, "<P>no doubt cat sat</P>"},
        {"<B>bold</B>", {"bold ", "cat ", "sat"}, "<P><B>bold</B> cat sat</P>"},
    };
    for (const auto& c : cases) {
        auto document = documentWith("<P>teh cat sat</P>");
        auto range = document->createTextRange();
        range->collapse();
        range->moveEnd("word", 1);
        ASSERT_EQ(range->text(), "teh ");
        std::string replacement = c.replacement;
        range->pasteHTML(replacement + " ");
        int blanks = static_cast<int>(std::count(replacement.begin(), replacement.end(), ' '));
        range->moveStart("word", -(blanks + 1));
        if (blanks >= 1)
            range->moveEnd("word", -blanks);
        std::vector<std::string> checked{range->text()};
        while (true) {
            range->collapse();
            range->move("word", 1);
            if (range->moveEnd("word", 1) == 0)
                break;
            checked.push_back(range->text());
        }
        EXPECT_EQ(checked, c.checkedNext) << c.replacement;
        EXPECT_EQ(document->body()->innerHTML(), c.body);
    }
}

TEST(TextRange, TextWrittenArrivesAsVisibleText)
{
    auto document = documentWith("<P>a big day</P>");
    auto range = rangeOver(*document, "big");
    range->setText("<b>x</b>\r\ny");
    EXPECT_EQ(document->body()->innerHTML(), "<P>a &lt;b&gt;x&lt;/b&gt;<BR>y day</P>");
    range->moveStart("character", -1);
    EXPECT_EQ(range->text(), "y");
}

TEST(TextRange, MoveToElementTextCompareAndDuplicate)
{
    auto document = documentWith("<P>a <STRONG id=s>big</STRONG> day</P><P id=e></P>");
    auto range = document->createTextRange();
    range->moveToElementText(*document->getElementById("s"));
    EXPECT_EQ(range->text(), "big");
    auto copy = range->duplicate();
    EXPECT_TRUE(range->isEqual(*copy));
    copy->moveEnd("character", 1);
    EXPECT_FALSE(range->isEqual(*copy));
    range->moveToElementText(*document->getElementById("e"));
    EXPECT_TRUE(range->collapsed());
    auto detached = document->createElement("b");
    EXPECT_EQ(errorOf([&] { range->moveToElementText(*detached); }), err::InvalidProcedureCall);
    range->scrollIntoView(false);
    EXPECT_FALSE(document->lastScrollRequest().alignToTop);
}

TEST(TextRange, ItsPointsLiveThroughEveryWriteOfTheTree)
{
    auto document = documentWith("<P id=p>a <B id=b>big</B> day</P>");
    auto range = rangeOver(*document, "big");
    std::shared_ptr<Element> paragraph = document->getElementById("p");
    document->body()->insertChild(0, document->createElement("HR"));
    EXPECT_EQ(range->text(), "big") << "a node put before it";
    paragraph->child(0)->setData("a long ");
    EXPECT_EQ(range->text(), "big") << "the text before it changed";
    document->getElementById("b")->setOuterHTML("<I>huge</I>");
    EXPECT_EQ(range->text(), "huge") << "what took the place of what it held";
    auto caret = rangeOver(*document, "day");
    caret->collapse(true);
    paragraph->remove();
    EXPECT_EQ(range->text(), "");
    EXPECT_EQ(caret->parentElement()->tagName(), "BODY") << "where the paragraph stood";
}

TEST(TextRange, StaysUsableAfterTheDocumentChanges)
{
    auto document = documentWith("<P>a long paragraph of text</P>");
    auto range = rangeOver(*document, "paragraph of text");
    document->selection().setText(range->start(), range->end());
    document->body()->setInnerHTML("<P>short</P>");
    EXPECT_EQ(range->text(), "short") << "a range inside what was replaced holds what replaced it";
    range->collapse(false);
    EXPECT_EQ(range->start(), 5u);
    range->pasteHTML("<B>!</B>");
    EXPECT_EQ(document->body()->innerHTML(), "<P>short<B>!</B></P>");
    document->load("");
    EXPECT_EQ(range->moveEnd("word", 1), 0);
    EXPECT_EQ(range->parentElement()->tagName(), "BODY");
}

TEST(Selection, TypesAndRanges)
{
    auto document = documentWith("<P>ab<IMG id=i src=a.gif>cd</P><TABLE><TR><TD><IMG id=j src=b.gif></TABLE>");
    EXPECT_EQ(document->selection().type(), "None");
    auto range = rangeOver(*document, "bc");
    range->select();
    EXPECT_EQ(document->selection().type(), "Text");
    auto selected = document->selection().createRange();
    EXPECT_FALSE(selected->isControlRange());
    EXPECT_EQ(selected->text(), "bc");
    range->collapse(false);
    range->select();
    EXPECT_EQ(document->selection().type(), "None");
    EXPECT_EQ(document->selection().createRange()->parentElement()->tagName(), "P");

    auto image = document->getElementById("j");
    document->selection().setControl(image);
    EXPECT_EQ(document->selection().type(), "Control");
    auto control = document->selection().createRange();
    ASSERT_TRUE(control->isControlRange());
    EXPECT_EQ(control->length(), 1);
    EXPECT_EQ(control->item(0), image);
    EXPECT_EQ(control->commonParentElement(), image);
    EXPECT_EQ(errorOf([&] { control->parentElement(); }), err::ObjectDoesntSupport);
    EXPECT_EQ(errorOf([&] { control->item(1); }), err::SubscriptOutOfRange);
    EXPECT_EQ(errorOf([&] { control->moveEnd("word", 1); }), err::ObjectDoesntSupport);
    EXPECT_EQ(errorOf([&] { range->item(0); }), err::ObjectDoesntSupport);
    control->add(document->getElementById("i"));
    EXPECT_EQ(control->commonParentElement()->tagName(), "BODY");

    image->setOuterHTML("<B>gone</B>");
    EXPECT_EQ(document->selection().type(), "None");
    EXPECT_EQ(control->item(0)->tagName(), "IMG");
    control->select(); // one of its items has left the document
    EXPECT_EQ(document->selection().type(), "None");
    document->selection().createRange()->duplicate();
    ControlRange(document, {document->getElementById("i")}).select();
    EXPECT_EQ(document->selection().type(), "Control");
}

// The control selects the body's own text range collapsed to its start after every load: the load's caret
// is already there, so the selection does not move.
TEST(Selection, ALoadPutsTheCaretAtTheStartOfTheBodysTextRange)
{
    for (const char* body : {"", "plain", "<P>ab</P>", "<P><B>ab</B></P>", "<IMG src=a.gif>cd", "<BR>ab",
                             " <TABLE><TR><TD>x</TABLE>", "<P></P><P>ab</P>", "<!-- c --><P>ab</P>"}) {
        auto document = documentWith(body);
        PointRange loaded = document->selection().range();
        auto range = document->createTextRange();
        range->collapse(true);
        range->select();
        const PointRange& selected = document->selection().range();
        EXPECT_TRUE(same(loaded.start, selected.start) && same(loaded.end, selected.end)) << body;
        EXPECT_EQ(document->selection().start(), 0u) << body;
    }
}

} // namespace
} // namespace scriven
