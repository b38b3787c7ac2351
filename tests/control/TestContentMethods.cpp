#include "EditorFixture.h"

namespace scriven {
namespace {

struct ContentMethodsTest : EditorTest {
    ContentMethodsTest()
    {
        editor.readParams({{"domain", "127.0.0.1"}, {"port", "80"}, {"DebugMode", "1"}});
        editor.control.DHTMLSafe1.setDocumentHTML("<P>Caf\xC3\xA9 <B>au</B> lait</P><P>x&nbsp;y</P>");
        ui.loop().doEvents();
    }
    HostedEditor editor{ui};
};

struct ContentCase {
    const char* what;
    std::int32_t contentType;
    Variant expected;
};

TEST_F(ContentMethodsTest, EachContentTypeGivesItsForm)
{
    const std::string formatted = "\r\n<p>Caf&#233; <b>au</b> lait</p>\r\n<p>x&nbsp;y</p>\r\n";
    const ContentCase cases[] = {
        {"BodyHTML", 0, formatted},
        {"BodyText", 1, "Caf\xC3\xA9 au lait\r\nx\xC2\xA0y"},
        {"any other value", 2, Variant()},
        {"a negative value", -1, Variant()},
    };
    for (const ContentCase& k : cases) {
        SCOPED_TRACE(k.what);
        Variant content = editor.control.getContent(static_cast<lbContentMethod>(k.contentType));
        EXPECT_EQ(content, k.expected) << content.toText();
        // The page's script reaches it by name.
        EXPECT_EQ(editor.control.dispatch().call("getContent", {Variant(k.contentType)}), k.expected);
    }
    EXPECT_EQ(editor.control.getBodyHTML(), Variant(formatted));
    EXPECT_EQ(editor.control.dispatch().call("getbodyhtml"), Variant(formatted));
    EXPECT_EQ(logged(), "");
}

TEST_F(ContentMethodsTest, WithoutABodyGetBodyHTMLRaisesAndGetContentLogsAndGivesEmpty)
{
    auto body = editor.control.DHTMLSafe1.dom().body();
    body->remove();
    EXPECT_THROW(editor.control.dispatch().call("getBodyHTML"), RuntimeError);
    EXPECT_TRUE(editor.control.getContent(lbContentMethod::BodyHTML).isEmpty());
    EXPECT_EQ(logged(), "Error in getContent\r\n 91\r\nObject variable or With block variable not set\r\n");
}

} // namespace
} // namespace scriven
