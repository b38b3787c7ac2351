#include <sys/resource.h>

#include <fstream>
#include <string>

#include "ExchangeFixture.h"
#include "platform/editing/EditCommand.h"
#include "platform/system/RawFile.h"
#include "platform/ui/MessageBox.h"

namespace scriven {
namespace {

std::string repeat(std::string_view s, std::size_t times)
{
    std::string out;
    out.reserve(s.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        out += s;
    return out;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
constexpr bool kAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool kAddressSanitizer = false;
#endif

// Limits this process's address space to what it uses now and `more` bytes, so that a fault fails the
// test instead of exhausting the machine. The address sanitizer maps far more than it uses: no limit there.
void limitMemoryTo(std::size_t more)
{
    if (kAddressSanitizer)
        return;
    std::size_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_AS, &limit), 0);
    limit.rlim_cur = pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)) + more;
    ASSERT_EQ(::setrlimit(RLIMIT_AS, &limit), 0);
}

class DeepDocumentTest : public ExchangeTest {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
    HostedEditor editor{ui};
};

constexpr std::size_t kDepth = 200'000;

TEST_F(DeepDocumentTest, APageNestedTwoHundredThousandDeepLoadsEditsAndSavesInAGigabyteAndAQuarter)
{
    const std::string page = repeat("<div>", kDepth) + "deep" + repeat("</div>", kDepth);
    writeFileBytes(root / "doc.htm", "<html><body>" + page + "</body></html>");
    auto run = [&] {
        // The formatted body is 54 MB (25 times the page, from the deepest indentation); the save to the
        // server sends it url-encoded (160 MB) to the test server, which runs in this process and holds the
        // request and its decoded body. Room for each once, and a document held one more time fails.
        limitMemoryTo(std::size_t{5} << 28);
        startUp(editor,
                {{"PathToSaveToServer", "/save"}, {"pathToContent", "/doc.htm"}, {"HttpTimeout", "600"}});
        ASSERT_TRUE(waitUntil([&] { return !state().httpBusy && !store().text(Property::content).empty(); }));
        DHTMLSafe& surface = editor.control.DHTMLSafe1;
        // Edits that walk the whole depth: a paragraph ended, the whole body made bold and back, a word
        // typed over the text.
        surface.placeCaret(2);
        surface.pressEnter();
        surface.execCommand(DECMD_SELECTALL);
        surface.execCommand(DECMD_BOLD);
        surface.execCommand(DECMD_UNDO);
        surface.execCommand(DECMD_UNDO);
        surface.selectText(0, 5);
        surface.typeText("edited");
        EXPECT_EQ(editor.control.dispatch().call("getContent", {Variant(1)}).toText(), "edited");
        const std::string shown = editor.control.dispatch().call("getBodyHTML").toText();
        ASSERT_NE(shown.find("edited"), std::string::npos);
        EXPECT_LT(shown.size(), 30 * page.size());
        EXPECT_EQ(editor.control.dispatch().get("content").toText(), shown);
        editor.control.saveToServer();
        ASSERT_TRUE(waitUntil([&] { return !state().httpBusy && server.savedContents().size() == 1; }));
        EXPECT_EQ(server.savedContents()[0].content, shown);
        const std::string file = temp / "deep.htm";
        editor.control.saveToLocalFile(file);
        EXPECT_EQ(readFileBytes(file), shown);
        std::_Exit(testing::Test::HasFailure() ? 1 : 0);
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");
}

TEST_F(DeepDocumentTest, RunningOutOfMemoryIsErrorSevenAndNothingIsWrittenOrSent)
{
    if (kAddressSanitizer)
        GTEST_SKIP() << "the address sanitizer ends the program where an allocation fails";
    const std::string page = repeat("<div>", kDepth) + "deep" + repeat("</div>", kDepth);
    const std::string file = temp / "kept.htm";
    writeFileBytes(file, "<p>kept</p>");
    auto run = [&] {
        startUp(editor, {{"PathToSaveToServer", "/save"}, {"DebugMode", "1"}});
        store().setText(Property::content, page);
        editor.control.displayContent();
        ui.loop().doEvents();
        // Too little for the formatted body, enough for everything else.
        limitMemoryTo(16u << 20);
        try {
            editor.control.dispatch().call("getBodyHTML");
            ADD_FAILURE() << "getBodyHTML had memory enough";
        } catch (const RuntimeError &e) {
            EXPECT_EQ(e.number(), err::OutOfMemory);
        }
        user.expect(modal::MessageBox, "Scriven Save Local File Error").press(vbOK);
        editor.control.saveToLocalFile(file);
        editor.control.saveToServer();
        ui.loop().runModalFor([] { return false; }, 1000);
        limitMemoryTo(std::size_t{2} << 30);
        user.finish();
        EXPECT_EQ(readFileBytes(file), "<p>kept</p>");
        EXPECT_EQ(server.requestCount(), 0u);
        EXPECT_NE(logged().find("Error in getContent\r\n 7\r\nOut of memory\r\n"), std::string::npos)
            << logged();
        // The document is whole and saves once there is memory again.
        editor.control.saveToLocalFile(file);
        EXPECT_EQ(readFileBytes(file).size(), editor.control.getBodyHTML().toText().size());
        std::_Exit(testing::Test::HasFailure() ? 1 : 0);
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace scriven
