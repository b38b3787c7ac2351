#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/dom/DomTestSupport.h"
#include "platform/dom/Document.h"
#include "platform/dom/ReflectedElements.h"
#include "platform/dom/TableElements.h"
#include "platform/runtime/RuntimeError.h"

namespace scriven {
namespace {

TEST(Attributes, MatchNamesIgnoringCaseAndKeepTheirOrder)
{
    auto document = documentWith("<p id=p CLASS=a Align=left>x</p>");
    auto p = document->getElementById("p");
    EXPECT_EQ(p->tagName(), "P");
    EXPECT_EQ(p->getAttribute("className"), "a");
    EXPECT_EQ(p->getAttribute("align"), "left");
    EXPECT_EQ(p->getAttribute("title"), std::nullopt);
    // className reaches the attribute written as CLASS. The write keeps that spelling and its
    // position, so the output has CLASS=b between id and title.
    p->setAttribute("className", "b", 1);
    p->setAttribute("title", "t u");
    // The result tells whether something was removed. ALIGN matches Align and gives true, and the
    // second call finds nothing left.
    EXPECT_TRUE(p->removeAttribute("ALIGN"));
    EXPECT_FALSE(p->removeAttribute("align"));
    EXPECT_EQ(p->outerHTML(), "<P id=p CLASS=b title=\"t u\">x</P>");
}

TEST(Attributes, ChangesMayTakeTheirTextFromTheElementsOwnAttributes)
{
    auto document = documentWith("<p id=p title=short lang=en>x</p>");
    auto p = document->getElementById("p");
    // The result is a view and not a copy, so the calls below pass text that belongs to the
    // attributes being changed. setAttribute() must cope with that even when its own write moves
    // or replaces the stored text.
    auto valueOf = [&p](std::string_view name) {
        for (Attribute attribute : p->attributes()) {
            if (attribute.name == name)
                return attribute.value;
        }
        return std::string_view();
    };
    p->setAttribute("lang", valueOf("title"));
    p->setAttribute("title", "a much longer title than before");
    // By now lang holds "short", so this adds an attribute named short with the value "p".
    // Removing id afterwards must leave that value intact.
    p->setAttribute(valueOf("lang"), valueOf("id"));
    EXPECT_TRUE(p->removeAttribute("id"));
    EXPECT_EQ(p->outerHTML(), "<P title=\"a much longer title than before\" lang=short short=p>x</P>");
    EXPECT_EQ(p->attributes().size(), 3u);
}

TEST(Attributes, CountAChangeOnlyWhenSomethingChanged)
{
    auto document = documentWith("<p id=p>x</p>");
    int heard = 0;
    document->setChangeListener([&heard] { ++heard; });
    auto p = document->getElementById("p");
    auto before = document->changeCount();
    // Removing a missing attribute and writing the value already present both leave the document
    // as it was, so neither may raise the count or call the listener.
    p->removeAttribute("title");
    p->setAttribute("id", "p");
    EXPECT_EQ(document->changeCount(), before);
    p->setAttribute("title", "t");
    EXPECT_EQ(document->changeCount(), before + 1);
    EXPECT_EQ(heard, 1);
    // The listener hears caret moves as well as edits, which is why it reaches 2.
    document->selection().setCaret(1);
    EXPECT_EQ(heard, 2);
}

TEST(Elements, OuterHtmlWrittenReplacesTheElement)
{
    auto document = documentWith("<p>a <font face=Arial id=f>b<i>c</i></font> d</p>");
    auto font = document->getElementById("f");
    font->setOuterHTML(font->innerHTML());
    EXPECT_EQ(document->body()->innerHTML(), "<P>a b<I>c</I> d</P>");
    // The replaced element outlives its place in the tree. It has no parent and an index of -1,
    // and a second write fails because there is nothing left to replace.
    EXPECT_EQ(font->parentNode(), nullptr);
    EXPECT_EQ(font->sourceIndex(), -1);
    EXPECT_EQ(errorOf([&] { font->setOuterHTML("x"); }), err::InvalidProcedureCall);
    EXPECT_EQ(errorOf([&] { document->body()->setOuterHTML("x"); }), err::InvalidProcedureCall);
    auto image = document->createElement("img");
    document->body()->appendChild(image);
    // An IMG has no content, so giving it inner markup is refused even though it is in the
    // document.
    EXPECT_EQ(errorOf([&] { image->setInnerHTML("x"); }), err::InvalidProcedureCall);
}

TEST(Elements, OnlyElementsAndTheDocumentHoldNodesAndOnlyTextNodesHoldText)
{
    auto document = documentWith("<p id=p>a</p>");
    auto p = document->getElementById("p");
    Node* text = p->child(0);
    auto b = document->createElement("b");
    EXPECT_EQ(errorOf([&] { text->appendChild(b); }), err::InvalidProcedureCall);
    EXPECT_EQ(errorOf([&] { p->setData("x"); }), err::InvalidProcedureCall);
    // A refused call must leave no partial change: the text node gains no child and b gains no
    // parent.
    EXPECT_EQ(text->childCount(), 0u);
    EXPECT_EQ(b->parentNode(), nullptr);
    EXPECT_EQ(p->data(), "");
    text->setData("c");
    EXPECT_EQ(document->body()->innerHTML(), "<P id=p>c</P>");
}

TEST(Elements, SourceIndexTagsAndParents)
{
    auto document = documentWith("<p>a<b id=b>b</b></p><P>c<B>d</B></P>");
    auto b = document->getElementById("b");
    EXPECT_EQ(b->sourceIndex(), 4); // HTML HEAD BODY P B
    // Tag lookup ignores case, so both <b> and <B> are counted, and a tag that doesn't occur gives
    // an empty collection instead of an error.
    EXPECT_EQ(document->all().tags("b").length(), 2);
    EXPECT_EQ(document->all().tags("td").length(), 0);
    EXPECT_EQ(b->parentElement()->tagName(), "P");
    EXPECT_EQ(b->parentElement()->parentElement()->tagName(), "BODY");
    document->body()->insertChild(0, document->createElement("hr"));
    // The HR now stands before the first paragraph, so the order is HTML 0, HEAD 1, BODY 2, HR 3,
    // P 4, B 5.
    EXPECT_EQ(b->sourceIndex(), 5);
    EXPECT_EQ(errorOf([&] { document->all().item(99); }), err::SubscriptOutOfRange);
}

TEST(Elements, InnerTextFollowsTheTextRule)
{
    auto document = documentWith("<div id=d><p>One  two\n three</p><p>x&nbsp;y<br>z</p><pre>a\n  b</pre></div>");
    // Runs of white space shrink to one space, while a non-breaking space survives as its two
    // UTF-8 bytes. Paragraph ends and BR become CR LF. Inside PRE the line break and the two
    // leading spaces are kept.
    EXPECT_EQ(document->getElementById("d")->innerText(), "One two three\r\nx\xC2\xA0y\r\nz\r\na\r\n  b");
    // The text is taken literally: the angle brackets are escaped, and the CR LF pair becomes a
    // single BR. The former paragraphs are gone.
    document->getElementById("d")->setInnerText("<b>\r\nnext");
    EXPECT_EQ(document->body()->innerHTML(), "<DIV id=d>&lt;b&gt;<BR>next</DIV>");
}

TEST(Elements, InlineStyleWidthAndHeight)
{
    auto document = documentWith("<td id=c style=\"color: red; WIDTH: 10px\">");
    auto cell = document->getElementById("c");
    EXPECT_EQ(cell->style().width(), "10px");
    EXPECT_EQ(cell->style().height(), "");
    cell->style().setHeight("50%");
    // Clearing the width removes just its declaration, found although it was written WIDTH. The
    // colour, which the style object isn't asked about, stays as it was.
    cell->style().setWidth("");
    EXPECT_EQ(cell->getAttribute("style"), "color: red; height: 50%");
    EXPECT_EQ(errorOf([&] { cell->style().setWidth("wide"); }), err::InvalidProcedureCall);
    cell->style().setHeight("");
    cell->removeAttribute("style");
    // Clearing a property on an element with no style must not create an empty style attribute.
    cell->style().setHeight("");
    EXPECT_EQ(cell->getAttribute("style"), std::nullopt);
}

TEST(Reflection, BooleansNumbersAndTexts)
{
    auto document = documentWith("<table id=t><tr><td id=c nowrap colspan=2>x</td></tr></table><hr id=r noshade>"
                                 "<img id=i src=a.gif width=40 hspace=3 border=1>");
    auto& cell = document->getElementById("c")->asTableCell();
    EXPECT_TRUE(cell.noWrap());
    EXPECT_EQ(cell.colSpan(), 2);
    // Setting a boolean attribute to false removes it. Attributes already present keep the
    // spelling of the markup, such as colspan, while new ones are appended under the setter's
    // spelling, such as vAlign.
    cell.setNoWrap(false);
    cell.setColSpan(3);
    cell.setVAlign("top");
    cell.setBgColor("#FF00aa");
    EXPECT_EQ(cell.outerHTML(), "<TD id=c colspan=3 vAlign=top bgColor=#FF00aa>x</TD>");
    auto& rule = document->getElementById("r")->asRule();
    EXPECT_TRUE(rule.noShade());
    rule.setWidth("100%");
    rule.setColor("Navy");
    EXPECT_EQ(rule.outerHTML(), "<HR id=r noshade width=100% color=Navy>");
    auto& image = document->getElementById("i")->asImage();
    EXPECT_EQ(image.width(), 40);
    EXPECT_EQ(image.hspace(), 3);
    // A missing number reads as 0. The border is compared as text because it is exposed as a
    // string.
    EXPECT_EQ(image.vspace(), 0);
    EXPECT_EQ(image.border(), "1");
    EXPECT_EQ(errorOf([&] { document->body()->asImage(); }), err::ObjectDoesntSupport);
}

TEST(Reflection, RefusedValuesRaiseError5)
{
    auto document = documentWith("<table id=t><tr><td id=c>x</td></tr></table><img id=i src=a.gif><hr id=r>");
    auto& table = document->getElementById("t")->asTable();
    auto& cell = document->getElementById("c")->asTableCell();
    auto& image = document->getElementById("i")->asImage();
    auto& rule = document->getElementById("r")->asRule();
    struct Write {
        std::function<void()> write;
        bool refused;
    };
    // Lengths may have a fraction, px or %, and spaces around them, but no sign, other unit or
    // inner space. Image sizes are whole numbers up to 32767. Colours are a known name or # with
    // hex digits, so "000000" without the # is refused. Alignment depends on the element: the
    // image takes "texttop", the table refuses "absmiddle".
    const Write writes[] = {
        {[&] { table.setWidth(" 50% "); }, false},   {[&] { table.setWidth("12.5px"); }, false},
        {[&] { table.setWidth("-5"); }, true},       {[&] { table.setWidth("5em"); }, true},
        {[&] { table.setWidth("."); }, true},        {[&] { table.setHeight("abc"); }, true},
        {[&] { table.setBorder("2"); }, false},      {[&] { table.setBorder("x"); }, true},
        {[&] { table.setCellPadding("3"); }, false}, {[&] { table.setAlign("absmiddle"); }, true},
        {[&] { table.setAlign("Center"); }, false},  {[&] { table.setBgColor("#12345G"); }, true},
        {[&] { table.setBgColor("teal"); }, false},  {[&] { table.setBorderColor("reddish"); }, true},
        {[&] { cell.setWidth("100px"); }, false},    {[&] { cell.setHeight("1 0"); }, true},
        {[&] { cell.setColSpan(0); }, true},         {[&] { image.setWidth(32767); }, false},
        {[&] { image.setWidth(32768); }, true},      {[&] { image.setHeight("12"); }, false},
        {[&] { image.setHeight("1.5"); }, true},     {[&] { image.setHspace(-1); }, true},
        {[&] { image.setBorder("0"); }, false},      {[&] { image.setAlign("texttop"); }, false},
        {[&] { rule.setSize("3"); }, false},         {[&] { rule.setSize("big"); }, true},
        {[&] { rule.setColor("#000000"); }, false},  {[&] { rule.setColor("000000"); }, true},
    };
    for (std::size_t i = 0; i < std::size(writes); ++i)
        EXPECT_EQ(errorOf(writes[i].write), writes[i].refused ? err::InvalidProcedureCall : 0) << "write " << i;
    // The writes share one table, so this also shows that the refused "-5", "5em" and "." left the
    // accepted 12.5px alone.
    EXPECT_EQ(table.width(), "12.5px");
    EXPECT_EQ(table.align(), "Center");
    // An empty text is not a refused length: it removes the attribute.
    table.setWidth("");
    EXPECT_EQ(table.getAttribute("width"), std::nullopt);
}

TEST(Reflection, ImageSizesFallBackToTheNaturalSize)
{
    auto document = documentWith("<img id=a src=/img/a.gif><img id=b src=b.gif height=7><img id=c src=c.gif>");
    document->setBaseUrl("http://example.test:8080");
    // This size is stored under the path as the markup writes it and the next under the full
    // address; both must be found.
    document->imageSizes().set("/img/a.gif", {120, 60});
    document->imageSizes().set("http://example.test:8080/b.gif", {30, 40});
    EXPECT_EQ(document->getElementById("a")->asImage().width(), 120);
    EXPECT_EQ(document->getElementById("a")->asImage().height(), 60);
    EXPECT_EQ(document->getElementById("b")->asImage().width(), 30);
    // Each dimension falls back on its own: b has a height of 7 in its markup, so only its width
    // of 30 comes from the stored size. For c nothing is stored, and the width is 0.
    EXPECT_EQ(document->getElementById("b")->asImage().height(), 7);
    EXPECT_EQ(document->getElementById("c")->asImage().width(), 0);
}

TEST(Reflection, LinkAddressesComeBackAbsolute)
{
    struct Case {
        const char* base;
        const char* href;
        const char* absolute;
    };
    // A relative name replaces the last part of the base path, so z.html against /x/y.html gives
    // /x/z.html, and ".." climbs one level further. A bare fragment keeps the base's query, an
    // address with its own scheme stays unchanged, and one starting with two slashes takes just
    // the scheme. With an empty base the text comes back as written.
    const Case cases[] = {
        {"http://h:81", "/a/b.html", "http://h:81/a/b.html"}, {"http://h:81/x/y.html", "z.html", "http://h:81/x/z.html"},
        {"http://h/x/y/", "../z?q#f", "http://h/x/z?q#f"},      {"http://h/x", "mailto:a@b", "mailto:a@b"},
        {"http://h/x?q", "#top", "http://h/x?q#top"},           {"http://h/x/y", "//other/p", "http://other/p"},
        {"", "page.html", "page.html"},                          {"http://h/a/b", "./", "http://h/a/"},
    };
    for (const auto& c : cases) {
        auto document = documentWith(std::string("<a id=a target=_blank href=\"") + c.href + "\">x</a>");
        document->setBaseUrl(c.base);
        auto& anchor = document->getElementById("a")->asAnchor();
        EXPECT_EQ(anchor.href(), c.absolute) << c.base << " " << c.href;
        EXPECT_EQ(anchor.target(), "_blank");
    }
}

TEST(Tables, RowsAndCells)
{
    auto document = documentWith("<table id=t><tr><td>a<td>b<tr><td>c<table><tr><td>in</table></table>");
    auto& table = document->getElementById("t")->asTable();
    // The markup leaves out several end tags, and the parser supplies them. The nested table's row
    // is not counted, or this would be 3.
    ASSERT_EQ(table.rows().length(), 2);
    EXPECT_EQ(table.rows().item(0)->asTableRow().cells().length(), 2);
    // Without an index a row or cell goes at the end; index 0 puts "e" in front of "d".
    auto row = table.insertRow();
    row->asTableRow().insertCell()->setInnerHTML("d");
    row->asTableRow().insertCell(0)->setInnerHTML("e");
    EXPECT_EQ(table.rows().length(), 3);
    EXPECT_EQ(row->outerHTML(), "<TR><TD>e</TD><TD>d</TD></TR>");
    table.deleteRow(0);
    // With the first row deleted, the new row has moved from index 2 to 1, and its cell 1 is "d".
    table.rows().item(1)->asTableRow().deleteCell(1);
    EXPECT_EQ(table.innerHTML(),
              "<TBODY><TR><TD>c<TABLE><TBODY><TR><TD>in</TD></TR></TBODY></TABLE></TD></TR><TR><TD>e</TD></TR></TBODY>");
    EXPECT_EQ(errorOf([&] { table.deleteRow(5); }), err::InvalidProcedureCall);
    EXPECT_EQ(errorOf([&] { table.insertRow(7); }), err::InvalidProcedureCall);
    EXPECT_EQ(errorOf([&] { document->body()->asTable(); }), err::ObjectDoesntSupport);
}

TEST(Tables, AnEmptyTableGetsABody)
{
    auto document = documentWith("<table id=t></table>");
    // Rows live in a TBODY, so the first insertRow() on an empty table has to create one.
    document->getElementById("t")->asTable().insertRow()->asTableRow().insertCell();
    EXPECT_EQ(document->body()->innerHTML(), "<TABLE id=t><TBODY><TR><TD></TD></TR></TBODY></TABLE>");
}

TEST(StyleSheets, CreatedSheetIsTheLastOneAndIsWritten)
{
    auto document = documentWith("<html><head><style>p{}</style></head><body>x</body>");
    EXPECT_EQ(document->styleSheets().length(), 1);
    // The new sheet is written as a LINK at the end of HEAD, after the existing STYLE, which makes
    // it item 1.
    document->createStyleSheet("http://h:80/css/site.css");
    EXPECT_EQ(document->styleSheets().length(), 2);
    EXPECT_EQ(document->styleSheets().item(1)->getAttribute("href"), "http://h:80/css/site.css");
    EXPECT_EQ(document->documentHTML(), "<HTML><HEAD><STYLE>p{}</STYLE><LINK rel=stylesheet type=text/css "
                                        "href=http://h:80/css/site.css></HEAD><BODY>x</BODY></HTML>");
    EXPECT_EQ(documentWith("x")->styleSheets().length(), 0);
}

// The document keeps count of its tags and style sheets as subtrees come and go: asking costs no walk, and
// the answers are those of a walk, in document order.
TEST(StyleSheets, TheSheetsAndTagsAreKeptAsTheTreeChanges)
{
    auto document = documentWith("<html><head><link rel=icon href=i.ico></head><body><p>x</p></body>");
    auto hrefs = [&] {
        std::string out;
        ElementCollection sheets = document->styleSheets();
        for (int i = 0; i < sheets.length(); ++i)
            out += sheets.item(i)->getAttribute("href").value_or(sheets.item(i)->tagName()) + " ";
        return out;
    };
    EXPECT_EQ(hrefs(), "");
    EXPECT_FALSE(document->holdsElementTagged("font"));
    document->body()->setInnerHTML("<p><font size=2>a</font><link rel=stylesheet href=b.css></p>");
    EXPECT_TRUE(document->holdsElementTagged("font"));
    EXPECT_EQ(hrefs(), "b.css ");
    // A link that becomes a sheet, and one before it in the document.
    static_cast<Element&>(*document->head()->child(0)).setAttribute("rel", "StyleSheet");
    EXPECT_EQ(hrefs(), "i.ico b.css ");
    document->createStyleSheet("");
    EXPECT_EQ(hrefs(), "i.ico b.css STYLE ") << "after the last sheet, in the paragraph";
    static_cast<Element&>(*document->head()->child(0)).removeAttribute("rel");
    EXPECT_EQ(hrefs(), "b.css STYLE ");
    // Taken out with what holds it, and moved.
    std::shared_ptr<Node> paragraph = document->body()->removeChild(0);
    EXPECT_FALSE(document->holdsElementTagged("FONT"));
    EXPECT_EQ(hrefs(), "");
    document->head()->insertChild(0, paragraph);
    EXPECT_EQ(hrefs(), "b.css STYLE ");
    EXPECT_TRUE(document->holdsElementTagged("font"));
    document->load("<p>fresh</p>");
    EXPECT_EQ(hrefs(), "");
    EXPECT_FALSE(document->holdsElementTagged("font"));
    EXPECT_TRUE(document->holdsElementTagged("P"));
}

TEST(BrowserDocument, IsUsableAtOnceAndRunsNoScript)
{
    auto document = Document::create();
    auto body = document->createElement("Body");
    // No markup was loaded, so the body is created by hand and attached to the document.
    document->appendChild(body);
    // If the script ran, its output would show in the body. It is kept as plain content instead,
    // and innerText leaves out both the style and the script.
    body->setInnerHTML("<style>b{}</style><b>Done</b><script>document.write('x')</script>");
    EXPECT_EQ(body->outerHTML(), "<BODY><STYLE>b{}</STYLE><B>Done</B><SCRIPT>document.write('x')</SCRIPT></BODY>");
    EXPECT_EQ(body->innerText(), "Done");
    EXPECT_EQ(errorOf([&] { document->createElement("<b>"); }), err::InvalidProcedureCall);
}

TEST(Elements, ScrollAndFocusAreRecorded)
{
    auto document = documentWith("<p id=p>x</p>");
    document->getElementById("p")->scrollIntoView();
    document->body()->focus();
    document->parentWindow().scrollTo(0, 0);
    // The later scrollTo() must not displace the element recorded by scrollIntoView().
    EXPECT_EQ(document->lastScrollRequest().element, document->getElementById("p"));
    EXPECT_EQ(document->activeElement(), document->body());
}

TEST(Elements, EachTagHasTheOwnPropertiesOfItsKindOnly)
{
    auto document = documentWith("<a id=a>a</a><img id=img><hr id=hr><table id=table><tr id=tr><td id=td>1</td>"
                                 "<th id=th>2</th></tr></table><div id=div></div><x-y id=x-y></x-y>");
    struct Case {
        const char* id;
        const char* kinds; // the as...() calls that succeed, by their first letters
    };
    const Case cases[] = {{"a", "A"},  {"img", "I"}, {"hr", "R"},  {"table", "T"},
                          {"tr", "W"}, {"td", "C"},  {"th", "C"},  {"div", ""}, {"x-y", ""}};
    for (const Case& c : cases) {
        auto element = document->getElementById(c.id);
        ASSERT_TRUE(element) << c.id;
        std::string kinds;
        auto tryAs = [&](char letter, auto as) {
            if (errorOf([&] { as(*element); }) == 0)
                kinds += letter;
        };
        tryAs('A', [](Element& e) { e.asAnchor(); });
        tryAs('I', [](Element& e) { e.asImage(); });
        tryAs('R', [](Element& e) { e.asRule(); });
        tryAs('T', [](Element& e) { e.asTable(); });
        tryAs('W', [](Element& e) { e.asTableRow(); });
        tryAs('C', [](Element& e) { e.asTableCell(); });
        EXPECT_EQ(kinds, c.kinds) << c.id;
    }
    // The kind is that of the tag however the element is made.
    EXPECT_EQ(errorOf([&] { document->createElement("a")->asAnchor().setHref("x"); }), 0);
    EXPECT_EQ(document->getElementById("td")->cloneDeep()->asTableCell().colSpan(), 1);
}

TEST(Elements, EveryNodeSharesItsOwnersFromItself)
{
    auto document = Document::create();
    document->body()->setInnerHTML("<p>text<!--note--><a href=x>link</a><td>cell</td><x-y></x-y></p>");
    std::vector<std::shared_ptr<Node>> nodes{document, Node::createText("t"), Node::createComment("c"),
                                             Node::createDeclaration("!d")};
    std::vector<const Node*> pending{document.get()};
    while (!pending.empty()) {
        const Node* node = pending.back();
        pending.pop_back();
        for (const auto& child : node->childNodes()) {
            nodes.push_back(child);
            pending.push_back(child.get());
        }
    }
    for (const auto& node : nodes) {
        const long owners = node.use_count();
        std::shared_ptr<Node> shared = node->shared_from_this();
        std::shared_ptr<const Node> fromConst = std::as_const(*node).shared_from_this();
        EXPECT_EQ(shared, node);
        EXPECT_FALSE(shared.owner_before(node) || node.owner_before(shared));
        EXPECT_EQ(node.use_count(), owners + 2);
        EXPECT_EQ(node->weak_from_this().lock(), node);
        EXPECT_EQ(std::as_const(*node).weak_from_this().lock(), node);
    }
    // A node held only through itself outlives its tree; once nobody holds it its weak pointer is expired.
    std::weak_ptr<Node> weak;
    {
        std::shared_ptr<Node> held = document->body()->child(0)->child(0)->shared_from_this();
        weak = held->weak_from_this();
        nodes.clear();
        document.reset();
        EXPECT_EQ(held->data(), "text");
        EXPECT_EQ(held->parentNode(), nullptr);
    }
    EXPECT_TRUE(weak.expired());
    // A document that no shared pointer owns has no owners to share.
    Document alone;
    EXPECT_THROW(alone.shared_from_this(), std::bad_weak_ptr);
    EXPECT_TRUE(alone.weak_from_this().expired());
}

} // namespace
} // namespace scriven
