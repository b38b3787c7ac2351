// The reply parser on any bytes, cut into arrivals at places the input chooses: it never crashes or hangs,
// ends in one outcome that is the same however the bytes arrived, and that outcome is well-formed. The
// input's bytes also go out as the body of a well-formed reply whose status, 100 blocks and framing (a
// length, chunks, or the close) the first byte picks: the parser gives that body back whole.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "net/HttpReplyParser.h"
#include "platform/runtime/CodePage.h"

namespace {

using scriven::fuzz::check;

const std::string_view kVersion =
    "The response returned by the server used a version of HTTP unsupported by the HTTP control.  The version was ";

scriven::HttpReplyOutcome parse(std::string_view bytes, std::size_t piece)
{
    scriven::HttpReplyParser parser;
    while (!bytes.empty()) {
        std::size_t n = piece == 0 ? bytes.size() : std::min(piece, bytes.size());
        parser.feed(bytes.substr(0, n));
        bytes.remove_prefix(n);
    }
    return parser.finish("/p.htm");
}

bool same(const scriven::HttpReplyOutcome& a, const scriven::HttpReplyOutcome& b)
{
    return a.accepted == b.accepted && a.number == b.number && a.description == b.description && a.text == b.text;
}

void checkAnyBytes(std::string_view bytes, std::size_t piece)
{
    scriven::HttpReplyOutcome whole = parse(bytes, 0);
    check(same(whole, parse(bytes, piece)));

    std::string textBytes = scriven::toAnsiBytes(whole.text, scriven::Unencodable::Drop);
    check(textBytes.size() <= bytes.size());
    if (whole.accepted) {
        check(whole.number == 0 && whole.description.empty());
        return;
    }
    if (whole.number == 1) {
        check(whole.description.starts_with(kVersion));
        check(textBytes == bytes);
        return;
    }
    check(whole.number == 2 && whole.description.starts_with("HTTP Error: "));
}

std::string hex(std::size_t n)
{
    char digits[24];
    std::snprintf(digits, sizeof digits, "%zx", n);
    return digits;
}

// Bits 0-1 of `shape`: 0 to 3 blocks of 100 before the final status; bits 2-3: a length, chunks or the
// close; bits 4-5: the status line; bits 6-7: the chunk size, 1, 11, 21 or 31 bytes.
void checkFormedReply(std::uint8_t shape, std::string_view body, std::size_t piece)
{
    std::string reply;
    for (int i = 0; i < (shape & 3); ++i)
        reply += i % 2 ? "HTTP/1.0 100 Continue\r\n\r\n" : "HTTP/1.1 100 Continue\r\nX-Step: " + std::to_string(i) + "\r\n\r\n";
    static const char* const statusLines[] = {"HTTP/1.1 200 OK", "HTTP/1.1 404 Not Found", "HTTP/1.1 500 Server Error",
                                              "HTTP/1.0 200 OK"};
    const std::string statusLine = statusLines[(shape >> 4) & 3];
    reply += statusLine + "\r\nServer: fuzz\r\n";
    switch ((shape >> 2) & 3) {
    case 0:
        reply += "Content-length: " + std::to_string(body.size()) + "\r\n\r\n";
        reply += body;
        break;
    case 1: {
        reply += "Transfer-Encoding: chunked\r\n\r\n";
        std::size_t size = 1 + 10 * (shape >> 6);
        for (std::size_t at = 0; at < body.size(); at += size) {
            std::string_view chunk = body.substr(at, size);
            reply += hex(chunk.size()) + (at % 2 ? ";x=y" : "") + "\r\n";
            reply += chunk;
            reply += "\r\n";
        }
        reply += "0\r\nX-Trailer: t\r\n\r\n";
        break;
    }
    default:
        reply += "\r\n";
        reply += body;
        break;
    }

    scriven::HttpReplyOutcome outcome = parse(reply, 0);
    check(same(outcome, parse(reply, piece)));
    check(outcome.text == scriven::fromAnsiBytes(body));
    if (statusLine.ends_with("200 OK")) {
        check(outcome.accepted && outcome.number == 0 && outcome.description.empty());
        return;
    }
    check(!outcome.accepted && outcome.number == 2);
    if (statusLine.find("404") != std::string::npos)
        check(outcome.description == "HTTP Error: /p.htm was not found.");
    else
        check(outcome.description == "HTTP Error: " + statusLine);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::size_t piece = size > 0 ? data[0] % 17 : 0;
    checkAnyBytes(bytes, piece);
    if (size > 0)
        checkFormedReply(data[0], bytes.substr(1), size > 1 ? data[1] % 23 : 0);
    return 0;
}
