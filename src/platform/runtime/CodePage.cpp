#include "platform/runtime/CodePage.h"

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
        unsigned char b = static_cast<unsigned char>(text[pos]);
        if (b < 0x80) { // the common case stays a byte copy
            bytes += static_cast<char>(b);
            ++pos;
            continue;
        }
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
    text.reserve(bytes.size() + bytes.size() / 8);
    for (char ch : bytes) {
        unsigned char b = static_cast<unsigned char>(ch);
        if (b < 0x80)
            text += ch;
        else
            appendChar(text, ansiChar(b));
    }
    return text;
}

} // namespace scriven
