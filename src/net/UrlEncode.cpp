#include "net/UrlEncode.h"

#include <array>
#include <cstdint>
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

// The most a byte of UTF-8 text adds to the result: its own encoding for ASCII, nothing for a byte that
// continues a character, three for one that starts a character.
constexpr std::array<unsigned char, 256> kMostEncoded = [] {
    std::array<unsigned char, 256> table{};
    for (unsigned b = 0; b < 256; ++b)
        table[b] = b < 0x80 ? kEncoded[b].length : b < 0xC0 ? 0 : 3;
    return table;
}();

} // namespace

void appendPercentByte(std::string& out, unsigned char byte)
{
    out += '%';
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
}

void appendUrlEncoded(std::string& out, std::string_view text)
{
    // Room for the result is made first: what the characters take when the code page holds every one,
    // counted a byte of the text at a time (a character left out only leaves some of it unused). The text
    // then becomes the code page's bytes, and each byte's encoded form is written in place. A store writes
    // four bytes, so the last one may reach three past the end.
    std::size_t room = 0;
    for (char b : text)
        room += kMostEncoded[static_cast<unsigned char>(b)];
    const std::size_t start = out.size();
    out.resize(start + room + 3);
    char* at = out.data() + start;
    for (char b : toAnsiBytes(text, Unencodable::Drop)) {
        const Encoded& e = kEncoded[static_cast<unsigned char>(b)];
        std::memcpy(at, e.bytes, sizeof e.bytes);
        at += e.length;
    }
    out.resize(static_cast<std::size_t>(at - out.data()));
}

std::string urlEncode(std::string_view text)
{
    std::string out;
    appendUrlEncoded(out, text);
    return out;
}

} // namespace scriven
