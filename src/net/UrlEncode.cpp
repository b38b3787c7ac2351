#include "net/UrlEncode.h"

#include <array>
#include <cstring>

#include "platform/runtime/CodePage.h"

namespace scriven {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

constexpr bool keptAsIs(unsigned b)
{
    return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '*' || b == '-' ||
           b == '.' || b == '_';
}

// Each byte's encoded form, padded to four bytes so that it is stored at once.
struct Encoded {
    char bytes[4];
    unsigned char length;
};

constexpr std::array<Encoded, 256> kEncoded = [] {
    std::array<Encoded, 256> table{};
    for (unsigned b = 0; b < 256; ++b) {
        if (keptAsIs(b)) {
            table[b] = {{static_cast<char>(b)}, 1};
            continue;
        }
        table[b] = {{'%', kHex[b >> 4], kHex[b & 0xF]}, 3};
    }
    return table;
}();

} // namespace

void appendPercentByte(std::string& out, unsigned char byte)
{
    out += '%';
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
}

std::string urlEncode(std::string_view text)
{
    // The code page's bytes first (a character it cannot hold is left out), then their length encoded,
    // then the encoded bytes written in place. A store writes four bytes, so the last one may reach three
    // past the end.
    std::string bytes = toAnsiBytes(text, Unencodable::Drop);
    std::size_t length = 0;
    for (char b : bytes)
        length += kEncoded[static_cast<unsigned char>(b)].length;
    std::string out(length + 3, '\0');
    char* at = out.data();
    for (char b : bytes) {
        const Encoded& e = kEncoded[static_cast<unsigned char>(b)];
        std::memcpy(at, e.bytes, sizeof e.bytes);
        at += e.length;
    }
    out.resize(length);
    return out;
}

} // namespace scriven
