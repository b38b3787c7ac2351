#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/ctlHttpRequest.h"
#include "platform/runtime/RuntimeError.h"
#include "support/ErrorNumber.h"
#include "support/RefusedPort.h"
#include "support/TempFolder.h"
#include "support/http/LoopbackHttpServer.h"

using namespace scriven;
using loopback::HttpReply;
using loopback::LoopbackHttpServer;

namespace {

constexpr Millis kLimit = 20'000;
const std::string kHost = "127.0.0.1";
const std::string kUserAgent = "User-Agent: Dorvan HTTP Control (2.1.273)\r\n";
const std::string kVersion =
    "The response returned by the server used a version of HTTP unsupported by the HTTP control.  The version was ";

// Every event of the control, in order, each with its arguments in one line.
struct EventLog {
    explicit EventLog(ctlHttpRequest& r)
    {
        r.started.connect([this] { events.push_back("started"); });
        r.canceled.connect([this] { events.push_back("canceled"); });
        r.error.connect([this](std::int16_t n, std::string d) { end("error " + std::to_string(n) + " " + d); });
        r.complete.connect([this](std::string body) {
            lastText = body;
            end("complete");
        });
        r.parseError.connect([this](std::int16_t n, std::string d, std::string raw) {
            lastText = raw;
            end("parseError " + std::to_string(n) + " " + d);
        });
        r.timeout.connect([this] { end("timeout"); });
    }

    void end(std::string event)
    {
        events.push_back(std::move(event));
        ++ends;
    }

    std::vector<std::string> events;
    int ends = 0;
    std::string lastText;
};

struct HttpRequestTest : ::testing::Test {
    explicit HttpRequestTest(ClockKind clock = ClockKind::Steady)
        : loop(clock), server(std::make_unique<LoopbackHttpServer>(root.path())),
          request(std::make_unique<ctlHttpRequest>(loop)), log(std::make_unique<EventLog>(*request))
    {
    }

    // Runs the loop until the exchange has ended (or the limit has passed).
    bool waitForEnds(int ends) { return loop.runModalFor([&] { return log->ends >= ends; }, kLimit); }

    std::string sentRequest(std::size_t index = 0)
    {
        EXPECT_TRUE(server->waitForRequests(index + 1));
        auto requests = server->requests();
        return requests.size() > index ? requests[index].raw : std::string();
    }

    std::string hostWithPort() const { return kHost + ":" + std::to_string(server->port()); }

    MessageLoop loop;
    TempFolder root;
    std::unique_ptr<LoopbackHttpServer> server;
    std::unique_ptr<ctlHttpRequest> request;
    std::unique_ptr<EventLog> log;
};

// The virtual clock jumps from one tick of the time-out timer to the next; the loopback connection gets a
// short real wait on each turn.
struct HttpTimeoutTest : HttpRequestTest {
    HttpTimeoutTest() : HttpRequestTest(ClockKind::Virtual) {}
};

} // namespace

TEST_F(HttpRequestTest, GetWithoutVariables)
{
    server->replyNext(HttpReply::ok("page"));
    request->http(0, kHost, "x y.htm", 0, server->port());
    ASSERT_TRUE(waitForEnds(1));
    EXPECT_EQ(sentRequest(), "GET /x%20y.htm HTTP/1.1\r\n"
                             "Cache-Control: no-cache\r\n"
                             "Host: 127.0.0.1\r\n" +
                                 kUserAgent + "Connection: Close\r\n\r\n");
    EXPECT_EQ(log->events, (std::vector<std::string>{"started", "complete"}));
    EXPECT_EQ(log->lastText, "page");
}

TEST_F(HttpRequestTest, GetWithCookiesAndUrlVariables)
{
    request->reset();
    request->addCookieVariable("session", "a b&c");
    request->addCookieVariable("", "skipped");
    request->addCookieVariable("lang", "\u00e9\u65e5");
    request->addUrlVariable("", "skipped");
    request->addUrlVariable("svContentID", "a b&c");
    request->addUrlVariable("empty", "");
    EXPECT_EQ(request->cookieVariables_count, 2);
    EXPECT_EQ(request->urlVariables_count, 2);
    request->http(0, kHost, "/content.asp", 0, server->port());
    ASSERT_TRUE(waitForEnds(1));
    EXPECT_EQ(sentRequest(), "GET /content.asp?svContentID=a%20b%26c&empty= HTTP/1.1\r\n"
                             "Cache-Control: no-cache\r\n"
                             "Cookie: session=a%20b%26c; lang=%E9\r\n"
                             "Host: 127.0.0.1\r\n" +
                                 kUserAgent + "Connection: Close\r\n\r\n");
}

TEST_F(HttpRequestTest, UrlVariablesWithEmptyNamesOnlyGiveNoQuery)
{
    request->addUrlVariable("", "a");
    request->addUrlVariable("", "b");
    request->http(0, kHost, "/p.htm", 0, server->port());
    ASSERT_TRUE(waitForEnds(1));
    std::string sent = sentRequest();
    EXPECT_EQ(sent.substr(0, sent.find("\r\n")), "GET /p.htm HTTP/1.1");
}

TEST_F(HttpRequestTest, UrlEncodedPostNamesTheHostWithItsPort)
{
    request->addUrlVariable("svContentID", "7");
    request->addFormVariable("svContent", 0, "<p>a b&c</p>");
    request->addFormVariable("note", 0, "");
    request->http(1, kHost, "/save.asp", 0, server->port());
    ASSERT_TRUE(waitForEnds(1));
    const std::string body = "svContent=%3Cp%3Ea%20b%26c%3C%2Fp%3E&note=";
    EXPECT_EQ(sentRequest(), "POST /save.asp?svContentID=7 HTTP/1.1\r\n"
                             "Cache-Control: no-cache\r\n"
                             "Host: " + hostWithPort() + "\r\n" + kUserAgent +
                                 "Content-Type: application/x-www-form-urlencoded\r\n"
                                 "Content-length: " + std::to_string(body.size()) + "\r\n"
                                 "Connection: Close\r\n\r\n" + body);
}

TEST_F(HttpRequestTest, MultipartPostWithATextAndAFilePart)
{
    std::string picture = "GIF89a";
    for (int b = 0; b < 256; ++b)
        picture += static_cast<char>(b);
    std::string path = root / "up load.GIF";
    std::ofstream(path, std::ios::binary) << picture;
    request->addCookieVariable("s", "1");
    request->addFormVariable("svImageName", 0, "a b&c");
    request->addFormVariable("svImage", 1, path);
    request->http(1, kHost, "/upload.asp", 0, server->port());
    ASSERT_TRUE(waitForEnds(1));

    std::string sent = sentRequest();
    const std::string marker = "boundary=";
    std::size_t at = sent.find(marker);
    ASSERT_NE(at, std::string::npos);
    std::string boundary = sent.substr(at + marker.size(), 49);
    std::string body = "--" + boundary + "\r\n"
                       "Content-Disposition: form-data; name=\"svImageName\"\r\n\r\n"
                       "a b&c\r\n"
                       "--" + boundary + "\r\n"
                       "Content-Disposition: form-data; name=\"svImage\"; filename=\"" + path + "\"\r\n"
                       "Content-Type: image/GIF\r\n\r\n" + picture + "\r\n"
                       "--" + boundary + "--";
    EXPECT_EQ(sent, "POST /upload.asp HTTP/1.1\r\n"
                    "Accept-Language: en-us\r\n"
                    "Content-Type: multipart/form-data; boundary=" + boundary + "\r\n" + kUserAgent +
                        "Host: " + hostWithPort() + "\r\n"
                        "Content-Length: " + std::to_string(body.size()) + "\r\n"
                        "Connection: Close\r\n"
                        "Cache-Control: no-cache\r\n"
                        "Cookie: s=1\r\n\r\n" + body);
    auto parts = loopback::parseMultipart(server->requests()[0].body, boundary);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[1].bytes, picture);
}

TEST_F(HttpRequestTest, ARequestThatCannotBeBuiltIsRefusedAndNothingIsSent)
{
    std::string empty = root / "empty.gif";
    std::ofstream(empty, std::ios::binary).flush();
    request->addFormVariable("svImage", 1, empty);
    EXPECT_EQ(errorNumberOf([&] { request->http(1, kHost, "/upload.asp", 5, server->port()); }),
              err::InputPastEndOfFile);
    request->reset();
    EXPECT_EQ(errorNumberOf([&] { request->http(0, "127.0.0.1\r\nX-Injected: 1", "/a", 5, server->port()); }),
              err::InvalidProcedureCall);
    EXPECT_EQ(errorNumberOf([&] { request->http(0, kHost, "/a", 5, 70000); }), err::InvalidProcedureCall);

    server->replyNext(HttpReply::ok("after"));
    request->http(0, kHost, "/after.htm", 0, server->port());
    ASSERT_TRUE(waitForEnds(1));
    EXPECT_EQ(log->events, (std::vector<std::string>{"started", "complete"}));
    EXPECT_EQ(server->connectionCount(), 1u);
    EXPECT_EQ(server->requests()[0].path, "/after.htm");
}

// Each reply ends its exchange with exactly one event. One instance carries them all, one after the other,
// so an event left over from one exchange would show up in the next.
TEST_F(HttpRequestTest, EveryReplyEndsInExactlyOneEvent)
{
    const std::string big(40'000, 'b');
    std::string alphabet = "abcdefghijklmnopqrstuvwxyz";
    auto with = [](HttpReply reply, const std::function<void(HttpReply&)>& change) {
        change(reply);
        return reply;
    };
    struct Case {
        const char* name;
        HttpReply reply;
        std::string event;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"100 block", with(HttpReply::ok("body"), [](HttpReply& r) { r.continueBlocks = 1; }), "complete", "body"},
        {"HTTP/1.0 without length",
         with(HttpReply::ok("all\r\nof it"), [](HttpReply& r) { r.version = "HTTP/1.0"; r.length = HttpReply::Length::None; }),
         "complete", "all\r\nof it"},
        {"Content-length", HttpReply::rawBytes("HTTP/1.1 200 OK\r\nContent-length: 5\r\n\r\n0123456789"), "complete",
         "01234"},
        {"Content-Length", HttpReply::rawBytes("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n0123456789"), "complete",
         "0123456789"},
        {"404", HttpReply::withStatus(404, "Not Found", "<h1>missing</h1>"),
         "parseError 2 HTTP Error: /a.htm was not found.", "<h1>missing</h1>"},
        {"302", HttpReply::withStatus(302, "Found", "moved"), "parseError 2 HTTP Error: HTTP/1.1 302 Found", "moved"},
        {"500", HttpReply::withStatus(500, "Internal Server Error", "oops"),
         "parseError 2 HTTP Error: HTTP/1.1 500 Internal Server Error", "oops"},
        {"chunk of size 1a", with(HttpReply::ok(alphabet), [](HttpReply& r) { r.chunkSizes = {26}; }), "complete",
         alphabet},
        {"chunked trailer",
         HttpReply::rawBytes("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\nETag: e1\r\n\r\n"),
         "complete", "abc"},
        {"not HTTP", with(HttpReply::ok("x"), [](HttpReply& r) { r.statusLine = "ICY 200 OK"; }),
         "parseError 1 " + kVersion + "ICY", with(HttpReply::ok("x"), [](HttpReply& r) { r.statusLine = "ICY 200 OK"; }).wireBytes()},
        {"empty reply", HttpReply::closeWithoutReply(), "parseError 1 " + kVersion, ""},
        {"one-word status line", HttpReply::rawBytes("HTTP/1.1\r\n\r\nbody"), "parseError 2 HTTP Error: HTTP/1.1", "body"},
        {"100 block that never ends", HttpReply::rawBytes("HTTP/1.1 100 Continue\r\nServer: t"),
         "parseError 2 HTTP Error: HTTP/1.1 100 Continue", ""},
        {"100 block without its empty line",
         with(HttpReply::ok("body"), [](HttpReply& r) { r.continueBlocks = 1; r.continueEmptyLine = false; }),
         "parseError 1 " + kVersion + "body",
         with(HttpReply::ok("body"), [](HttpReply& r) { r.continueBlocks = 1; r.continueEmptyLine = false; }).wireBytes()},
        {"body over 32,767 arriving with the close", HttpReply::ok(big), "complete", big},
        {"long Content-length in pieces",
         with(HttpReply::ok(big), [](HttpReply& r) { r.length = HttpReply::Length::LowerL; r.pieceSize = 4096; r.pieceDelayMs = 1; }),
         "complete", big},
        {"long chunked body", with(HttpReply::ok(big), [](HttpReply& r) { r.chunkSizes = {1000, 30000}; }), "complete",
         big},
    };
    int ends = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server->replyNext(c.reply);
        request->reset();
        log->events.clear();
        request->http(0, kHost, "a.htm", 0, server->port());
        ASSERT_TRUE(waitForEnds(++ends));
        EXPECT_EQ(log->events, (std::vector<std::string>{"started", c.event}));
        EXPECT_TRUE(log->lastText == c.text) << log->lastText.substr(0, 200);
    }
}

TEST_F(HttpRequestTest, RefusedConnectionIsAnErrorAndNothingElse)
{
    int deadPort = refusedPort();
    request->http(0, kHost, "/a.htm", 5, deadPort);
    ASSERT_TRUE(waitForEnds(1));
    EXPECT_EQ(log->events, (std::vector<std::string>{"error 10061 Connection is forcefully rejected"}));

    // The instance carries the next exchange as if nothing had happened.
    request->reset();
    server->replyNext(HttpReply::ok("b"));
    request->http(0, kHost, "/b.htm", 5, server->port());
    ASSERT_TRUE(waitForEnds(2));
    EXPECT_EQ(log->events.back(), "complete");
    EXPECT_EQ(log->ends, 2);
}

TEST_F(HttpRequestTest, TimeOutAfterOneSecondWithoutAnAnswer)
{
    server->replyNext(HttpReply::never());
    Millis start = loop.now();
    request->http(0, kHost, "/slow.htm", 1, server->port());
    ASSERT_TRUE(waitForEnds(1));
    EXPECT_GE(loop.now() - start, 1000);
    EXPECT_EQ(log->events.back(), "timeout");
    EXPECT_EQ(log->ends, 1);
}

TEST_F(HttpRequestTest, AnOwnerMayStartTheNextExchangeFromItsHandler)
{
    server->replyNext(HttpReply::withStatus(404, "Not Found"));
    server->replyNext(HttpReply::ok("second"));
    request->parseError.connect([&](std::int16_t, std::string, std::string) {
        request->reset();
        request->http(0, kHost, "/second.htm", 0, server->port());
    });
    request->http(0, kHost, "/first.htm", 0, server->port());
    ASSERT_TRUE(waitForEnds(2));
    EXPECT_EQ(log->events, (std::vector<std::string>{"started", "parseError 2 HTTP Error: /first.htm was not found.",
                                                     "started", "complete"}));
    EXPECT_EQ(log->lastText, "second");
}

TEST_F(HttpRequestTest, CancelEndsAnOpenExchangeOnly)
{
    request->Cancel();
    EXPECT_TRUE(log->events.empty());
    // Replies by path, not as the next reply: the server may read the cancelled connection after the
    // next one has arrived.
    server->replyFor("/slow.htm", HttpReply::never());
    request->http(0, kHost, "/slow.htm", 0, server->port());
    ASSERT_TRUE(loop.runModalFor([&] { return !log->events.empty(); }, kLimit));
    request->Cancel();
    request->Cancel();
    EXPECT_EQ(log->events, (std::vector<std::string>{"started", "canceled"}));

    request->reset();
    server->replyFor("/next.htm", HttpReply::ok("next"));
    request->http(0, kHost, "/next.htm", 0, server->port());
    ASSERT_TRUE(waitForEnds(1));
    EXPECT_EQ(log->events, (std::vector<std::string>{"started", "canceled", "started", "complete"}));
}

TEST_F(HttpTimeoutTest, TheLimitCountsWholeSecondsFromHttp)
{
    server->replyFor("/slow.htm", HttpReply::never());
    Millis start = loop.now();
    request->http(0, kHost, "/slow.htm", 3, server->port());
    ASSERT_TRUE(waitForEnds(1));
    EXPECT_EQ(loop.now() - start, 3000);
    EXPECT_EQ(log->events.back(), "timeout");
}

TEST_F(HttpTimeoutTest, ANewHttpDropsTheRunningExchangeAndRestartsTheCount)
{
    server->replyFor("/slow.htm", HttpReply::never());
    Millis start = loop.now();
    request->http(0, kHost, "/slow.htm", 2, server->port());
    loop.advance(1'500);
    request->http(0, kHost, "/slow.htm", 2, server->port());
    ASSERT_TRUE(waitForEnds(1));
    EXPECT_EQ(loop.now() - start, 3'500);
    EXPECT_EQ(log->events.back(), "timeout");
    EXPECT_EQ(std::count(log->events.begin(), log->events.end(), "timeout"), 1);
    EXPECT_EQ(log->ends, 1);
}

TEST_F(HttpTimeoutTest, NoLimitAtZeroAndBelow)
{
    server->replyFor("/slow.htm", HttpReply::never());
    loop.setVirtualIdleWait(2'000); // no timer runs, so only the connection can end the wait for started
    for (std::int16_t limit : {0, -1}) {
        SCOPED_TRACE(limit);
        log->events.clear();
        request->http(0, kHost, "/slow.htm", limit, server->port());
        ASSERT_TRUE(loop.runModalFor([&] { return !log->events.empty(); }, kLimit));
        loop.advance(100'000);
        request->Cancel();
        EXPECT_EQ(log->events, (std::vector<std::string>{"started", "canceled"}));
    }
}
