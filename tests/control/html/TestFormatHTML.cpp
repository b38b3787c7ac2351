#include <gtest/gtest.h>

#include <string>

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
