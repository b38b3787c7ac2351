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
    // Every high byte adds one byte to the text, those of 0x80..0x9F (below 0xA0 as signed bytes) whatever
    // their characters need beyond two; the high bytes of each block are summed in the vector, eight at a
    // time. Every x86-64 processor has the 16-byte instructions.
    const char* in = bytes.data();
    const __m128i one = _mm_set1_epi8(1);
    const __m128i typographic = _mm_set1_epi8(static_cast<char>(0xA0));
    __m128i highCounts = _mm_setzero_si128();
    std::size_t length = 0;
    std::size_t pos = 0;
    for (; pos + 16 <= bytes.size(); pos += 16) {
        __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + pos));
        __m128i high = _mm_and_si128(_mm_srli_epi16(block, 7), one);
        highCounts = _mm_add_epi64(highCounts, _mm_sad_epu8(high, _mm_setzero_si128()));
        auto wide = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmplt_epi8(block, typographic)));
        for (; wide != 0; wide &= wide - 1)
            length += kUtf8[static_cast<unsigned char>(in[pos + static_cast<unsigned>(std::countr_zero(wide))])]
                          .length -
                      2u;
    }
    length += pos + static_cast<std::size_t>(_mm_cvtsi128_si64(highCounts)) +
              static_cast<std::size_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(highCounts, highCounts)));
    for (; pos < bytes.size(); ++pos)
        length += kUtf8[static_cast<unsigned char>(in[pos])].length;
    // A block is stored only where at least as many bytes follow; room past the end takes the whole store
    // of the last character.
    constexpr std::size_t kSlack = 4;
    std::size_t start = text.size();
    text.resize(start + length + kSlack);
    char* out = text.data() + start;
    // Sixteen bytes are stored at once; those from the first high byte on are written over next.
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
