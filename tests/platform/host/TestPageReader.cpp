/*
 * Checks how the first OBJECT element is found in a page's HTML and how its size and PARAMs are
 * read. readObjectElement gives back width, height and the parameters in page order, with
 * character references decoded; propertyBag() then turns the parameters into a bag that is read by
 * key. The cases cover loosely written markup, and a page without a usable OBJECT must raise
 * PageError.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/PageReader.h"

using namespace scriven;

namespace {

// Flattens the parameters to name=value strings, so that one comparison checks names, values,
// order and number together.
std::vector<std::string> paramsOf(const ObjectElement& object)
{
    std::vector<std::string> params;
    for (const auto& p : object.params)
        params.push_back(p.name + "=" + p.value);
    return params;
}

using Params = std::vector<std::string>;

} // namespace

TEST(PageReader, APageAsItIsWritten)
{
    // Decoys surround the real element: OBJECT and PARAM tags inside a script, a style sheet and a
    // comment must be passed over, and so must the </scripts> that merely begins like the end of
    // the script. The element itself mixes letter case, quoting styles, line breaks within a tag
    // and a > inside a quoted value.
    const char* page = R"page(<!DOCTYPE html>
<html><head><title>Edit the news</title>
<script type="text/javascript">
  // The page's own handler; its text mentions <object> and <param name="no"> in passing.
  function editor_Loaded() { var s = "</scripts> <param name='Domain' value='wrong'>"; }
</script>
<style>p { color: red } /* <object width=1> */</style>
</head>
<body onload="init()">
<!-- <object id="old" width="1" height="1"><param name="Domain" value="commented.out"></object> -->
<OBJECT ID="Editor" CLASSID="clsid:5220cb21-c88d-11cf-b347-00aa00a28331" WIDTH="800" HEIGHT='600'>
  <PARAM NAME="Domain" VALUE="127.0.0.1">
  <Param Name='Port' Value='8080'>
  <param name=documentRoot value=/cms/site>
  <param name="Content" value="&lt;P&gt;Caf&eacute; &amp; cr&#232;me &#x263A;&lt;/P&gt;">
  <param name="HttpTimeout" value="45"><param name="DebugMode" value=1><param name="cookieName1" value="session">
  <param name="cookieValue1">
  <param
      name = "HelpContentsURL"
      value = "http://127.0.0.1:8080/help?a=1&amp;b=2" />
  <param name="UrlValue1" value="a > b">
  <param value="no name">
</OBJECT>
<object><param name="Domain" value="second.object"></object>
</body></html>
)page";
    ObjectElement object = readObjectElement(page);
    EXPECT_EQ(object.width, "800");
    EXPECT_EQ(object.height, "600");
    // The PARAM without a name is missing from the list, while the one without a value stays, with
    // empty text. Nothing comes from the second OBJECT. Named, decimal and hexadecimal references
    // all end up as UTF-8, as &#232; does in the bytes C3 A8.
    EXPECT_EQ(paramsOf(object),
              (Params{"Domain=127.0.0.1", "Port=8080", "documentRoot=/cms/site",
                      "Content=<P>Caf\xC3\xA9 & cr\xC3\xA8me \xE2\x98\xBA</P>", "HttpTimeout=45", "DebugMode=1",
                      "cookieName1=session", "cookieValue1=", "HelpContentsURL=http://127.0.0.1:8080/help?a=1&b=2",
                      "UrlValue1=a > b"}));

    PropertyBag bag = object.propertyBag();
    EXPECT_EQ(bag.readProperty("domain", ""), Variant("127.0.0.1"));
    EXPECT_EQ(bag.readProperty("DocumentRoot", ""), Variant("/cms/site"));
    // Parameters are stored as text, so "45" has to be converted by the reader.
    EXPECT_EQ(bag.readProperty("HttpTimeout", "30").toInt16(), 45);
    // A PARAM without a value is present with empty text, so the default "x" is not used.
    // PathToContent on the next line is really absent and takes its default.
    EXPECT_EQ(bag.readProperty("CookieValue1", "x"), Variant(""));
    EXPECT_EQ(bag.readProperty("PathToContent", ""), Variant(""));
}

TEST(PageReader, TagAndAttributeForms)
{
    struct Case {
        const char* page;
        const char* width;
        const char* height;
        Params params;
    };
    // An unquoted value runs to the blank or >, so the slash in 80/ belongs to it. In the last row
    // the decimal references spell 600, an unknown or malformed reference and an &amp without its
    // semicolon stay as written, and &#0; becomes the replacement character U+FFFD.
    const Case cases[] = {
        {"<object width=100% height=400><param name=Port value=80/></object>", "100%", "400", {"Port=80/"}},
        {"<ObJeCt\nWidth\t=\t'640'\nheight=\"480\"><PaRaM nAmE='a' VaLuE=\"it's\"></oBjEcT>", "640", "480",
         {"a=it's"}},
        {"<object><param name=\"q\" value='say \"hi\"'><param name=flag value></object>", "", "", {"q=say \"hi\"", "flag="}},
        // A repeated attribute keeps its first value; a repeated PARAM is kept for the bag to decide.
        {"<object width=1 width=2><param name=a value=1 value=2><param name=A value=3></object>", "1", "", {"a=1", "A=3"}},
        // PARAMs of an OBJECT nested as fallback content belong to that one.
        {"<object height=5><param name=a value=1><object><param name=b value=2></object><param name=c value=3>"
         "</object>",
         "", "5", {"a=1", "c=3"}},
        // No end tag: the rest of the page; an unterminated value runs to the end.
        {"<p>x < y</p><object><param name=a value=\"open", "", "", {"a=open"}},
        {"<object width=\"&#54;&#48;&#48;\"><param name=\"&amp;\" value=\"&unknown; &amp &#xZZ; &#0;\"></object>", "600", "",
         {"&=&unknown; &amp &#xZZ; \xEF\xBF\xBD"}},
    };
    for (const auto& c : cases) {
        ObjectElement object = readObjectElement(c.page);
        EXPECT_EQ(object.width, c.width) << c.page;
        EXPECT_EQ(object.height, c.height) << c.page;
        EXPECT_EQ(paramsOf(object), c.params) << c.page;
    }
}

TEST(PageReader, TheFirstOfRepeatedParamsFillsTheBag)
{
    // The reader keeps both PARAMs; propertyBag() lets the first win, although writeProperty by
    // itself would replace the value. Keys differing only in case count as the same, hence one
    // entry.
    PropertyBag bag = readObjectElement("<object><param name=Port value=80><param name=PORT value=81></object>")
                          .propertyBag();
    EXPECT_EQ(bag.readProperty("port"), Variant("80"));
    EXPECT_EQ(bag.entries().size(), 1u);
}

TEST(PageReader, APageWithoutAnObjectIsAnError)
{
    // Tags in comments and scripts do not count, a longer name such as objects is no match, and an
    // end tag alone opens nothing.
    for (const char* page : {"", "<html><body><p>No editor here</p></body></html>",
                             "<!-- <object><param name=a value=1></object> -->", "<objects></objects>",
                             "<script>document.write('<object>')</script>", "</object><param name=a value=1>"}) {
        EXPECT_THROW(readObjectElement(page), PageError) << page;
    }
}
