#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "net/SimpleDOMParser.h"
#include "net/Stack.h"
#include "support/alloc/FailingAllocation.h"

using namespace scriven;

namespace {

// An element as name[Text]{children}, so that a whole tree fits in one line of the table.
std::string describe(const SimpleElement& e)
{
    std::string out = e.name.str();
    if (!e.Text.empty()) {
        out += '[';
        out += e.Text.str();
        out += ']';
    }
    const SimpleElements& children = e.ChildElements();
    if (children.Count() == 0)
        return out;
    out += "{";
    for (std::int16_t i = 0; i < children.Count(); ++i) {
        if (i)
            out += ',';
        out += describe(*children.Item(i));
    }
    return out + "}";
}

struct XmlCase {
    const char* name;
    std::string xml;
    std::optional<std::string> tree; // no value: no element
    // The reported lines in order. No tree together with an empty log means there was no element
    // and nothing to complain of, as in a blank document.
    std::vector<std::string> log;
};

const std::string kNotWellFormed = "The source XML document is not well-formed.";

std::string nested(int depth)
{
    std::string xml;
    for (int i = 0; i < depth; ++i)
        xml += "<e>";
    for (int i = 0; i < depth; ++i)
        xml += "</e>";
    return xml;
}

} // namespace

TEST(SimpleDOMParser, ReadsTheDocumentsOfTheTable)
{
    std::string deep = "e";
    for (int i = 1; i < 250; ++i)
        deep = "e{" + deep + "}";
    const XmlCase cases[] = {
        {"save reply", "<svContentID>42</svContentID>", "svContentID[42]", {}},
        {"list of items",
         "<images><item><name>a</name><path>/a.gif</path></item><item><name>b</name><path>/b.gif</path></item>"
         "<item><name>c</name><path>/c.gif</path></item></images>",
         "images{item{name[a],path[/a.gif]},item{name[b],path[/b.gif]},item{name[c],path[/c.gif]}}", {}},
        {"declaration and comment skipped", "<?xml version=\"1.0\"?><!-- reply --><root>x</root>", "root[x]", {}},
        {"DOCTYPE skipped", "<!DOCTYPE r><r>x</r>", "r[x]", {}},
        {"empty-element tag", "<root><empty/><b>t</b></root>", "root{empty,b[t]}", {}},
        {"case of the end tag", "<item>x</ITEM>", std::nullopt,
         {"The end element ITEM does not match the starting element item."}},
        {"end tag of another element", "<a><b>x</a>", std::nullopt,
         {"The end element a does not match the starting element b."}},
        {"end tag that starts with the open name", "<a>x</ab>", std::nullopt,
         {"The end element ab does not match the starting element a."}},
        // End tags with at least eight bytes after their "</".
        {"names of seven and eight bytes closed far from the end",
         "<r><abcdefg>x</abcdefg><abcdefh>y</abcdefh><abcdefgh>z</abcdefgh></r> and more",
         "r{abcdefg[x],abcdefh[y],abcdefgh[z]}", {}},
        {"far from the end: an end tag that starts with the open name", "<r><a>x</ab></r> and more",
         std::nullopt, {"The end element ab does not match the starting element a."}},
        {"far from the end: one byte differs", "<r><abc>x</abd></r> and more", std::nullopt,
         {"The end element abd does not match the starting element abc."}},
        {"far from the end: the case differs", "<r><item>x</ITEM></r> and more", std::nullopt,
         {"The end element ITEM does not match the starting element item."}},
        {"blank before the end tag's >", "<a><b>x</b ></a >", "a{b[x]}", {}},
        {"the last top-level element is the root", "<a>1</a><b>2</b>", "b[2]", {}},
        {"entities stay as written", "<a>&amp; &#233; &lt;</a>", "a[&amp; &#233; &lt;]", {}},
        {"text after the root", "<a>x</a> and more", "a[x]", {}},
        {"a missing end tag", "<a><b>x</b>", std::nullopt, {kNotWellFormed}},
        {"start tag and text only", "<a>text", std::nullopt, {kNotWellFormed}},
        {"end tag with nothing open", "</x><a>y</a></a>", "a[y]", {}},
        {"a < without its >", "<a>x</a><b", "a[x]", {}},
        {"attributes ignored", "<a href=\"x\" id=1>t</a>", "a[t]", {}},
        {"text is trimmed", "<a>  x  y  </a>", "a[x  y]", {}},
        {"line ends after a tag are skipped", "<a>\r\n<b>x</b>\r\n</a>", "a{b[x]}", {}},
        {"text after a child is skipped", "<a>first<b>x</b>after</a>", "a[first]{b[x]}", {}},
        {"text after a nameless tag goes to the last child", "<a><b>x</b><!-- c -->late</a>", "a{b[late]}", {}},
        {"> inside CDATA ends the tag", "<a><![CDATA[1 > 2]]></a>", "a[2]]>]", {}},
        {"no text after an empty-element tag", "<a><b/>lost</a>", "a{b}", {}},
        {"slashes anywhere in a name are skipped", "<a/b>t</ab>", "ab[t]", {}},
        {"same name nested", "<a><a>x</a></a>", "a{a[x]}", {}},
        {"names and text in any script", "<gr\u00f6\u00dfe>\u00e9\u65e5</gr\u00f6\u00dfe>",
         "gr\u00f6\u00dfe[\u00e9\u65e5]", {}},
        {"deeper than the stack's first store", nested(250), deep, {}},
        {"blank document", "   ", std::nullopt, {}},
        {"empty document", "", std::nullopt, {}},
        {"only a comment", "<!-- nothing -->", std::nullopt, {}},
    };
    for (const XmlCase& c : cases) {
        std::vector<std::string> log;
        SimpleDOMParser parser([&](std::string_view line) { log.emplace_back(line); });
        SimpleElementRef root = parser.Parse(c.xml);
        ASSERT_EQ(root != nullptr, c.tree.has_value()) << c.name;
        if (root) {
            EXPECT_EQ(describe(*root), *c.tree) << c.name;
        }
        EXPECT_EQ(log, c.log) << c.name;
        // Reading the text in place gives the same, and leaves the text where no element came back.
        log.clear();
        std::string taken = c.xml;
        SimpleElementRef again = parser.ParseTakingText(taken);
        ASSERT_EQ(again != nullptr, c.tree.has_value()) << c.name;
        if (again) {
            EXPECT_EQ(describe(*again), *c.tree) << c.name;
        }
        EXPECT_EQ(taken, again ? "" : c.xml) << c.name;
        EXPECT_EQ(log, c.log) << c.name;
    }
}

TEST(SimpleDOMParser, ElementsOutliveTheParserAndTheTextTheyWereReadFrom)
{
    SimpleElementRef item;
    SimpleElementRef list;
    {
        SimpleDOMParser parser([](std::string_view) {});
        // The root is a temporary and is let go after this statement, so item by itself must keep
        // its text readable.
        item = parser.Parse("<list><item>1</item></list>")->ChildElements().Item(0);
        // Names put together from pieces, and a text too long to be held inside a string.
        std::string xml = "<li/st><it/em>a text of more than sixteen bytes</item><n/a>2</na></list>";
        list = parser.Parse(xml);
        // Overwrites the caller's bytes before the string goes, so an element still viewing them
        // would show # signs instead of happening to read the old text.
        xml.assign(xml.size(), '#');
    }
    ASSERT_TRUE(item);
    EXPECT_EQ(item->Text, "1");
    ASSERT_TRUE(list);
    EXPECT_EQ(describe(*list), "list{item[a text of more than sixteen bytes],na[2]}");
}

TEST(SimpleText, TextsSetOnAnElementAreItsOwn)
{
    SimpleDOMParser parser([](std::string_view) {});
    SimpleElementRef root = parser.Parse("<a>the read text</a>");
    ASSERT_TRUE(root);
    // From a piece of itself, while it views the document and while it is its own.
    root->Text = root->Text.view().substr(4);
    // The text goes from "the read text" to "read text" and then to "text". Each source lies
    // inside the text being replaced, so it must be taken over before the old one is released.
    root->Text = root->Text.view().substr(5);
    EXPECT_EQ(root->Text, "text");
    SimpleText copy = root->Text;
    root->Text = "changed";
    root->name = std::string("b");
    EXPECT_EQ(copy, "text");
    EXPECT_EQ(describe(*root), "b[changed]");
    root->Text = "";
    EXPECT_TRUE(root->Text.empty());
}

TEST(SimpleDOMParser, AVeryDeepDocumentIsReadAndFreedWithoutExhaustingTheStack)
{
    SimpleDOMParser parser([](std::string_view) {});
    // Each element is held by its parent, so plain recursive destruction would nest 300,000 calls
    // deep and could overflow the call stack. Reading has to manage without such recursion too.
    SimpleElementRef root = parser.Parse(nested(300'000));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->ChildElements().Item(0)->ChildElements().Count(), 1);
    root.reset();
    EXPECT_EQ(parser.Parse("<a>x</a>")->Text, "x");
}

// A list too large for the memory left is no list: the log says why, and the next one is read.
TEST(SimpleDOMParser, AListThatFindsNoMemoryIsLoggedAsError7)
{
    std::vector<std::string> log;
    SimpleDOMParser parser([&](std::string_view line) { log.emplace_back(line); });
    const std::string xml = "<list>" + std::string(1 << 20, 'x') + "</list>";
    {
        auto failing = FailingAllocation::ofAtLeast(xml.size());
        EXPECT_FALSE(parser.Parse(xml));
        EXPECT_TRUE(FailingAllocation::failed());
    }
    EXPECT_EQ(log, std::vector<std::string>{"Out of memory"});
    EXPECT_EQ(parser.Parse(xml)->Text.size(), std::size_t{1} << 20);
}

TEST(SimpleElements, ItemOutsideTheListIsNoElement)
{
    SimpleElements list;
    auto first = std::make_shared<SimpleElement>("first");
    list.Add(first);
    list.Add(std::make_shared<SimpleElement>("second"));
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Item(0), first);
    EXPECT_EQ(list.Item(1)->name, "second");
    // An index below zero or equal to the count gives null instead of raising an error.
    EXPECT_EQ(list.Item(-1), nullptr);
    EXPECT_EQ(list.Item(2), nullptr);
}

TEST(Stack, LastInFirstOutAcrossItsGrowthAndShrinking)
{
    Stack stack;
    EXPECT_EQ(stack.Pop(), nullptr);
    EXPECT_EQ(stack.Peek(), nullptr);
    std::vector<SimpleElementRef> pushed;
    // The second round repeats the growth on a stack that has been emptied. The vector mirrors
    // what the stack should hold and is popped in step, so its last entry is the expected top.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 250; ++i) {
            pushed.push_back(std::make_shared<SimpleElement>(std::to_string(i)));
            stack.Push(pushed.back());
            ASSERT_EQ(stack.Peek(), pushed.back());
        }
        EXPECT_EQ(stack.Count(), 250);
        for (int i = 249; i >= 0; --i) {
            ASSERT_EQ(stack.Peek(), pushed[static_cast<std::size_t>(i)]);
            ASSERT_EQ(stack.Pop(), pushed[static_cast<std::size_t>(i)]);
            pushed.pop_back();
        }
        EXPECT_EQ(stack.Count(), 0);
        EXPECT_EQ(stack.Pop(), nullptr);
    }
}

TEST(SimpleElements, ElementsAddedToAReadListFollowItsChildrenAndKeepTheirOwnDocument)
{
    SimpleDOMParser parser([](std::string_view) {});
    SimpleElementRef list = parser.Parse("<list><item>1</item><item>2</item></list>");
    SimpleElementRef other = parser.Parse("<other><item>3</item></other>")->ChildElements().Item(0);
    list->ChildElements().Add(other);
    list->ChildElements().Add(std::make_shared<SimpleElement>("made"));
    // The other document's root went with the statement that read it, and now the test's own
    // pointer goes too. The list must keep the item alive, with its text 3 still readable.
    other.reset();
    ASSERT_EQ(list->ChildElements().Count(), 4);
    EXPECT_EQ(describe(*list), "list{item[1],item[2],item[3],made}");
    EXPECT_EQ(list->ChildElements().last()->name, "made");
    EXPECT_EQ(list->ChildElements().Item(4), nullptr);
}
