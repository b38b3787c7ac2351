#include "net/UrlEncode.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

#include "platform/runtime/ByteWords.h"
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

// The most a byte of UTF-8 text adds to the result: its own encoding for ASCII, nothing for a byte that
// continues a character, three for one that starts a character.
constexpr std::array<unsigned char, 256> kMostEncoded = [] {
    std::array<unsigned char, 256> table{};
    for (unsigned b = 0; b < 256; ++b)
        table[b] = b < 0x80 ? kEncoded[b].length : b < 0xC0 ? 0 : 3;
    return table;
}();

// Hands each character's byte of the code page to `take`, in order; a character the code page cannot hold
// is left out. Runs of ASCII go eight at a time, and the Latin-1 letters are read in place; every other
// character is decoded in full.
template <typename Take>
void forEachAnsiByte(std::string_view text, Take take)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (pos + 8 <= text.size()) {
            if ((loadWord(text.data() + pos) & kHighBits) == 0) {
                for (std::size_t i = 0; i < 8; ++i)
                    take(bytes[pos + i]);
                pos += 8;
                continue;
            }
        }
        unsigned char b = bytes[pos];
        if (b < 0x80) {
            take(b);
            ++pos;
            continue;
        }
        // U+00A0 to U+00FF are the bytes of the same number.
        unsigned char next = pos + 1 < text.size() ? bytes[pos + 1] : 0;
        if ((b == 0xC3 && (next & 0xC0) == 0x80) || (b == 0xC2 && next >= 0xA0 && next <= 0xBF)) {
            take(b == 0xC3 ? static_cast<unsigned char>(0xC0 | (next & 0x3F)) : next);
            pos += 2;
            continue;
        }
        // Decoded through a copy of the position: one whose address is taken would live in memory.
        std::size_t at = pos;
        std::optional<unsigned char> byte = ansiByte(nextChar(text, at));
        pos = at;
        if (byte)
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

void appendUrlEncoded(std::string& out, std::string_view text)
{
    // Room for the result is made first, then the text is read once and its encoded bytes written in
    // place. The room is what the characters take when the code page holds every one, counted a byte at a
    // time: a character left out only leaves some of it unused. A store writes four bytes, so the last one
    // may reach three past the end.
    std::size_t room = 0;
    for (char b : text)
        room += kMostEncoded[static_cast<unsigned char>(b)];
    std::size_t start = out.size();
    out.resize(start + room + 3);
    char* at = out.data() + start;
    forEachAnsiByte(text, [&at](unsigned char b) {
        const Encoded& e = kEncoded[b];
        std::memcpy(at, e.bytes, sizeof e.bytes);
        at += e.length;
    });
    out.resize(static_cast<std::size_t>(at - out.data()));
}

std::string urlEncode(std::string_view text)
{
    std::string out;
    appendUrlEncoded(out, text);
    return out;
}

} // namespace scriven
