#include "platform/runtime/CodePage.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <emmintrin.h>

#include "platform/runtime/Text.h"

namespace scriven {

namespace {

// 0x80 to 0x9F; the rest of the code page is Latin-1.
constexpr char32_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Text is scanned eight bytes at a time, the first byte of the text the lowest of the word.
static_assert(std::endian::native == std::endian::little);
constexpr std::uint64_t kHighBits = 0x8080808080808080u;

} // namespace

char32_t ansiChar(unsigned char byte)
{
    return byte >= 0x80 && byte <= 0x9F ? kHigh[byte - 0x80] : byte;
}

std::optional<unsigned char> ansiByte(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<unsigned char>(c);
    for (unsigned i = 0; i < 32; ++i) {
        if (kHigh[i] == c)
            return static_cast<unsigned char>(0x80 + i);
    }
    return std::nullopt;
}

std::string toAnsiBytes(std::string_view text, Unencodable policy)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        // The common case stays a byte copy, a run at a time.
        std::size_t ascii = asciiPrefixLength(text.substr(pos));
        bytes.append(text, pos, ascii);
        pos += ascii;
        if (pos == text.size())
            break;
        char32_t c = nextChar(text, pos);
        if (auto byte = ansiByte(c)) {
            bytes += static_cast<char>(*byte);
            continue;
        }
        switch (policy) {
        case Unencodable::Drop:
            break;
        case Unencodable::QuestionMark:
            bytes += '?';
            break;
        case Unencodable::CharacterReference:
            bytes += "&#" + std::to_string(static_cast<unsigned long>(c)) + ";";
            break;
        }
    }
    return bytes;
}

std::string fromAnsiBytes(std::string_view bytes)
{
    std::string text;
    appendFromAnsiBytes(text, bytes);
    return text;
}

void appendFromAnsiBytes(std::string& text, std::string_view bytes)
{
    // Each byte's UTF-8 form, made once and padded to four bytes so that it is stored at once; the text's
    // length is counted first, so that the bytes are then written in place.
    struct alignas(8) Utf8 {
        char bytes[4];
        unsigned char length;
    };
    static const auto kUtf8 = [] {
        std::array<Utf8, 256> table{};
        for (unsigned b = 0; b < 256; ++b) {
            std::string encoded;
            appendChar(encoded, ansiChar(static_cast<unsigned char>(b)));
            std::memcpy(table[b].bytes, encoded.data(), encoded.size());
            table[b].length = static_cast<unsigned char>(encoded.size());
        }
        return table;
    }();
    // A word without bytes 0x80..0x9F (top bits 100) adds one byte for each high byte in it; the
    // multiplication adds up the word's high bits in its top byte.
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    std::size_t length = 0;
    std::size_t pos = 0;
    for (; pos + 8 <= bytes.size(); pos += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + pos, sizeof word);
        std::uint64_t topBits = (word & (kHighBits | kHighBits >> 1 | kHighBits >> 2)) ^ kHighBits;
        if (((topBits - kOnes) & ~topBits & kHighBits) == 0) {
            length += 8 + static_cast<std::size_t>((((word & kHighBits) >> 7) * kOnes) >> 56);
            continue;
        }
        for (std::size_t i = 0; i < 8; ++i)
            length += kUtf8[static_cast<unsigned char>(bytes[pos + i])].length;
    }
    for (; pos < bytes.size(); ++pos)
        length += kUtf8[static_cast<unsigned char>(bytes[pos])].length;
    // Room past the end takes the whole-block stores of the last characters.
    constexpr std::size_t kSlack = 16;
    std::size_t start = text.size();
    text.resize(start + length + kSlack);
    char* out = text.data() + start;
    // Sixteen bytes are stored at once; those from the first high byte on are written over next. Every
    // x86-64 processor has the 16-byte instructions.
    const char* in = bytes.data();
    for (pos = 0; pos + 16 <= bytes.size();) {
        __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + pos));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), block);
        auto high = static_cast<unsigned>(_mm_movemask_epi8(block));
        if (high == 0) {
            pos += 16;
            out += 16;
            continue;
        }
        auto ascii = static_cast<std::size_t>(std::countr_zero(high));
        pos += ascii;
        out += ascii;
        const Utf8& c = kUtf8[static_cast<unsigned char>(in[pos])];
        std::memcpy(out, c.bytes, sizeof c.bytes);
        out += c.length;
        ++pos;
    }
    for (; pos < bytes.size(); ++pos) {
        const Utf8& c = kUtf8[static_cast<unsigned char>(in[pos])];
        std::memcpy(out, c.bytes, sizeof c.bytes);
        out += c.length;
    }
    text.resize(start + length);
}

} // namespace scriven
