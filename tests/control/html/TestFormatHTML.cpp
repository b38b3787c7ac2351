#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "control/html/FormatHTML.h"

using namespace scriven;

namespace {

std::string format(std::string html)
{
    return formatHTML(html);
}

std::string repeat(const std::string& s, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += s;
    return out;
}

struct Case {
    std::string input;
    std::string expected;
};

template <std::size_t N>
void expectFormats(const Case (&cases)[N])
{
    for (const Case& c : cases)
        EXPECT_EQ(format(c.input), c.expected) << c.input;
}

} // namespace

TEST(FormatHTML, RunsAndTheTrailingRun)
{
    const Case cases[] = {
        {"", ""},
        {" \r\n\t \r\n ", ""},
        {"Hello", "<p>Hello</p>"},
        {"<B>bold</B> text", "<b>bold</b><p> text</p>"},
        // The trailing run is neither wrapped nor indented.
        {"<DIV>x</DIV>" + repeat(" word", 20), "\r\n<div>x</div>\r\n<p>" + repeat(" word", 20) + "</p>"},
        // The run before an unfinished tag is written when its "<" is met; the tag itself is dropped.
        {"x < y", "x "},
        {"<P>a</P><B", "\r\n<p>a</p>\r\n"},
        {"a > b", "<p>a > b</p>"},
        // A "<" inside an unfinished tag starts the tag anew.
        {"<B <I>x</I>", "<i>x</i>"},
        {"<B X <P=\"1 2\">x</P>", "<p=\"1 2\">x</p>\r\n"},
        {"a<BR>b", "a<br>\r\n<p>b</p>"},
        {"a<BR/>b", "a<br/><p>b</p>"},
        {"<!-- Note --><!DOCTYPE html><X-Y Z=1>", "<!-- note --><!doctype html><x-y z=1>"},
    };
    expectFormats(cases);
}

TEST(FormatHTML, ACommentIsOneTagUpToItsEnd)
{
    const Case cases[] = {
        // A quote, "<" or ">" inside a comment opens no value and ends or restarts nothing.
        {"<P>one</P><!-- note x=\" here --><P>two</P><P>three</P>",
         "\r\n<p>one</p>\r\n<!-- note x=\" here -->\r\n<p>two</p>\r\n<p>three</p>\r\n"},
        {"<B><!-- a > B <I> c='d --></B>", "<b><!-- a > b <i> c='d --></b>"},
        {"<!--X-->y", "<!--x--><p>y</p>"},
        {"<!---->", "<!---->"},
        {"<B X=1 <!-- a > b -->c", "<!-- a > b --><p>c</p>"},
        // A design-time word in it goes, but never its end.
        {"<!-- X designtime=\"1\" designtime--><B>y</B>", "<!-- x--><b>y</b>"},
        {"<!-->a-->b", "<!-->a--><p>b</p>"},
        {"<!--" + std::string(100, 'x') + "\xC3\xA9 -->", "<!--" + std::string(100, 'x') + "&#233; -->"},
        // A comment that never ends is an unfinished tag, and dropped.
        {"a<!-- b=\"c\" >", "a"},
    };
    expectFormats(cases);
}

TEST(FormatHTML, EachGroupAndItsNesting)
{
    const Case cases[] = {
        {"<P>Hello</P>", "\r\n<p>Hello</p>\r\n"},
        {"<P><B><I>x</I></B> y</P>", "\r\n<p><b><i>x</i></b> y</p>\r\n"},
        {"<TABLE><TR><TD>x</TD></TR></TABLE>",
         "\r\n<table>\r\n  <tr>\r\n    <td>x</td>\r\n  </tr>\r\n</table>\r\n"},
        {"<UL><LI>one</LI></UL>", "\r\n<ul>\r\n  <li>one</li>\r\n</ul>\r\n"},
        // A single-line closing tag gets no indentation, also at a line start.
        {"<UL><LI><P>x</P></LI></UL>", "\r\n<ul>\r\n  <li>\r\n  <p>x</p>\r\n</li>\r\n</ul>\r\n"},
        {"<DIV><DIV><P>x</P></DIV></DIV>", "\r\n<div>\r\n  <div>\r\n    <p>x</p>\r\n  </div>\r\n</div>\r\n"},
        {"<UL><LI>a<UL><LI>b</LI></UL></LI></UL>",
         "\r\n<ul>\r\n  <li>a\r\n  <ul>\r\n    <li>b</li>\r\n  </ul>\r\n</li>\r\n</ul>\r\n"},
        {"<TABLE><CAPTION>c</CAPTION><TR><TD>x</TD></TR></TABLE>",
         "\r\n<table>\r\n  <caption>\r\n  c\r\n  </caption>\r\n  <tr>\r\n    <td>x</td>\r\n  </tr>\r\n</table>\r\n"},
        {"<DIV><HR><INPUT TYPE=text></DIV>", "\r\n<div>\r\n  <hr>\r\n  <input type=text></div>\r\n"},
        {"<BODY><P>x</P></BODY>", "\r\n<body>\r\n<p>x</p>\r\n</body>\r\n"},
        {"<CENTER><FORM><SELECT><OPTION>a</OPTION></SELECT></FORM></CENTER>",
         "\r\n<center>\r\n  <form>\r\n    <select>\r\n      <option>a</option>\r\n    </select>\r\n  </form>\r\n"
         "</center>\r\n"},
        // Line ends and tabs inside PRE become single blanks like everywhere else.
        {"<PRE>a\r\n  b\tc\r\n</PRE>", "\r\n<pre>a b c </pre>\r\n"},
        {"<P>a<BR>b</P>", "\r\n<p>a<br>\r\n  b</p>\r\n"},
    };
    expectFormats(cases);
}

TEST(FormatHTML, LevelsBelowZeroWriteNoIndentation)
{
    const Case cases[] = {
        {"</DIV><DIV>x</DIV>", "</div>\r\n<div>x</div>\r\n"},
        {"</TABLE></TR><P>x</P>", "\r\n</table>\r\n</tr>\r\n<p>x</p>\r\n"},
        {"</DIV></DIV><DIV><DIV><DIV><P>x</P>", "</div>\r\n</div>\r\n<div>\r\n<div>\r\n<div>\r\n  <p>x</p>\r\n"},
    };
    expectFormats(cases);
}

TEST(FormatHTML, IndentationStopsGrowingAtLevelSixtyFour)
{
    auto nested = [](int depth) { return repeat("<DIV>", depth) + "x" + repeat("</DIV>", depth); };
    auto lines = [](int depth) {
        std::string out = "\r\n";
        for (int level = 0; level < depth; ++level)
            out += std::string(std::min(level, 64) * 2, ' ') + "<div>" + (level + 1 < depth ? "\r\n" : "");
        out += "x</div>\r\n";
        for (int level = depth - 2; level >= 0; --level)
            out += std::string(std::min(level, 64) * 2, ' ') + "</div>\r\n";
        return out;
    };
    for (int depth : {64, 65, 66, 200})
        EXPECT_EQ(format(nested(depth)), lines(depth)) << depth;
    // A line wrapped that deep starts at the same indentation, which already passes the wrap column.
    const std::string indentation(128, ' ');
    EXPECT_EQ(format(repeat("<DIV>", 80) + "<P>" + repeat("word ", 3) + "</P>"),
              lines(80).substr(0, lines(80).find("x</div>")) + "\r\n" + indentation + "<p>" +
                  repeat("word \r\n" + indentation, 3) + "</p>\r\n");
    // Without the limit these 55 KB would format to 50 MB; with it to less than thirty times their size.
    const std::string deep = nested(5000);
    EXPECT_LT(format(deep).size(), deep.size() * 30);
}

TEST(FormatHTML, WrapsAfterTheFirstBlankAtColumnSixty)
{
    const std::string word = "123456789 ";
    const Case cases[] = {
        // The blank that reaches column 60 ends the line and stays at its end; 59 does not.
        {"<P>" + std::string(56, 'x') + " y</P>", "\r\n<p>" + std::string(56, 'x') + " \r\n  y</p>\r\n"},
        {"<P>" + std::string(55, 'x') + " y</P>", "\r\n<p>" + std::string(55, 'x') + " y</p>\r\n"},
        // Indentation and tags on the line count; the next line starts at the indentation.
        {"<DIV><P><B>" + std::string(51, 'x') + " z</B></P></DIV>",
         "\r\n<div>\r\n  <p><b>" + std::string(51, 'x') + " \r\n    z</b></p>\r\n</div>\r\n"},
        {"<DIV><P><B>" + std::string(50, 'x') + " z</B></P></DIV>",
         "\r\n<div>\r\n  <p><b>" + std::string(50, 'x') + " z</b></p>\r\n</div>\r\n"},
        // At level 0 a wrap leaves the output at a line start, so the next block opens no empty line.
        {"<B>" + repeat(word, 12) + "</B><P>x</P>",
         "<b>" + repeat(word, 6) + "\r\n" + repeat(word, 6) + "\r\n</b>\r\n<p>x</p>\r\n"},
        // Characters count, not bytes.
        {"<P>" + repeat("\xC3\xA9", 56) + " y</P>", "\r\n<p>" + repeat("&#233;", 56) + " \r\n  y</p>\r\n"},
        // Words are never split, and tags and the blanks inside them never break a line.
        {"<P>" + std::string(100, 'x') + "</P>", "\r\n<p>" + std::string(100, 'x') + "</p>\r\n"},
        {"<P>" + repeat("<B></B>", 30) + "</P>", "\r\n<p>" + repeat("<b></b>", 30) + "</p>\r\n"},
        {"<P><IMG ALT=\"" + repeat("a ", 40) + "\"> b</P>",
         "\r\n<p><img alt=\"" + repeat("a ", 40) + "\"> \r\n  b</p>\r\n"},
    };
    expectFormats(cases);
}

TEST(FormatHTML, ALastLineBeyondThirtyTwoThousandCharactersMeasuresZero)
{
    const std::string longLine = "<b>" + std::string(40000, 'x') + "</b>";
    // The run's count starts at 0, so its first blank at column 60 or more is its 31st.
    EXPECT_EQ(format(longLine + repeat(" y", 40) + "<BR>"),
              longLine + repeat(" y", 30) + " \r\n" + repeat("y ", 9) + "y<br>\r\n");
}

TEST(FormatHTML, TagsAndAttributes)
{
    const Case cases[] = {
        // Names are lower-cased, values keep their case, quoted or not.
        {"<IMG SRC='a.gif' ALT='Hello World'>", "<img src='a.gif' alt='Hello World'>"},
        {"<FONT FACE=Arial COLOR=\"#FF0000\" Title=\"A B=C\">x</FONT>",
         "<font face=Arial color=\"#FF0000\" title=\"A B=C\">x</font>"},
        // Design-time attributes go with their value and the blank before them.
        {"<P designtimesp=12 align=center>", "\r\n<p align=center>"},
        {"<P designtimesp=\"12\">", "\r\n<p>"},
        {"<P designtimesp=12>", "\r\n<p>"},
        {"<P ALIGN=left DesignTimeSP=3 ID=a>", "\r\n<p align=left id=a>"},
        {"<P designtimesp=\"1 2\" designtimeurl='x' ALIGN=center>", "\r\n<p align=center>"},
        // The word elsewhere is no design-time attribute.
        {"<A HREF='designtime.htm' TITLE='x'>", "<a href='designtime.htm' title='x'>"},
        {"<P TITLE=\"x designtime=1\">", "\r\n<p title=\"x designtime=1\">"},
        {"<DESIGNTIME X=1>", "<designtime x=1>"},
        // "<" and ">" inside a quoted value belong to the value.
        {"<A TITLE=\"a > b\" HREF=x>link</A>", "<a title=\"a > b\" href=x>link</a>"},
        {"<SPAN onclick=\"if(a<b)c()\">t</SPAN>", "<span onclick=\"if(a<b)c()\">t</span>"},
        {"<P TITLE='<P>'>x</P>", "\r\n<p title='<P>'>x</p>\r\n"},
        // A quote not directly after "=" opens no value.
        {"<B X= \"a>b\">", "<b x= \"a><p>b\"></p>"},
    };
    expectFormats(cases);
}

TEST(FormatHTML, CharacterReferencesForLatinOneAboveA1ExceptTheSoftHyphen)
{
    const Case cases[] = {
        {"<B>\xC3\xA9\xC3\xBF</B>", "<b>&#233;&#255;</b>"},
        {"<B>\xC2\xA0\xC2\xA1\xC2\xAD\xE2\x82\xAC\xC2\x9F</B>", "<b>\xC2\xA0\xC2\xA1\xC2\xAD\xE2\x82\xAC\xC2\x9F</b>"},
        {"<B>\xC2\xA2\xC2\xAC\xC2\xAE\xC3\x80</B>", "<b>&#162;&#172;&#174;&#192;</b>"},
        // Inside attribute values and the trailing run too; "&", "<" and ">" stay.
        {"<IMG ALT=\"caf\xC3\xA9 &amp; cr\xC3\xA8me\">", "<img alt=\"caf&#233; &amp; cr&#232;me\">"},
        {"<BR>\xC2\xBD & 1", "<br>\r\n<p>&#189; & 1</p>"},
        // Bytes that are no UTF-8 pass as they are.
        {"<B>\xC3 \xC2</B>", "<b>\xC3 \xC2</b>"},
    };
    expectFormats(cases);
}

TEST(FormatHTML, TheSameWhereverTheTextAndTagsLie)
{
    // The text is read in steps of eight and sixteen bytes; each piece and the end of the text come at
    // every position against those steps.
    for (std::size_t n = 0; n <= 40; ++n) {
        const std::string x(n, 'x');
        EXPECT_EQ(format("<I>" + x + "\xC3\xA9</I><B>" + x + "</B>" + x + "\xC3\xA9"),
                  "<i>" + x + "&#233;</i><b>" + x + "</b><p>" + x + "&#233;</p>")
            << n;
        EXPECT_EQ(format("<P>" + x + "</P><TD>"), "\r\n<p>" + x + "</p>\r\n<td>") << n;
        EXPECT_EQ(format(x + "</TD><BR>" + x), x + "</td>\r\n<br>\r\n" + (n > 0 ? "<p>" + x + "</p>" : "")) << n;
    }
}

TEST(FormatHTML, LeavesTheCallersTextCleanedAndTrimmed)
{
    std::string html = "  <P>\r\nx </P>\t";
    EXPECT_EQ(formatHTML(html), "\r\n<p> x </p>\r\n");
    EXPECT_EQ(html, "<P> x </P>");
}

TEST(FormatHTML, EachNameFindsItsGroupAndNoOtherName)
{
    // The layout of "<X>a<X>b</X></X>" tells the group of X apart; "x" stands for the lowered name.
    const std::string inlineLayout = "<x>a<x>b</x></x>";
    const std::string lineBreak = "<x>\r\na<x>\r\nb</x>\r\n</x>\r\n";
    const std::string lineBlock = "\r\n<x>a\r\n  <x>b</x>\r\n</x>\r\n";
    const std::string singleLine = "\r\n<x>a\r\n<x>b</x>\r\n</x>\r\n";
    const std::string container = "\r\n<x>\r\n  a\r\n  <x>\r\n    b\r\n  </x>\r\n</x>\r\n";
    const std::string ownLine = "\r\n<x>\r\na\r\n<x>\r\nb\r\n</x>\r\n</x>\r\n";
    struct NameCase {
        std::string name;
        const std::string& layout;
    };
    const NameCase cases[] = {
        {"A", inlineLayout},         {"Q", inlineLayout},      {"Z", inlineLayout},
        {"BR", lineBreak},           {"Br", lineBreak},        {"BRR", inlineLayout},
        {"TD", lineBlock},           {"td", lineBlock},        {"TDX", inlineLayout},
        {"H1", lineBlock},           {"H6", lineBlock},        {"H7", inlineLayout},
        {"LI", singleLine},          {"TEXTAREA", singleLine}, {"BaseFont", singleLine},
        {"TABLE", container},        {"FRAMESET", container},  {"FRAMESETS", inlineLayout},
        {"BODY", ownLine},           {"COLGROUP", ownLine},    {"NOSCRIPT", ownLine},
        {"BLOCKQUOTE", lineBlock},   {"BLOCKQUOTES", inlineLayout},
        {"BLOCKQUOTEBLOCKQUOTE", inlineLayout},
        {"B1", inlineLayout},        {"DIV\xE2\x82\xAC", inlineLayout},
    };
    for (const NameCase& c : cases) {
        std::string lowered;
        for (char ch : c.name)
            lowered += static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
        std::string expected;
        for (char ch : c.layout)
            expected += ch == 'x' ? lowered : std::string(1, ch);
        std::string input = "<" + c.name + ">a<" + c.name + ">b</" + c.name + "></" + c.name + ">";
        EXPECT_EQ(format(input), expected) << c.name;
    }
}

TEST(FormatHTML, TheSameWhereverATagsPartsLie)
{
    // A tag is read in vectors of sixteen bytes and at most sixty-four at one look; one that ends later, or
    // lies too near the end of the text, is read part by part. Each kind of part comes at every position
    // against those steps, and each tag once with more text after it and once at the text's end.
    const std::string after = "<B>" + std::string(80, 'z') + "</B>";
    for (std::size_t n = 0; n <= 70; ++n) {
        const std::string x(n, 'x');
        const std::string caps(n, 'Y');
        const std::string lowered(n, 'y');
        const Case cases[] = {
            {"<SPAN TITLE=\"" + x + "\" CLASS=Big>", "<span title=\"" + x + "\" class=Big>"},
            {"<SPAN X" + caps + "=Q" + caps + " Z>", "<span x" + lowered + "=Q" + caps + " z>"},
            {"<SPAN A=" + x + " DesignTimeSP=\"1 2\" B=2>", "<span a=" + x + " b=2>"},
            {"<SPAN A=" + x + " B=2 designtimesp=3>", "<span a=" + x + " b=2>"},
            {"<IMG ALT=\"" + x + "\xC3\xA9\" SRC=a>", "<img alt=\"" + x + "&#233;\" src=a>"},
            // A name beyond ASCII is lowered as the case map has it.
            {"<SPAN X" + x + "\xC3\x84=\xC3\x84>", "<span x" + x + "&#228;=&#196;>"},
            {"<SPAN T='" + x + "\"' U=\"'>\" V=W>", "<span t='" + x + "\"' u=\"'>\" v=W>"},
            {"<SPAN T=\"" + x + ">\" U=V>", "<span t=\"" + x + ">\" u=V>"},
            {"<SPAN T=a\"" + x + " U=\"b c\">", "<span t=a\"" + x + " u=\"b c\">"},
        };
        for (const Case& c : cases) {
            EXPECT_EQ(format(c.input + after), c.expected + "<b>" + std::string(80, 'z') + "</b>") << c.input;
            EXPECT_EQ(format(c.input), c.expected) << c.input;
        }
        // A "<" outside the values starts the tag anew.
        EXPECT_EQ(format("<SPAN T=\"<\" " + x + " <I X=1>" + after), "<i x=1><b>" + std::string(80, 'z') + "</b>")
            << n;
    }
}

TEST(FormatHTML, TheSameWhereverTheBlanksAndCharactersBeyondAsciiLie)
{
    // Runs go sixteen bytes at a time where no blank in them can reach the wrap column. Words of one
    // character beyond ASCII and of two ASCII ones come at every position against those steps, and the
    // tag before them moves the column the run starts at; a word's blank ends the line once the line
    // holds 60 characters.
    struct Word {
        std::string input, output;
        std::size_t chars;
    };
    const Word words[] = {{"\xC3\xA9 ", "&#233; ", 2}, {"ab ", "ab ", 3}, {"\xC3\xA9" "b ", "&#233;b ", 3}};
    for (const Word& word : words) {
        for (std::size_t n = 0; n <= 40; ++n) {
            for (std::size_t m = 0; m < word.input.size(); ++m) {
                const std::string x(n, 'x'), y(m, 'y');
                std::string expected = "<b t=" + x + ">" + y;
                std::size_t column = 6 + n + m;
                for (int k = 0; k < 40; ++k) {
                    expected += word.output;
                    column += word.chars;
                    if (column >= 60) {
                        expected += "\r\n";
                        column = 0;
                    }
                }
                EXPECT_EQ(format("<B T=" + x + ">" + y + repeat(word.input, 40) + "</B>"), expected + "</b>")
                    << word.output << n << " " << m;
            }
        }
    }
}

TEST(FormatHTML, InPiecesAsWhole)
{
    // Texts of every kind of construct, long enough that most of each is formatted before it has all
    // come, are fed in pieces of random sizes, so that cuts fall inside tags, quoted values, comments,
    // runs of whitespace, characters beyond ASCII and at the wrap column.
    const std::string parts[] = {"<P>", "</P>", "<DIV class=x>", "</DIV>", "<B>", "</B>", "<TABLE>", "<TR>",
                                 "<TD>", "</TD>", "</TR>", "</TABLE>", "<BR>", "<A href=\"a b>c<d\">",
                                 "</A>", "<!-- a > b < c -->", "<!-- unended", "<IMG src='x' designTimeSp=1>",
                                 "<SPAN title=\"it's\">", "<x y='unclosed>", "<", ">", " ", "  \r\n\t ",
                                 "word ", "words and more words ", "\xC3\xA9t\xC3\xA9 ", "&amp; ", "\xE2\x82\xAC",
                                 "<SCRIPT>if (a<b && c>d) x = \"<p>\";</SCRIPT>", "x", "\n"};
    std::uint32_t seed = 7;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    for (int round = 0; round < 60; ++round) {
        std::string html;
        const std::size_t length = 2000 + next() % 20000;
        // Some texts hold a few kinds only, so that long runs of them come too.
        const std::size_t kinds = round % 3 == 0 ? 3 : std::size(parts);
        const std::size_t first = next() % (std::size(parts) - kinds + 1);
        while (html.size() < length)
            html += parts[first + next() % kinds];
        if (round % 4 == 1)
            html += "<B tail";
        if (round % 4 == 2)
            html += " trailing run  ";
        std::string whole = html;
        const std::string expected = formatHTML(whole);
        HtmlFormatStream stream(html.size() / 8, round % 2 == 0 ? 1 : 700);
        for (std::size_t at = 0; at < html.size();) {
            const std::size_t piece = std::min<std::size_t>(1 + next() % 600, html.size() - at);
            stream.add(std::string_view(html).substr(at, piece));
            at += piece;
        }
        ASSERT_EQ(stream.finish(), expected) << "round " << round;
    }
}
