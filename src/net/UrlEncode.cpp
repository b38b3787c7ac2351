#include "net/UrlEncode.h"

#include <array>
#include <cstring>

#include "platform/runtime/CodePage.h"
#include "platform/runtime/Text.h"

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

// Calls `take` with each byte of the text in the code page; a character the code page cannot hold is
// left out.
template <typename Take>
void forEachByte(std::string_view text, Take take)
{
    for (std::size_t pos = 0; pos < text.size();) {
        unsigned char b = static_cast<unsigned char>(text[pos]);
        if (b < 0x80) {
            ++pos;
            take(b);
            continue;
        }
        if (auto byte = ansiByte(nextChar(text, pos)))
            take(*byte);
    }
}

} // namespace

void appendPercentByte(std::string& out, unsigned char byte)
{
    out += '%';
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
}

std::string urlEncode(std::string_view text)
{
    // Two passes: the length first, then the bytes written in place. A store writes four bytes, so the
    // last one may reach three past the end.
    std::size_t length = 0;
    forEachByte(text, [&length](unsigned char byte) { length += kEncoded[byte].length; });
    std::string out(length + 3, '\0');
    char* at = out.data();
    forEachByte(text, [&at](unsigned char byte) {
        const Encoded& e = kEncoded[byte];
        std::memcpy(at, e.bytes, sizeof e.bytes);
        at += e.length;
    });
    out.resize(length);
    return out;
}

} // namespace scriven
