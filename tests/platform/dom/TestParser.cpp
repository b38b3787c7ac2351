#include <gtest/gtest.h>

#include "platform/dom/Document.h"

namespace scriven {
namespace {

struct Case {
    const char* input;
    const char* body; // the body's innerHTML after parsing
};

class ParseBody : public testing::TestWithParam<Case> {};

TEST_P(ParseBody, GivesTheBodyMarkup)
{
    auto document = Document::create();
    document->load(GetParam().input);
    EXPECT_EQ(document->body()->innerHTML(), GetParam().body) << GetParam().input;
}

INSTANTIATE_TEST_SUITE_P(
    Oddities, ParseBody,
    testing::Values(
        // implied end tags
        Case{"<p>one<p>two", "<P>one</P><P>two</P>"}, Case{"<ul><li>a<li>b</ul>", "<UL><LI>a</LI><LI>b</LI></UL>"},
        Case{"<ul><li>a<ul><li>b</ul><li>c</ul>", "<UL><LI>a<UL><LI>b</LI></UL></LI><LI>c</LI></UL>"},
        Case{"<dl><dt>t<dd>d<dt>u</dl>", "<DL><DT>t</DT><DD>d</DD><DT>u</DT></DL>"},
        Case{"<select><option>a<option>b</select>", "<SELECT><OPTION>a</OPTION><OPTION>b</OPTION></SELECT>"},
        Case{"<p>a<div>b</div>", "<P>a</P><DIV>b</DIV>"}, Case{"<p>a<table><tr><td>x</table>",
                                                              "<P>a</P><TABLE><TBODY><TR><TD>x</TD></TR></TBODY></TABLE>"},
        Case{"<h1>a<h2>b", "<H1>a</H1><H2>b</H2>"}, Case{"<a href=x>1<a href=y>2", "<A href=x>1</A><A href=y>2</A>"},
        // tables: TBODY and TR implied, cells closed by cells and rows
        Case{"<table><tr><td>a<td>b<tr><td>c</table>",
             "<TABLE><TBODY><TR><TD>a</TD><TD>b</TD></TR><TR><TD>c</TD></TR></TBODY></TABLE>"},
        Case{"<table><td>a</table>", "<TABLE><TBODY><TR><TD>a</TD></TR></TBODY></TABLE>"},
        Case{"<table><thead><tr><th>h<tbody><tr><td>d</table>",
             "<TABLE><THEAD><TR><TH>h</TH></TR></THEAD><TBODY><TR><TD>d</TD></TR></TBODY></TABLE>"},
        Case{"<table><tr><td><p>a<td>b</table>",
             "<TABLE><TBODY><TR><TD><P>a</P></TD><TD>b</TD></TR></TBODY></TABLE>"},
        Case{"<div><table><tr><td>a</div>b</td></tr></table>c",
             "<DIV><TABLE><TBODY><TR><TD>ab</TD></TR></TBODY></TABLE>c</DIV>"},
        // void elements and stray end tags
        Case{"a<br>b<br/>c</br>d", "a<BR>b<BR>c" "d"}, Case{"<img src=a.gif></img>x", "<IMG src=a.gif>x"},
        Case{"<hr><p>a</span></p>", "<HR><P>a</P>"}, Case{"<b><i>x</b>y</i>", "<B><I>x</I></B>y"},
        // stray "<" and half-typed tags stay as text
        Case{"a < b", "a &lt; b"}, Case{"1<2", "1&lt;2"}, Case{"<p>abc <b", "<P>abc &lt;b</P>"},
        Case{"<p>x</p><a href=\"y", "<P>x</P>&lt;a href=\"y"}, Case{"a</", "a&lt;/"}, Case{"a<!x", "a&lt;!x"},
        Case{"<>", "&lt;&gt;"},
        // unknown tags kept, names upper-cased, attributes as written
        Case{"<foo Bar=1>x</foo>", "<FOO Bar=1>x</FOO>"}, Case{"<p CLASS=a id=\"b c\">", "<P CLASS=a id=\"b c\"></P>"},
        Case{"<td nowrap>", "<TD nowrap></TD>"}, Case{"<p a=1 A=2>", "<P a=1></P>"}, Case{"<p =x\r/=>", "<P x></P>"},
        Case{"<p title='say \"hi\"'>", "<P title=\"say &quot;hi&quot;\"></P>"},
        // character references decoded into text, written back in the one style
        Case{"&eacute;&amp;&lt;&gt;&nbsp;&#65;&#x42;&#233;", "\xC3\xA9&amp;&lt;&gt;&nbsp;AB\xC3\xA9"},
        Case{"AT&T &bogus; &#; &amp", "AT&amp;T &amp;bogus; &amp;#; &amp;amp"}, Case{"&#150;&#0;", "\xE2\x80\x93\xEF\xBF\xBD"},
        Case{"<a href=\"?a=1&amp;b=2\">", "<A href=\"?a=1&amp;b=2\"></A>"},
        // comments and raw text
        Case{"a<!-- c -->b", "a<!-- c -->b"}, Case{"x<script>if (a<b) x='</p>'</script>",
                                                   "x<SCRIPT>if (a<b) x='</p>'</SCRIPT>"},
        Case{"<textarea>&lt;b&gt;</textarea>", "<TEXTAREA>&lt;b&gt;</TEXTAREA>"},
        Case{"x<style>p{}", "x<STYLE>p{}</STYLE>"}));

TEST(Parser, MakesHeadAndBodyOfAWholeDocument)
{
    auto document = Document::create();
    document->load("<!DOCTYPE html><html lang=en><head><title>T &amp; U</title>"
                   "<link rel=stylesheet href=a.css></head><body bgcolor=white><p>x</p></body></html>tail");
    EXPECT_EQ(document->documentHTML(), "<!DOCTYPE html><HTML lang=en><HEAD><TITLE>T &amp; U</TITLE>"
                                        "<LINK rel=stylesheet href=a.css></HEAD><BODY bgcolor=white><P>x</P>tail"
                                        "</BODY></HTML>");
}

TEST(Parser, TakesABodyFragmentAsADocument)
{
    auto document = Document::create();
    document->load("  <title>t</title>\n<p>a</p>");
    EXPECT_EQ(document->documentHTML(), "<HTML><HEAD><TITLE>t</TITLE></HEAD><BODY><P>a</P></BODY></HTML>");
    document->load("");
    EXPECT_EQ(document->documentHTML(), "<HTML><HEAD></HEAD><BODY></BODY></HTML>");
}

TEST(Parser, FragmentsFollowTheirContext)
{
    auto document = Document::create();
    document->body()->setInnerHTML("<table id=t></table>");
    auto table = document->getElementById("t");
    table->setInnerHTML("<tr><td>a");
    EXPECT_EQ(table->outerHTML(), "<TABLE id=t><TBODY><TR><TD>a</TD></TR></TBODY></TABLE>");
    document->body()->setInnerHTML("<body class=x><p>b");
    EXPECT_EQ(document->documentHTML(), "<HTML><HEAD></HEAD><BODY><P>b</P></BODY></HTML>");
}

TEST(Parser, DeepNestingNeedsNoRecursion)
{
    std::string html;
    for (int i = 0; i < 200000; ++i)
        html += "<div><b>";
    html += "x";
    auto document = Document::create();
    document->load(html);
    std::string out = document->body()->innerHTML();
    EXPECT_EQ(out.size(), 200000u * (5 + 3 + 6 + 4) + 1);
    EXPECT_EQ(document->bodyText().text(), "x");
    document->load("");
}

} // namespace
} // namespace scriven
