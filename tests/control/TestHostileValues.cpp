#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "ExchangeFixture.h"
#include "platform/system/RawFile.h"
#include "platform/system/ScopedEnvironment.h"
#include "platform/system/Settings.h"
#include "support/ControlCharacters.h"

namespace scriven {
namespace {

using loopback::HttpReply;
using loopback::HttpRequest;

// Line breaks, the other control characters and a NUL, each where it could end a line or a header early.
const std::string kHostile = std::string("a\r\nX-Injected: 1\r\n\r\nb\n\r\t\x1b\x7f") + '\0' + "z";
// The same on the request line, where only blanks and control characters are encoded.
const std::string kHostileInPath = "a%0D%0AX-Injected:%201%0D%0A%0D%0Ab%0A%0D%09%1B%7F%00z";

// The header lines as they arrived: each ends in CR LF, holds no other control character, and the head
// holds exactly the headers of the request's layout.
void expectCleanHead(const HttpRequest &request, const std::vector<std::string> &headerNames)
{
    std::size_t end = request.raw.find("\r\n\r\n");
    ASSERT_NE(end, std::string::npos) << request.raw.substr(0, 200);
    std::string_view head = std::string_view(request.raw).substr(0, end + 2);
    std::vector<std::string> names;
    std::size_t at = 0;
    bool requestLine = true;
    while (at < head.size()) {
        std::size_t lineEnd = head.find("\r\n", at);
        std::string_view line = head.substr(at, lineEnd - at);
        EXPECT_FALSE(holdsControlCharacter(line)) << line;
        if (!requestLine)
            names.emplace_back(line.substr(0, line.find(':')));
        requestLine = false;
        at = lineEnd + 2;
    }
    EXPECT_EQ(names, headerNames);
}

const HttpRequest *requestTo(const std::vector<HttpRequest> &requests, std::string_view method)
{
    for (const HttpRequest &r : requests) {
        if (r.method == method)
            return &r;
    }
    return nullptr;
}

using HostileValuesTest = ExchangeTest;

TEST_F(HostileValuesTest, PageValuesNeverLeaveTheirPlaceInTheRequest)
{
    HostedEditor editor(ui);
    startUp(editor, {{"documentRoot", "/r" + kHostile + "/"},
                     {"pathToContent", "c" + kHostile + ".htm"},
                     {"PathToSaveToServer", "s" + kHostile},
                     {"CookieName1", "c" + kHostile},
                     {"CookieValue1", kHostile},
                     {"URLName1", "u" + kHostile},
                     {"URLValue1", kHostile},
                     {"content", "<p>one</p>"}});
    ASSERT_TRUE(waitUntil([&] { return server.requestCount() == 1 && !state().httpBusy; }));
    editor.control.saveToServer();
    ASSERT_TRUE(waitUntil([&] { return server.requestCount() == 2 && !state().httpBusy; }));

    const std::vector<HttpRequest> requests = server.requests();
    const HttpRequest *get = requestTo(requests, "GET");
    const HttpRequest *post = requestTo(requests, "POST");
    ASSERT_TRUE(get && post);
    expectCleanHead(*get, {"Cache-Control", "Cookie", "Host", "User-Agent", "Connection"});
    expectCleanHead(*post, {"Cache-Control", "Cookie", "Host", "User-Agent", "Content-Type", "Content-length",
                            "Connection"});
    EXPECT_FALSE(holdsControlCharacter(post->body));
    EXPECT_EQ(get->path, "/r" + kHostileInPath + "/c" + kHostileInPath + ".htm");
    EXPECT_EQ(post->path, "/r" + kHostileInPath + "/s" + kHostileInPath);
    // Escaped, not dropped: the server reads back what the page set.
    for (const HttpRequest *r : {get, post}) {
        EXPECT_EQ(loopback::urlDecode(r->query), "u" + kHostile + "=" + kHostile);
        EXPECT_EQ(loopback::urlDecode(r->header("Cookie")), "c" + kHostile + "=" + kHostile);
    }
    EXPECT_EQ(post->formValue("svContent"), "\r\n<p>one</p>\r\n");
    user.finish();
}

TEST_F(HostileValuesTest, AnIdentifierFromTheServerGoesBackEscaped)
{
    HostedEditor editor(ui);
    startUp(editor, {{"PathToSaveToServer", "/save"}, {"content", "<p>one</p>"}});
    // The reader makes each run of white space one blank; what is left must not add a variable or a line.
    server.replyNext(HttpReply::ok("<svContentID>7\r\nX-Injected: 1\x1b&a=b</svContentID>", "text/xml"));
    editor.control.saveToServer();
    ASSERT_TRUE(waitUntil([&] { return !store().text(Property::ContentID).empty() && !state().httpBusy; }));
    EXPECT_EQ(store().text(Property::ContentID), "7 X-Injected: 1\x1b&a=b");

    editor.control.saveToServer();
    ASSERT_TRUE(waitUntil([&] { return server.requestCount() == 2 && !state().httpBusy; }));
    const HttpRequest second = server.requests()[1];
    expectCleanHead(second,
                    {"Cache-Control", "Host", "User-Agent", "Content-Type", "Content-length", "Connection"});
    EXPECT_EQ(second.query, "svContentID=7%20X-Injected%3A%201%1B%26a%3Db");
    user.finish();
}

TEST_F(HostileValuesTest, AHostThatWouldBreakTheRequestIsNeverContactedAndTheNextRequestWorks)
{
    HostedEditor editor(ui);
    startUp(editor, {{"PathToSaveToServer", "/save"}, {"content", "<p>kept</p>"}, {"DebugMode", "1"}});
    const std::string domains[] = {"127.0.0.1\r\nX-Injected: 1",
                                   "127.0.0.1\n",
                                   std::string("127.0.0.1\0x", 11),
                                   "127.0.0.1 evil",
                                   "127.0.0.1/evil",
                                   ""};
    for (const std::string &domain : domains) {
        SCOPED_TRACE(domain);
        store().setText(Property::domain, domain);
        std::size_t logStart = logged().size();
        editor.control.saveToServer();
        ui.loop().doEvents();
        EXPECT_FALSE(state().httpBusy);
        EXPECT_NE(logged().find("Error in saveToServer\r\n 5\r\n", logStart), std::string::npos);
    }
    EXPECT_EQ(server.connectionCount(), 0u);

    store().setText(Property::domain, "127.0.0.1");
    ShownMessage shown;
    expectMessage(shown);
    editor.control.saveToServer();
    ASSERT_TRUE(waitUntil([&] { return !shown.caption.empty() && !state().httpBusy; }));
    ASSERT_EQ(server.savedContents().size(), 1u);
    EXPECT_EQ(server.savedContents()[0].content, "\r\n<p>kept</p>\r\n");
    user.finish();
}

// An editor without requests at start-up, whose help command and recent files the tests drive.
class HostileSettingsTest : public EditorTest {
protected:
    HostileSettingsTest()
    {
        editor.readParams({{"domain", "127.0.0.1"}, {"port", "80"}, {"DebugMode", "1"}});
        editor.site.show();
        ui.loop().doEvents();
    }
    std::string recent(int n)
    {
        return getSetting(ui.state<HostFolders>(), "Scriven2", store().text(Property::domain),
                          "recentFiles" + std::to_string(n), "");
    }
    // Every file and folder under the test's folder, by its path below it.
    std::vector<std::string> everything()
    {
        std::vector<std::string> all;
        for (const auto &entry : std::filesystem::recursive_directory_iterator(temp.path()))
            all.push_back(std::filesystem::relative(entry.path(), temp.path()).string());
        std::sort(all.begin(), all.end());
        return all;
    }
    HostedEditor editor{ui};
};

TEST_F(HostileSettingsTest, ADomainIsOnlyANameInsideTheStore)
{
    const std::string file = temp / "doc.htm";
    const std::string other = temp / "other.htm";
    writeFileBytes(other, "<p>other</p>");
    const std::string domains[] = {"../../etc", "/etc/passwd", std::string(10'000, 'd'),
                                   "x]\r\n[other]\r\nrecentFiles1=/etc/shadow"};
    for (const std::string &domain : domains) {
        SCOPED_TRACE(domain.substr(0, 40));
        store().setText(Property::domain, domain);
        editor.control.DHTMLSafe1.setDocumentHTML("<p>text</p>");
        ui.loop().doEvents();
        editor.control.saveToLocalFile(file);
        EXPECT_EQ(recent(1), file);
        // The stored entry opens its file again.
        editor.control.readAndOpenLocalFile(other);
        editor.control.openRecentFiles(2);
        EXPECT_EQ(state().currentLocalFile, file);
        EXPECT_EQ(recent(1), file);
        EXPECT_EQ(recent(2), other);
    }
    EXPECT_EQ(getSetting(ui.state<HostFolders>(), "Scriven2", "other", "recentFiles1", ""), "");
    // One settings file, in the store's folder; the debug log in its own.
    std::vector<std::string> files = everything();
    std::erase_if(files, [](const std::string &p) { return p.starts_with("state"); });
    EXPECT_EQ(files, (std::vector<std::string>{"config", "config/scriven2.ini", "doc.htm", "other.htm"}));
    EXPECT_EQ(logged().find("Error"), std::string::npos);
}

TEST_F(HostileSettingsTest, HelpHandsOnlyAWebAddressToTheOpenerAndAsOneArgument)
{
    // A stand-in opener that writes each argument it got on a line of its own.
    TempFolder bin;
    const std::string out = bin / "args";
    writeFileBytes(bin / "xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + out + "'\n");
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    ScopedEnvironment env;
    env.set("PATH", bin.path());

    const std::string metacharacters = "http://127.0.0.1/help?a=1&b=$(touch pwned);touch pwned|`touch pwned`";
    struct Case {
        std::string address;
        bool opened;
    } cases[] = {
        {"file:///etc/passwd", false},
        {"FILE:/etc/passwd", false},
        {"-http://127.0.0.1/", false},
        {"--help", false},
        {" http://127.0.0.1/", false},
        {"javascript:alert(1)", false},
        {"/usr/bin/xterm", false},
        {"xterm -e touch pwned", false},
        {"http://127.0.0.1/help\r\n--version", false},
        {"http://127.0.0.1/help\t-x", false},
        {metacharacters, true},
        {"HTTPS://127.0.0.1/help/index.htm", true},
    };
    std::string expected;
    for (const Case &k : cases) {
        SCOPED_TRACE(k.address);
        store().setText(Property::HelpContentsURL, k.address);
        std::size_t logStart = logged().size();
        editor.control.mcMenuBar1.menuItemSelected("contents");
        if (k.opened)
            expected += k.address + "\n";
        else
            EXPECT_NE(logged().find("help address not opened: ", logStart), std::string::npos);
    }
    // The openers run on their own, in any order: wait for both as long as a slow machine may need.
    auto sortedLines = [](const std::string &text) {
        std::vector<std::string> lines;
        for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
            lines.push_back(text.substr(at, end - at));
        std::sort(lines.begin(), lines.end());
        return lines;
    };
    std::string written;
    for (int i = 0; i < 3000 && sortedLines(written) != sortedLines(expected); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        written = readFileBytesIfPresent(out).value_or("");
    }
    EXPECT_EQ(sortedLines(written), sortedLines(expected));
    EXPECT_FALSE(std::filesystem::exists(bin / "pwned"));
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_EQ(logged().find("Error"), std::string::npos);
}

} // namespace
} // namespace scriven
