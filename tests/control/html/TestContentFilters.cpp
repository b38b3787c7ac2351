#include <gtest/gtest.h>

#include <string>

#include "control/html/ContentFilters.h"

using namespace scriven;

namespace {

struct Case {
    std::string input;
    std::string expected;
};

// The filter returns the caller's text, changed in place.
template <std::size_t N>
void expectFilters(std::string& (*filter)(std::string&), const Case (&cases)[N])
{
    for (const Case& c : cases) {
        std::string html = c.input;
        EXPECT_EQ(&filter(html), &html) << c.input;
        EXPECT_EQ(html, c.expected) << c.input;
    }
}

} // namespace

TEST(StripStyles, RemovesLinksBlocksAndQuotedClassAndStyleAttributes)
{
    const Case cases[] = {
        // Any rel attribute counts, so an icon link goes too.
        {"<link rel=\"icon\" href=\"i.ico\"><p>x</p>", "<p>x</p>"},
        {"<LINK REL=stylesheet HREF=a.css>\r\n<link rel=stylesheet href=b.css>x", "\r\nx"},
        {"<link href=a.css type=\"text/css\" title=\"StyleSheet\">x", "x"},
        // The first link without either word ends the pass.
        {"<link href=a.css><link rel=stylesheet href=b.css>x", "<link href=a.css><link rel=stylesheet href=b.css>x"},
        {"<p class=\"x\" id=\"y\">t</p>", "<p id=\"y\">t</p>"},
        {"<p class=x>t</p><p class='x'>u</p>", "<p class=x>t</p><p class='x'>u</p>"},
        {"<p style=\"\">t</p>", "<p>t</p>"},
        {"<p STYLE=\"color:red\" Class=\"c\" id=a>", "<p id=a>"},
        {"a<STYLE type=\"text/css\">p { color: red }</STYLE>b<style>i{}</style >c", "abc"},
        {"a<style>p{}", "a<style>p{}"},
        // Text content is searched too.
        {"the word class=\"x\" here", "the word here"},
        // A removal can join the text around it into a new item.
        {"<li<link rel=a>nk rel=b>x", "x"},
        {"<p cla class=\"a\"ss=\"b\">t", "<p>t"},
        {"<sty<style>a</style>le>b</style>c", "c"},
        // Unterminated items end their pass and keep the rest.
        {"<link rel=x", "<link rel=x"},
        {"<b><link rel=x", "<b><link rel=x"},
        {"<p class=\"a\">x<p class=\"b>y", "<p>x<p class=\"b>y"},
        {"<style>x</style", "<style>x</style"},
        {"</style>a<style", "</style>a<style"},
        {"<style a</style>", "<style a</style>"},
        {"", ""},
    };
    expectFilters(stripStyles, cases);
}

TEST(StripStyles, FindsNoItemInsideAComment)
{
    const Case cases[] = {
        // What a comment holds starts nothing that would take the text after the comment with it.
        {"<P>one</P><!-- a class=\"b --><P>two</P><P class=\"c\">three</P>",
         "<P>one</P><!-- a class=\"b --><P>two</P><P>three</P>"},
        {"<!-- <style -->\r\n<p>text</p><style>p{}</style>x", "<!-- <style -->\r\n<p>text</p>x"},
        {"<!-- <link rel=a> --><link rel=stylesheet href=b.css>x", "<!-- <link rel=a> -->x"},
        {"<!---->x<!-- style=\" --> <p style=\"a\">", "<!---->x<!-- style=\" --> <p>"},
        // A comment inside an item goes with it, and one never closed holds the rest of the text.
        {"<style><!-- p {} --></style>x", "x"},
        {"a<!-- <style>p{}</style>", "a<!-- <style>p{}</style>"},
        // A removal may join a comment's start across the gap; the item after the joined comment is kept.
        {"<!- class=\"x\"- <p class=\"y\"> -->", "<!-- <p class=\"y\"> -->"},
        // A joined item may start in text already followed for comments; a comment after it still counts.
        {" sty style=\"\"le=\"\"<!-- style=\"\"", "<!-- style=\"\""},
    };
    expectFilters(stripStyles, cases);
}

TEST(ExtractBodyHTML, TakesWhatLiesBetweenTheBodyTags)
{
    const Case cases[] = {
        {"no body here", "no body here"},
        {"<html><body bgcolor=white>Hi</body></html>", "Hi"},
        {"<HTML><BODY>\r\n  a  \r\n</BODY></HTML>", "\r\n  a  \r\n"},
        {"<html><body>Hi</html>", "<html><body>Hi</html>"},
        {"<body>x</body", "<body>x</body"},
        {"<body></body>", ""},
        // Without a ">" after "<body" the end tag is looked for from the start.
        {"x</body>y<body", "x"},
        {"", ""},
    };
    expectFilters(extractBodyHTML, cases);
}

TEST(ContentFilters, FindTheirWordsAtEveryOffsetAndInAnyCase)
{
    for (std::size_t offset = 0; offset < 40; ++offset) {
        const std::string before(offset, 'x');
        std::string html = "<HTML><Body>" + before + "<P ClAsS=\"a\">t</P>" + before + "</BODY>";
        EXPECT_EQ(stripStyles(html), "<HTML><Body>" + before + "<P>t</P>" + before + "</BODY>") << offset;
        EXPECT_EQ(extractBodyHTML(html), before + "<P>t</P>" + before) << offset;
    }
}

TEST(ContentFilters, WorkOnDocumentsBeyondThirtyTwoThousandCharacters)
{
    const std::string text(40000, 'x');
    std::string html = "<html><head><style>p{}</style></head><body>" + text +
                       "<p class=\"c\">y</p></body></html>";
    stripStyles(html);
    EXPECT_EQ(extractBodyHTML(html), text + "<p>y</p>");
}
