#include "net/UrlEncode.h"

#include "platform/runtime/CodePage.h"
#include "platform/runtime/Text.h"

namespace scriven {

namespace {

bool keptAsIs(unsigned char b)
{
    return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '*' ||
           b == '-' || b == '.' || b == '_';
}

} // namespace

void appendPercentByte(std::string& out, unsigned char byte)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += '%';
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
}

std::string urlEncode(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    for (std::size_t pos = 0; pos < text.size();) {
        unsigned char b = static_cast<unsigned char>(text[pos]);
        if (b < 0x80) {
            ++pos;
            if (keptAsIs(b))
                out += static_cast<char>(b);
            else
                appendPercentByte(out, b);
            continue;
        }
        if (auto byte = ansiByte(nextChar(text, pos)))
            appendPercentByte(out, *byte);
    }
    return out;
}

} // namespace scriven
