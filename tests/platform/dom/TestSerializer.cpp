#include <gtest/gtest.h>

#include "platform/dom/Document.h"

namespace scriven {
namespace {

TEST(Serializer, QuotesValuesOnlyWhenTheyNeedIt)
{
    struct Case {
        const char* value;
        const char* written;
    };
    const Case cases[] = {
        {"a-b.c#d%e/f:g09", "<SPAN title=a-b.c#d%e/f:g09></SPAN>"},
        {"two words", "<SPAN title=\"two words\"></SPAN>"},
        {"", "<SPAN title></SPAN>"},
        {"a&b\"c", "<SPAN title=\"a&amp;b&quot;c\"></SPAN>"},
        {"x=y", "<SPAN title=\"x=y\"></SPAN>"},
        {"caf\xC3\xA9", "<SPAN title=\"caf\xC3\xA9\"></SPAN>"},
        {"a>b<c", "<SPAN title=\"a>b<c\"></SPAN>"},
    };
    auto document = Document::create();
    for (const auto& c : cases) {
        auto span = document->createElement("span");
        span->setAttribute("title", c.value);
        EXPECT_EQ(span->outerHTML(), c.written) << c.value;
        document->body()->setInnerHTML(c.written);
        EXPECT_EQ(document->body()->innerHTML(), c.written) << "read back";
    }
}

TEST(Serializer, EscapesOnlyTheFourCharactersInText)
{
    auto document = Document::create();
    auto p = document->createElement("p");
    p->appendChild(Node::createText("a&b <c> d\xC2\xA0" "e \xC3\xA9 \xE2\x80\x9Cq\xE2\x80\x9D \"'"));
    EXPECT_EQ(p->outerHTML(), "<P>a&amp;b &lt;c&gt; d&nbsp;e \xC3\xA9 \xE2\x80\x9Cq\xE2\x80\x9D \"'</P>");
}

TEST(Serializer, WritesVoidElementsCommentsAndRawTextAsTheyAre)
{
    auto document = Document::create();
    document->body()->setInnerHTML("<p>a<br>b<img src=x.gif><!--c--><input type=checkbox checked></p>"
                                   "<xmp><b>&amp;</b></xmp>");
    EXPECT_EQ(document->body()->innerHTML(), "<P>a<BR>b<IMG src=x.gif><!--c--><INPUT type=checkbox checked></P>"
                                             "<XMP><b>&amp;</b></XMP>");
}

} // namespace
} // namespace scriven
