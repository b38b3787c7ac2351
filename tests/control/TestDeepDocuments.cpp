#include <sys/resource.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "ExchangeFixture.h"
#include "platform/system/RawFile.h"

namespace scriven {
namespace {

using loopback::HttpReply;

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
    limit.rlim_cur = limit.rlim_max = pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)) + more;
    ASSERT_EQ(::setrlimit(RLIMIT_AS, &limit), 0);
}

class DeepDocumentTest : public ExchangeTest {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
    std::string body() { return editor.control.getBodyHTML().toText(); }
    HostedEditor editor{ui};
};

constexpr std::size_t kDepth = 200'000;

TEST_F(DeepDocumentTest, APageNestedTwoHundredThousandDeepLoadsEditsAndSavesInLittleMemory)
{
    const std::string page = repeat("<div>", kDepth) + "deep" + repeat("</div>", kDepth);
    writeFileBytes(root / "doc.htm", "<html><body>" + page + "</body></html>");
    auto run = [&] {
        limitMemoryTo(std::size_t{2} << 30);
        startUp(editor, {{"PathToSaveToServer", "/save"}, {"pathToContent", "/doc.htm"}, {"HttpTimeout", "600"}});
        ASSERT_TRUE(waitUntil([&] { return !state().httpBusy && !store().text(Property::content).empty(); }));
        editor.control.DHTMLSafe1.selectText(0, 4);
        editor.control.DHTMLSafe1.typeText("edited");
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

} // namespace
} // namespace scriven
