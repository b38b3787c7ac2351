#pragma once

#include <string_view>

namespace scriven {

// True when the bytes hold a control character (0x00 to 0x1F, 0x7F): what no header line, request line or
// part header may carry unescaped.
inline bool holdsControlCharacter(std::string_view bytes)
{
    for (char c : bytes) {
        unsigned char b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F)
            return true;
    }
    return false;
}

} // namespace scriven
