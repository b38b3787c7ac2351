#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/HttpReplyParser.h"
#include "platform/runtime/CodePage.h"

using namespace scriven;

namespace {

const std::string kVersion =
    "The response returned by the server used a version of HTTP unsupported by the HTTP control.  The version was ";

// One reply: the bytes as they arrive, and the one outcome they end in. `number` 0 is `complete`.
struct ReplyCase {
    const char* name;
    std::string bytes;
    int number;
    std::string description;
    std::string text;
};

const std::string kCutShort = "HTTP Error: the reply was cut short (HTTP/1.1 200 OK)";

std::string chunked(const std::string& body) { return "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + body; }

std::vector<ReplyCase> replyCases()
{
    const std::string big(40'000, 'b');
    return {
        {"100 block, then the reply", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nServer: t\r\n\r\nhello", 0, "",
         "hello"},
        {"two 100 blocks with headers", "HTTP/1.1 100 Continue\r\nX: 1\r\n\r\nHTTP/1.1 100 Go\r\n\r\nHTTP/1.1 200 OK\r\n\r\nok",
         0, "", "ok"},
        {"HTTP/1.0 without length runs to the close", "HTTP/1.0 200 OK\r\nServer: t\r\n\r\nall of\r\nthis\r\n", 0, "",
         "all of\r\nthis\r\n"},
        {"Content-length cuts the body", "HTTP/1.1 200 OK\r\nContent-length: 5\r\n\r\n0123456789", 0, "", "01234"},
        {"Content-Length is not that header", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n0123456789", 0, "",
         "0123456789"},
        {"nor is a length in capitals, however far from the body",
         "HTTP/1.1 200 OK\r\nCONTENT-LENGTH: 99999999\r\n\r\n\xE9t\xE9", 0, "", "\u00e9t\u00e9"},
        {"length beyond the reply is cut short", "HTTP/1.1 200 OK\r\nContent-length: 50\r\n\r\nshort", 2, kCutShort,
         "HTTP/1.1 200 OK\r\nContent-length: 50\r\n\r\nshort"},
        {"head ended by the close before its length", "HTTP/1.1 200 OK\r\nContent-length: 5\r\n", 2, kCutShort,
         "HTTP/1.1 200 OK\r\nContent-length: 5\r\n"},
        {"a cut-short reply after a 100 block", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-length: 9\r\n\r\n\xE9t\xE9",
         2, kCutShort, "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-length: 9\r\n\r\n\u00e9t\u00e9"},
        {"length with blanks", "HTTP/1.1 200 OK\r\nContent-length:   3  \r\n\r\nabcdef", 0, "", "abc"},
        {"length 0 means none", "HTTP/1.1 200 OK\r\nContent-length: 0\r\n\r\nabc", 0, "", "abc"},
        {"negative length is ignored", "HTTP/1.1 200 OK\r\nContent-length: -5\r\n\r\nabcdef", 0, "", "abcdef"},
        {"length that is no number is ignored", "HTTP/1.1 200 OK\r\nContent-length: 5x\r\n\r\nabcdef", 0, "",
         "abcdef"},
        {"huge length", "HTTP/1.1 200 OK\r\nContent-length: 99999999999999999999999999\r\n\r\nabc", 0, "", "abc"},
        {"length over 32767", "HTTP/1.1 200 OK\r\nContent-length: 40000\r\n\r\n" + big + "tail", 0, "", big},
        {"404 names the path", "HTTP/1.1 404 Not Found\r\nContent-Type: text/html\r\n\r\n<h1>gone</h1>", 2,
         "HTTP Error: /a.htm was not found.", "<h1>gone</h1>"},
        {"302 is not followed", "HTTP/1.1 302 Found\r\nLocation: /b.htm\r\n\r\nmoved", 2, "HTTP Error: HTTP/1.1 302 Found",
         "moved"},
        {"500 with a length", "HTTP/1.0 500 Internal Server Error\r\nContent-length: 4\r\n\r\noops!", 2,
         "HTTP Error: HTTP/1.0 500 Internal Server Error", "oops"},
        {"204 is no success either", "HTTP/1.1 204 No Content\r\n\r\n", 2, "HTTP Error: HTTP/1.1 204 No Content", ""},
        {"chunk of size 1a", chunked("1a\r\nabcdefghijklmnopqrstuvwxyz\r\n0\r\n\r\n"), 0, "",
         "abcdefghijklmnopqrstuvwxyz"},
        {"chunks with an extension", chunked("5;n=v\r\nhello\r\n6\r\n world\r\n0\r\n\r\n"), 0, "", "hello world"},
        {"chunk sizes count bytes", chunked("3\r\n\xE9\xE9\xE9\r\n0\r\n\r\n"), 0, "", "\u00e9\u00e9\u00e9"},
        {"trailer after the closing chunk", chunked("3\r\nabc\r\n0\r\nETag: abc\r\nExpires: 0\r\n\r\n"), 0, "", "abc"},
        {"chunk larger than the rest is cut short", chunked("ff\r\nabc"), 2, kCutShort, chunked("ff\r\nabc")},
        {"close after a chunk is no closing chunk", chunked("3\r\nabc\r\n"), 2, kCutShort, chunked("3\r\nabc\r\n")},
        {"close before the line end of a chunk", chunked("3\r\nabc"), 2, kCutShort, chunked("3\r\nabc")},
        {"closing chunk without its line end", chunked("3\r\nabc\r\n0"), 0, "", "abc"},
        {"size line without its line end", chunked("5\r\nhello\r\n3"), 2, kCutShort, chunked("5\r\nhello\r\n3")},
        {"a chunked reply cut short shows the bytes around its chunks",
         chunked("2;x=1\r\n\xE9\xFC\r\n3\r\nabcXY2\r\n\x80"), 2, kCutShort,
         chunked("2;x=1\r\n\u00e9\u00fc\r\n3\r\nabcXY2\r\n\u20ac")},
        {"size line without digits ends the body", chunked("3\r\nabc\r\nzz\r\ndef\r\n"), 0, "", "abc"},
        {"chunked body over 32767", chunked("9c40\r\n" + big + "\r\n0\r\n\r\n"), 0, "", big},
        {"chunked header trimmed", "HTTP/1.1 200 OK\r\n  Transfer-Encoding: chunked \r\n\r\n2\r\nab\r\n0\r\n\r\n", 0,
         "", "ab"},
        {"other spellings of chunked run to the close",
         "HTTP/1.1 200 OK\r\ntransfer-encoding: chunked\r\n\r\n2\r\nab\r\n0\r\n\r\n", 0, "", "2\r\nab\r\n0\r\n\r\n"},
        {"the length wins over chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nContent-length: 3\r\n\r\n2\r\nab",
         0, "", "2\r\n"},
        {"status line that is not HTTP", "ICY 200 OK\r\n\r\nmusic", 1, kVersion + "ICY", "ICY 200 OK\r\n\r\nmusic"},
        {"HTTP/2 is unsupported", "HTTP/2 200\r\n\r\n", 1, kVersion + "HTTP/2", "HTTP/2 200\r\n\r\n"},
        {"the version is compared exactly", "http/1.1 200 OK\r\n\r\nx", 1, kVersion + "http/1.1",
         "http/1.1 200 OK\r\n\r\nx"},
        {"not HTTP after a 100 block keeps the whole reply", "HTTP/1.1 100 Continue\r\n\r\nFOO\r\n\r\nx", 1,
         kVersion + "FOO", "HTTP/1.1 100 Continue\r\n\r\nFOO\r\n\r\nx"},
        {"empty reply", "", 1, kVersion, ""},
        {"nothing after a 100 block", "HTTP/1.1 100 Continue\r\n\r\n", 1, kVersion, "HTTP/1.1 100 Continue\r\n\r\n"},
        {"one-word status line", "HTTP/1.1\r\n\r\nbody", 2, "HTTP Error: HTTP/1.1", "body"},
        {"one word and nothing more", "HTTP/1.1", 2, "HTTP Error: HTTP/1.1", ""},
        {"two blanks leave no code", "HTTP/1.1  200 OK\r\n\r\nx", 2, "HTTP Error: HTTP/1.1  200 OK", "x"},
        {"200 without a reason", "HTTP/1.1 200\r\n\r\nok", 0, "", "ok"},
        {"100 block that never ends", "HTTP/1.1 100 Continue\r\nX: 1", 2, "HTTP Error: HTTP/1.1 100 Continue", ""},
        {"100 block without its empty line swallows the next head",
         "HTTP/1.1 100 Continue\r\nHTTP/1.1 200 OK\r\nContent-length: 2\r\n\r\nhi", 1, kVersion + "hi",
         "HTTP/1.1 100 Continue\r\nHTTP/1.1 200 OK\r\nContent-length: 2\r\n\r\nhi"},
        {"headers without an empty line", "HTTP/1.1 200 OK\r\nServer: t", 2, kCutShort, "HTTP/1.1 200 OK\r\nServer: t"},
        {"head ended by the close", "HTTP/1.1 200 OK\r\nServer: t\r\n", 2, kCutShort,
         "HTTP/1.1 200 OK\r\nServer: t\r\n"},
        {"status line alone", "HTTP/1.1 200 OK", 2, kCutShort, "HTTP/1.1 200 OK"},
        {"404 without an empty line", "HTTP/1.1 404 Not Found\r\nServer: t\r\n", 2, "HTTP Error: /a.htm was not found.",
         ""},
        {"bare line feeds end no line", "HTTP/1.1 200 OK\nContent-length: 2\n\nabc", 2,
         "HTTP Error: the reply was cut short (HTTP/1.1 200 OK\nContent-length: 2\n\nabc)",
         "HTTP/1.1 200 OK\nContent-length: 2\n\nabc"},
        {"a carriage return alone is kept", "HTTP/1.1 200 OK\r\n\r\na\rb\r", 0, "", "a\rb\r"},
    };
}

HttpReplyOutcome parseInPieces(const std::string& bytes, const std::vector<std::size_t>& cuts)
{
    HttpReplyParser parser;
    std::size_t from = 0;
    for (std::size_t cut : cuts) {
        parser.feed(std::string_view(bytes).substr(from, cut - from));
        from = cut;
    }
    parser.feed(std::string_view(bytes).substr(from));
    return parser.finish("/a.htm");
}

void expectOutcome(const ReplyCase& c, const HttpReplyOutcome& outcome, const std::string& how)
{
    EXPECT_EQ(outcome.accepted, c.number == 0) << c.name << how;
    EXPECT_EQ(outcome.number, c.number) << c.name << how;
    EXPECT_EQ(outcome.description, c.description) << c.name << how;
    EXPECT_EQ(outcome.text, c.text) << c.name << how;
}

} // namespace

TEST(HttpReplyParser, EachReplyEndsInItsOneOutcome)
{
    for (const ReplyCase& c : replyCases())
        expectOutcome(c, parseInPieces(c.bytes, {}), " (whole)");
}

// However the bytes are cut into arrivals, the outcome stays the same: line ends, sizes and lengths may be
// split anywhere.
TEST(HttpReplyParser, ArrivalsMayBeCutAnywhere)
{
    for (const ReplyCase& c : replyCases()) {
        if (c.bytes.size() > 400)
            continue;
        std::vector<std::size_t> everyByte;
        for (std::size_t i = 1; i < c.bytes.size(); ++i) {
            expectOutcome(c, parseInPieces(c.bytes, {i}), " (cut at " + std::to_string(i) + ")");
            everyByte.push_back(i);
        }
        expectOutcome(c, parseInPieces(c.bytes, everyByte), " (byte by byte)");
    }
}

TEST(HttpReplyParser, BinaryBodyDecodesOnceAndRoundTrips)
{
    std::string body;
    for (int b = 0; b < 256; ++b)
        body += static_cast<char>(b);
    HttpReplyParser parser;
    parser.feed("HTTP/1.1 200 OK\r\nContent-length: 256\r\n\r\n");
    parser.feed(body);
    HttpReplyOutcome outcome = parser.finish("/p.gif");
    ASSERT_TRUE(outcome.accepted);
    EXPECT_EQ(outcome.text, fromAnsiBytes(body));
    EXPECT_EQ(toAnsiBytes(outcome.text, Unencodable::Drop), body);
}
