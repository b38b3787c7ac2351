// The reply parser on any bytes, cut into arrivals at places the input chooses: it never crashes or hangs,
// ends in one outcome that is the same however the bytes arrived, and that outcome is well-formed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "net/HttpReplyParser.h"
#include "platform/runtime/CodePage.h"

namespace {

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

void check(bool holds)
{
    if (!holds)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::size_t piece = size > 0 ? data[0] % 17 : 0;

    scriven::HttpReplyOutcome whole = parse(bytes, 0);
    scriven::HttpReplyOutcome cut = parse(bytes, piece);
    check(whole.accepted == cut.accepted && whole.number == cut.number && whole.description == cut.description &&
          whole.text == cut.text);

    std::string textBytes = scriven::toAnsiBytes(whole.text, scriven::Unencodable::Drop);
    check(textBytes.size() <= size);
    if (whole.accepted) {
        check(whole.number == 0 && whole.description.empty());
        return 0;
    }
    if (whole.number == 1) {
        check(whole.description.starts_with(kVersion));
        check(textBytes == bytes);
        return 0;
    }
    check(whole.number == 2 && whole.description.starts_with("HTTP Error: "));
    return 0;
}
