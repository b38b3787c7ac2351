#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProgramProcess.h"
#include "support/http/LoopbackHttpServer.h"

using namespace scriven::testing;
using scriven::loopback::HttpReply;
using scriven::loopback::LoopbackHttpServer;

namespace {

// The block of lines after the header line, up to the next line that is not part of it.
std::string blockAfter(const std::string& out, const std::string& header, std::size_t from = 0)
{
    // The newlines on both sides make the header match a whole line only. A header on the very
    // first line of the output is therefore not found.
    std::size_t at = out.find("\n" + header + "\n", from);
    // The placeholder text names the missing header, so a failed comparison shows which block was
    // absent.
    if (at == std::string::npos)
        return "(no block " + header + ")";
    // The 2 skips the newline before the header and the one after it, which puts start on the
    // block's first character.
    std::size_t start = at + header.size() + 2;
    std::size_t end = start;
    // A block line begins with the four characters "  | ", and the first line without them ends
    // the block. A header with no such line after it gives an empty string.
    while (out.compare(end, 4, "  | ") == 0)
        end = out.find('\n', end) + 1;
    return out.substr(start, end - start);
}

} // namespace

TEST(DemoTest, TheContentLoadsASentenceIsTypedFormattedAndLinkedAndTheNextSaveCarriesTheNewIdentifier)
{
    TempFolder folder;
    ProgramOutput o = runScriven({"demo", "--home", folder / "home"}, folder);
    ASSERT_EQ(o.exitCode, 0) << o.err << o.out;
    EXPECT_EQ(o.err, "");

    EXPECT_TRUE(o.hasLine("request GET /content.html answered \"HTTP/1.1 200 OK\", 401 bytes")) << o.out;
    EXPECT_TRUE(o.hasLine("request GET /styles.css answered \"HTTP/1.1 200 OK\", 261 bytes")) << o.out;
    std::string loaded = blockAfter(o.out, "body:");
    EXPECT_NE(loaded.find("  | <h1>Notes from the reading room</h1>\n"), std::string::npos) << loaded;

    // The typed sentence with its bold word, the picture the image dialog inserted after its preview arrived,
    // and the link the link dialog took from the server's list.
    std::size_t typed = o.out.find("body:", o.out.find("body:") + 1);
    ASSERT_NE(typed, std::string::npos) << o.out;
    std::string edited = blockAfter(o.out, "body:", typed - 1);
    EXPECT_NE(edited.find("  | <p><strong><img src=images/red-square.gif alt=\"A red square\" border=0 height=16 "
                          "width=16 vspace=0 hspace=0>New \n  |   </strong>this week: the <a "
                          "href=/pages/maps.html>map </a>collection \n  |   has its own catalogue.</p>\n"),
              std::string::npos)
        << edited;
    std::size_t list = o.out.find("\nrequest GET /images/list answered \"HTTP/1.1 200 OK\"");
    std::size_t preview = o.out.find("\nrequest GET /images/red-square.gif answered \"HTTP/1.1 200 OK\"", list);
    std::size_t links = o.out.find("\nrequest GET /links/list answered \"HTTP/1.1 200 OK\"", preview);
    EXPECT_NE(list, std::string::npos) << o.out;
    EXPECT_NE(preview, std::string::npos) << o.out;
    EXPECT_NE(links, std::string::npos) << o.out;
    EXPECT_LT(links, typed) << o.out;

    // The first save has no identifier yet; the server's answer gives it one, and the next save carries it.
    std::size_t firstSave = o.out.find("\nrequest POST /save\n");
    std::size_t answered = o.out.find("\nrequest POST /save answered \"HTTP/1.1 200 OK\"", firstSave);
    std::size_t identifier = o.out.find("\nContentID = Text \"1\"\n", answered);
    std::size_t secondSave = o.out.find("\nrequest POST /save?svContentID=1\n", identifier);
    EXPECT_NE(firstSave, std::string::npos) << o.out;
    EXPECT_NE(answered, std::string::npos) << o.out;
    EXPECT_NE(identifier, std::string::npos) << o.out;
    EXPECT_NE(secondSave, std::string::npos) << o.out;

    std::string body = blockAfter(o.out, "getBodyHTML() = Text:");
    EXPECT_NE(body.find("Ask for it at the desk."), std::string::npos) << body;
    EXPECT_EQ(blockAfter(o.out, "demo: the server holds content 1:"), body)
        << "the server's copy is the editor's body HTML";
    EXPECT_EQ(o.out.find("content 2"), std::string::npos) << "the second save replaced the first copy";
    EXPECT_TRUE(o.out.ends_with("demo: the server has stopped\n")) << o.out;
}

TEST(RequestLinesTest, EveryRequestIsPrintedWithItsOutcome)
{
    TempFolder folder;
    std::filesystem::create_directories(folder / "site");
    LoopbackHttpServer server(folder / "site");
    server.replyFor("/content.html", HttpReply::withStatus(404, "Not Found", "<html><body>gone</body></html>"));
    server.replyFor("/styles.css", HttpReply::closeWithoutReply());
    // The page can be written only once the server exists, because its port PARAM comes from
    // server.port().
    writeFile(folder / "page.html",
              "<object width=600 height=400><param name=domain value=127.0.0.1><param name=port value=" +
                  std::to_string(server.port()) +
                  "><param name=pathToContent value=/content.html><param name=PathToStyleSheet value=/styles.css>"
                  "</object>");
    writeFile(folder / "session.txt", "wait replies\n");
    ProgramOutput o = runScriven({folder / "page.html", "--session", folder / "session.txt", "--home",
                                  folder / "home"},
                                 folder);
    // A 404 and a dropped connection are outcomes to print; neither makes the program exit with a
    // failure.
    ASSERT_EQ(o.exitCode, 0) << o.err;
    EXPECT_TRUE(o.hasLine("request GET /content.html")) << o.out;
    EXPECT_TRUE(o.hasLine("request GET /styles.css")) << o.out;
    // The reply's body is 30 characters long, so the 120 bytes count more than the body.
    EXPECT_TRUE(o.hasLine("request GET /content.html answered \"HTTP/1.1 404 Not Found\", 120 bytes")) << o.out;
    EXPECT_TRUE(o.hasLine("request GET /styles.css closed by the server without a reply")) << o.out;
    // Two requests for two addresses mean that neither failed request was sent again.
    EXPECT_EQ(server.requestCount(), 2u);
}
