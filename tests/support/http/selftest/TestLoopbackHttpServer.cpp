/*
 * Drives the server over real loopback sockets and compares the bytes that come back, and what its
 * accessors recorded, with literal expectations. The fixture builds a small folder tree and starts
 * a fresh server on it, so counts and identifiers start anew in each of its tests. get and post
 * build the request text, roundTrip sends it on a new connection and reads to the close, and
 * bodyOf cuts the headers off. Where a reply is withheld, roundTrip runs in a std::async task, so
 * that the test thread can release the reply or stop the server meanwhile.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "support/http/LoopbackHttpServer.h"

using namespace scriven::loopback;
namespace fs = std::filesystem;

namespace {

// A plain blocking client: roundTrip sends a request and reads until the server closes (10 s at most per
// read).
struct Exchange {
    std::string reply;
    // True only when the last recv failed with ECONNRESET; an orderly close, a timeout or a failed
    // connect leaves it false.
    bool reset = false;
};

// Returns a connected socket that the caller must close, or -1.
int connectTo(int port)
{
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Bounds each recv on this socket: if the server neither sends nor closes, recv fails after 10
    // s and roundTrip returns what it has so far.
    timeval limit{10, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

Exchange roundTrip(int port, const std::string& request)
{
    Exchange result;
    int fd = connectTo(port);
    if (fd < 0)
        return result;
    ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    char buffer[65536];
    for (;;) {
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n > 0) {
            result.reply.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        // n is 0 after an orderly close and negative after an error. errno is read here because
        // the close below may overwrite it.
        result.reset = n < 0 && errno == ECONNRESET;
        break;
    }
    ::close(fd);
    return result;
}

// The target goes in unencoded and unnormalised, so a test can send "/../" or a query exactly as
// written.
std::string get(const std::string& target) { return "GET " + target + " HTTP/1.1\r\nHost: localhost\r\n\r\n"; }

// The body must already be encoded to suit the type. The header is spelled "Content-length", so
// the server has to find the length without regard to case.
std::string post(const std::string& target, const std::string& type, const std::string& body)
{
    return "POST " + target + " HTTP/1.1\r\nHost: localhost\r\nContent-Type: " + type +
           "\r\nContent-length: " + std::to_string(body.size()) + "\r\nConnection: Close\r\n\r\n" + body;
}

// The reply must contain the empty line that ends the headers; the 4 skips its "\r\n\r\n".
std::string bodyOf(const std::string& reply) { return reply.substr(reply.find("\r\n\r\n") + 4); }

struct ServerTest : ::testing::Test {
    ServerTest()
    {
        // Process id and test name together keep parallel test processes and successive tests out
        // of each other's folders.
        root = fs::temp_directory_path() / ("scriven-http-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root / "images");
        fs::create_directories(root / "docs");
        write("index.html", "<html><body>home</body></html>");
        write("docs/about.htm", "about");
        // The explicit length 10 keeps the NUL bytes, at which a plain literal would end. The file
        // is 14 bytes long and its header says 2 by 3, low byte first, which the image list test
        // relies on.
        write("images/dot.gif", std::string("GIF89a\x02\x00\x03\x00", 10) + "data");
        server = std::make_unique<LoopbackHttpServer>(root);
    }
    ~ServerTest() override
    {
        // The server goes first, so that no connection is still being served from the folder when
        // it is removed.
        server.reset();
        fs::remove_all(root);
    }

    // The folder must exist already, since ofstream creates no directories. The temporary stream
    // closes at the end of the statement, so the file is complete on return.
    void write(const std::string& name, const std::string& bytes)
    {
        std::ofstream(root / name, std::ios::binary) << bytes;
    }

    fs::path root;
    std::unique_ptr<LoopbackHttpServer> server;
};

} // namespace

TEST_F(ServerTest, ServesFilesAndRecordsEveryRequestByteForByte)
{
    Exchange home = roundTrip(server->port(), get("/"));
    EXPECT_EQ(home.reply, "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 30\r\nConnection: close\r\n\r\n"
                          "<html><body>home</body></html>");
    EXPECT_EQ(bodyOf(roundTrip(server->port(), get("/docs/about.htm?x=1")).reply), "about");

    // The last two climb above the root, one with plain dots and one with %2E for each dot; both
    // must look like a missing file.
    for (std::string target : {"/missing.htm", "/../escape.htm", "/docs/%2E%2E/%2E%2E/etc/passwd"}) {
        SCOPED_TRACE(target);
        EXPECT_TRUE(roundTrip(server->port(), get(target)).reply.starts_with("HTTP/1.1 404 Not Found\r\n"));
    }

    // Home page, about.htm and three misses make five, so requests answered with 404 are recorded
    // too. roundTrip waits for each close, which fixes the order of the entries.
    ASSERT_TRUE(server->waitForRequests(5));
    std::vector<HttpRequest> seen = server->requests();
    EXPECT_EQ(seen[0].raw, get("/"));
    EXPECT_EQ(seen[1].path, "/docs/about.htm");
    EXPECT_EQ(seen[1].query, "x=1");
    EXPECT_EQ(seen[1].queryValue("x"), "1");
    EXPECT_EQ(seen[1].header("HOST"), "localhost");
    EXPECT_TRUE(seen[1].complete);
}

TEST_F(ServerTest, ScriptedRepliesGoOutExactlyAsShaped)
{
    struct Case {
        const char* what;
        HttpReply reply;
        std::string wire;
    };
    // Starts from a 30-byte body and drops the headers ok() has set, so the expected text holds
    // only the status line, the length and connection lines and what the change brings in.
    auto make = [](auto change) {
        HttpReply r = HttpReply::ok("abcdefghijklmnopqrstuvwxyz0123");
        r.headers.clear();
        change(r);
        return r;
    };
    // In the first case the chunk of 26 bytes is announced as hexadecimal 1a, and the 4 bytes left
    // of the 30 follow as a chunk of their own before the 0 chunk.
    std::vector<Case> cases = {
        {"chunked with a 1a chunk", make([](HttpReply& r) { r.chunkSizes = {26}; }),
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n"
         "1a\r\nabcdefghijklmnopqrstuvwxyz\r\n4\r\n0123\r\n0\r\n\r\n"},
        {"lower-case length", make([](HttpReply& r) { r.length = HttpReply::Length::LowerL; }),
         "HTTP/1.1 200 OK\r\nContent-length: 30\r\nConnection: close\r\n\r\nabcdefghijklmnopqrstuvwxyz0123"},
        {"HTTP/1.0 without a length", make([](HttpReply& r) {
             r.version = "HTTP/1.0";
             // Without a length the client can find the end of the body only by the close.
             r.length = HttpReply::Length::None;
             r.body = "to the end";
         }),
         "HTTP/1.0 200 OK\r\nConnection: close\r\n\r\nto the end"},
        {"100 blocks", make([](HttpReply& r) {
             r.continueBlocks = 2;
             r.body = "b";
         }),
         "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 1\r\n"
         "Connection: close\r\n\r\nb"},
        {"100 block without its empty line", make([](HttpReply& r) {
             r.continueBlocks = 1;
             // The 100 line then runs straight into the real status line, so both sit in one
             // header block.
             r.continueEmptyLine = false;
             r.body = "";
         }),
         "HTTP/1.1 100 Continue\r\nHTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"},
        {"a status line that is not HTTP", make([](HttpReply& r) {
             // Takes the place of version, status and reason together; the header lines still
             // follow it.
             r.statusLine = "ICY 200 OK";
             r.body = "";
         }),
         "ICY 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"},
        {"302", HttpReply::withStatus(302, "Found"),
         "HTTP/1.1 302 Found\r\nContent-Type: text/html\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"},
        {"500", HttpReply::withStatus(500, "Internal Server Error", "oops"),
         "HTTP/1.1 500 Internal Server Error\r\nContent-Type: text/html\r\nContent-Length: 4\r\nConnection: close"
         "\r\n\r\noops"},
        {"raw bytes", HttpReply::rawBytes("no http at all"), "no http at all"},
        {"slowly, in pieces", make([](HttpReply& r) {
             r.delayMs = 50;
             // The 68 bytes go out as nine pieces of 7 and one of 5. The sixth piece holds both
             // the end of the headers and the start of the body. The pauses change the timing, not
             // the bytes.
             r.pieceSize = 7;
             r.pieceDelayMs = 5;
             r.length = HttpReply::Length::None;
         }),
         "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nabcdefghijklmnopqrstuvwxyz0123"},
        {"close without a reply", HttpReply::closeWithoutReply(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // For another ending the bytes received need not match wireBytes(), so such a case is
        // checked over the socket only.
        if (c.reply.ending == HttpReply::Ending::Close) {
            EXPECT_EQ(c.reply.wireBytes(), c.wire);
        }
        // The one request below uses up this queued reply, so no case leaks into the next.
        server->replyNext(c.reply);
        EXPECT_EQ(roundTrip(server->port(), get("/index.html")).reply, c.wire);
    }
}

TEST_F(ServerTest, NextRepliesComeFirstThenPathRepliesThenTheFiles)
{
    // Set before the queued reply and still answered after it: precedence depends on the kind of
    // script, not on the order of these calls.
    server->replyFor("/index.html", HttpReply::withStatus(404, "Not Found", "scripted"));
    server->replyNext(HttpReply::ok("once"));
    EXPECT_EQ(bodyOf(roundTrip(server->port(), get("/index.html")).reply), "once");
    // The query does not keep the path from matching, and a path reply stays in force after use,
    // as the next line shows, while a queued one is gone after one request.
    EXPECT_EQ(bodyOf(roundTrip(server->port(), get("/index.html?q")).reply), "scripted");
    EXPECT_EQ(bodyOf(roundTrip(server->port(), get("/index.html")).reply), "scripted");
    EXPECT_EQ(bodyOf(roundTrip(server->port(), get("/docs/about.htm")).reply), "about");
    server->clearReplies();
    EXPECT_EQ(bodyOf(roundTrip(server->port(), get("/index.html")).reply), "<html><body>home</body></html>");
}

TEST_F(ServerTest, AResetEndsTheConnectionAbortively)
{
    HttpReply reply = HttpReply::ok("x");
    reply.ending = HttpReply::Ending::Reset;
    server->replyNext(reply);
    Exchange result = roundTrip(server->port(), get("/"));
    // Only the flag is checked, because a reset may discard data the client has not read yet, so
    // whether "x" arrives depends on timing.
    EXPECT_TRUE(result.reset);
}

TEST_F(ServerTest, StoppingUnblocksAConnectionThatIsNeverAnswered)
{
    server->replyNext(HttpReply::never());
    // The task borrows the fixture's server. The future's destructor waits for the task, so it
    // ends before the fixture is torn down even if an assertion leaves the test early.
    auto pending = std::async(std::launch::async, [&] { return roundTrip(server->port(), get("/")); });
    // Makes sure that the connection is already waiting; otherwise stop() could run before the
    // request arrived and the test would prove nothing.
    ASSERT_TRUE(server->waitForRequests(1));
    server->stop();
    ASSERT_EQ(pending.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(pending.get().reply, "");
    server->stop(); // twice is harmless
}

TEST_F(ServerTest, AHeldReplyGoesOutOnlyWhenReleasedAndStoppingUnblocksIt)
{
    HttpReply late = HttpReply::ok("late");
    late.held = true;
    server->replyNext(late);
    auto first = std::async(std::launch::async, [&] { return roundTrip(server->port(), get("/")); });
    ASSERT_TRUE(server->waitForRequests(1));
    // The request has arrived but nothing is released, so this short wait has to run out.
    EXPECT_FALSE(server->waitForReleasedSent(1, 50));
    server->releaseHeld();
    ASSERT_TRUE(server->waitForReleasedSent(1));
    EXPECT_EQ(bodyOf(first.get().reply), "late");

    server->replyNext(late);
    auto second = std::async(std::launch::async, [&] { return roundTrip(server->port(), get("/")); });
    // The count is cumulative, so the second request is awaited as 2. The earlier releaseHeld()
    // does not cover this reply, whose request came later.
    ASSERT_TRUE(server->waitForRequests(2));
    server->stop();
    ASSERT_EQ(second.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(second.get().reply, "");
}

TEST_F(ServerTest, ARequestCutShortIsRecordedAsIncomplete)
{
    int fd = connectTo(server->port());
    // Announces 100 body bytes but sends the 10 of "svContent=", so the close cuts the body short.
    std::string partial = "POST /save HTTP/1.1\r\nContent-Length: 100\r\n\r\nsvContent=";
    ::send(fd, partial.data(), partial.size(), MSG_NOSIGNAL);
    ::close(fd);
    // A request cut short still counts as received here.
    ASSERT_TRUE(server->waitForRequests(1));
    EXPECT_EQ(server->requests()[0].raw, partial);
    EXPECT_FALSE(server->requests()[0].complete);
    // Path and field name would fit a save, but an incomplete request must not store anything.
    EXPECT_TRUE(server->savedContents().empty());
    EXPECT_EQ(server->connectionCount(), 1u);
}

TEST_F(ServerTest, SaveStoresTheDecodedContentAndAnswersItsIdentifier)
{
    const std::string form = "application/x-www-form-urlencoded";
    // %26 must decode to an "&" inside the value instead of splitting the field, and %E9 must stay
    // the single byte E9, not become UTF-8.
    EXPECT_EQ(bodyOf(roundTrip(server->port(), post("/save", form, "svContent=a%20b%26c%E9")).reply),
              "<svContentID>1</svContentID>");
    // A known identifier in the query overwrites that entry and is answered again.
    EXPECT_EQ(bodyOf(roundTrip(server->port(), post("/save?svContentID=1", form, "svContent=again")).reply),
              "<svContentID>1</svContentID>");
    // The unknown 9 is not adopted: the content becomes a new entry with the next number, 2. Empty
    // content is stored as well.
    EXPECT_EQ(bodyOf(roundTrip(server->port(), post("/save?svContentID=9", form, "svContent=")).reply),
              "<svContentID>2</svContentID>");
    std::vector<SavedContent> saved = server->savedContents();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0].content, "again");
    EXPECT_EQ(saved[1].content, "");
    ASSERT_TRUE(server->waitForRequests(1));
    // The request log keeps the first body, although the saved entry now reads "again".
    EXPECT_EQ(server->requests()[0].formValue("svContent"), "a b&c\xE9");
}

TEST_F(ServerTest, UploadStoresTheFileAndTheListAndDeleteFollow)
{
    const std::string boundary = "-----------------------------AbCdEfGhIj0123456789";
    // The data ends in a line break, two dashes, a NUL and FF, which resembles the start of a
    // delimiter, so the parser must match the whole boundary and count bytes. The total is 10 + 6
    // = 16. The header says 64 by 32, unlike the fields below.
    std::string picture = std::string("GIF89a\x40\x00\x20\x00", 10) + std::string("\r\n--\0\xff", 6);
    auto text = [&](const std::string& name, const std::string& value) {
        return "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
    };
    // The numbers carry a leading blank, which the list further down must not show. The file part
    // is written out by hand because it needs a file name and a type.
    std::string body = text("svImageName", "My Logo/../x") + text("svImageSize", " 16") +
                       text("svImageWidth", " 640") + text("svImageHeight", " 480") + "--" + boundary +
                       "\r\nContent-Disposition: form-data; name=\"svImageFile\"; filename=\"C:\\pics\\logo.GIF\"\r\n"
                       "Content-Type: image/GIF\r\n\r\n" + picture + "\r\n--" + boundary + "--";
    Exchange upload = roundTrip(server->port(), post("/images/upload", "multipart/form-data; boundary=" + boundary, body));
    ASSERT_TRUE(upload.reply.starts_with("HTTP/1.1 200 OK\r\n")) << upload.reply;

    std::vector<UploadedImage> uploads = server->uploads();
    ASSERT_EQ(uploads.size(), 1u);
    // The stem comes from svImageName, with blank and slashes turned into "_", and the extension
    // from the uploaded file's name.
    EXPECT_EQ(uploads[0].storedAs, "My_Logo_.._x.GIF") << "the client's name cannot leave the folder";
    // Four text fields and the file, in the order sent, which makes index 4 the file.
    ASSERT_EQ(uploads[0].parts.size(), 5u);
    EXPECT_EQ(uploads[0].parts[4].fileName, "C:\\pics\\logo.GIF");
    EXPECT_EQ(uploads[0].parts[4].contentType, "image/GIF");
    EXPECT_EQ(uploads[0].parts[4].bytes, picture);
    std::ifstream stored(root / "images" / uploads[0].storedAs, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(stored), {}), picture);

    std::string list = bodyOf(roundTrip(server->port(), get("/images/list")).reply);
    EXPECT_EQ(list, server->imageListXml());
    // The uploaded picture is listed with the 640 by 480 of its form fields, not the 64 by 32 in
    // its header, whereas dot.gif, which had no form, gets 2 by 3 from its own bytes.
    EXPECT_EQ(list,
              "<?xml version=\"1.0\"?>\n<svImageList>\n"
              "  <svImage><svImageName>My_Logo_.._x</svImageName><svImageSize>16</svImageSize>"
              "<svImageWidth>640</svImageWidth><svImageHeight>480</svImageHeight>"
              "<svImagePath>images/My_Logo_.._x.GIF</svImagePath></svImage>\n"
              "  <svImage><svImageName>dot</svImageName><svImageSize>14</svImageSize>"
              "<svImageWidth>2</svImageWidth><svImageHeight>3</svImageHeight>"
              "<svImagePath>images/dot.gif</svImagePath></svImage>\n</svImageList>\n");

    const std::string form = "application/x-www-form-urlencoded";
    EXPECT_TRUE(roundTrip(server->port(), post("/images/delete", form, "svImageName=dot&svImagePath=images%2Fdot.gif"))
                    .reply.starts_with("HTTP/1.1 200 OK\r\n"));
    EXPECT_FALSE(fs::exists(root / "images" / "dot.gif"));
    // The picture is already gone, so a repeated delete finds nothing.
    EXPECT_TRUE(roundTrip(server->port(), post("/images/delete", form, "svImagePath=images%2Fdot.gif"))
                    .reply.starts_with("HTTP/1.1 404"));
    // Decodes to ../index.html, which exists but lies outside the images folder, so it must be
    // refused and left in place.
    EXPECT_TRUE(roundTrip(server->port(), post("/images/delete", form, "svImagePath=..%2Findex.html"))
                    .reply.starts_with("HTTP/1.1 404"));
    EXPECT_TRUE(fs::exists(root / "index.html"));
    // The two refused deletes leave no entry.
    EXPECT_EQ(server->deletedImages(), std::vector<std::string>{"dot.gif"});

    // "junk" does not contain the announced boundary, so no parts come out of it.
    EXPECT_TRUE(roundTrip(server->port(), post("/images/upload", "multipart/form-data; boundary=x", "junk"))
                    .reply.starts_with("HTTP/1.1 400"));
}

TEST_F(ServerTest, LinkListsAreBuiltFromTheFolderAndTheMailList)
{
    // Written after the server has started, so the list must be read on request. The line without
    // a tab is skipped, and the "&" has to come out escaped.
    write("emails.txt", "Sales\tsales@example.com\nbroken line\nA & B\tab@example.com\n");
    EXPECT_EQ(bodyOf(roundTrip(server->port(), get("/links/list")).reply),
              "<?xml version=\"1.0\"?>\n<svLinkList>\n"
              "  <svLink><svLinkName>about</svLinkName><svLinkAddress>/docs/about.htm</svLinkAddress></svLink>\n"
              "  <svLink><svLinkName>index</svLinkName><svLinkAddress>/index.html</svLinkAddress></svLink>\n"
              "</svLinkList>\n");
    EXPECT_EQ(bodyOf(roundTrip(server->port(), get("/links/email")).reply),
              "<?xml version=\"1.0\"?>\n<svEmailLinkList>\n"
              "  <svEmailLink><svEmailName>Sales</svEmailName><svEmailAddress>sales@example.com</svEmailAddress>"
              "</svEmailLink>\n"
              "  <svEmailLink><svEmailName>A &amp; B</svEmailName><svEmailAddress>ab@example.com</svEmailAddress>"
              "</svEmailLink>\n</svEmailLinkList>\n");
    // From here on the given list replaces the file's entries.
    server->setEmailLinks({{"Only", "only@example.com"}});
    EXPECT_NE(server->emailLinkListXml().find("<svEmailName>Only</svEmailName>"), std::string::npos);
}

TEST(MultipartParsing, RejectsABodyWithoutItsBoundary)
{
    EXPECT_TRUE(parseMultipart("--b\r\nno end", "b").empty());
    EXPECT_TRUE(parseMultipart("anything", "").empty());
    // %2F and "+" are decoded, while %zz has no hex digits and %4 is too short, so both stay as
    // they are.
    EXPECT_EQ(urlDecode("a%2Fb+c%zz%4"), "a/b c%zz%4");
}

TEST_F(ServerTest, TheProgramPrintsItsPortServesTheFolderAndStopsOnTerm)
{
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    // Built before the fork: the fixture's server already runs threads, so the child should not
    // allocate memory before execl.
    std::string rootArg = root.string();
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::dup2(out[1], 1);
        ::close(out[0]);
        ::execl(LOOPBACK_SERVER_PROGRAM, LOOPBACK_SERVER_PROGRAM, "--root", rootArg.c_str(), nullptr);
        ::_exit(127);
    }
    ::close(out[1]);
    // The parent has closed its own write end, so if the child dies without printing, read reports
    // the end instead of blocking and the port below becomes 0.
    std::string printed;
    char c = 0;
    while (::read(out[0], &c, 1) == 1 && c != '\n')
        printed += c;
    ::close(out[0]);
    int port = std::atoi(printed.c_str());
    ASSERT_GT(port, 0) << printed;

    EXPECT_EQ(bodyOf(roundTrip(port, get("/docs/about.htm")).reply), "about");

    ::kill(child, SIGTERM);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The program takes SIGTERM through sigwait and returns from main, so it must count as exited
    // with 0, not as killed by a signal.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}
