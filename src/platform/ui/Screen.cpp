#include "platform/ui/Screen.h"

#include <array>

#include "platform/runtime/Text.h"

namespace scriven {

namespace {

// Pixel widths of the printable ASCII characters, from the blank to the tilde.
constexpr std::array<unsigned char, 95> kAsciiWidths = {
    3, 3, 4, 8, 6, 10, 7, 2, 4, 4, 6, 8, 3, 4, 3, 4,   // blank ! " # $ % & ' ( ) * + , - . /
    6, 6, 6, 6, 6, 6, 6, 6, 6, 6,                      // 0 to 9
    3, 3, 8, 8, 8, 5, 10,                              // : ; < = > ? @
    6, 6, 7, 7, 6, 5, 7, 7, 3, 4, 6, 5, 8, 7, 8, 6, 8, 7, 6, 6, 7, 6, 10, 6, 6, 6, // A to Z
    4, 4, 4, 8, 6, 6,                                  // [ \ ] ^ _ `
    5, 6, 5, 6, 6, 3, 6, 6, 2, 3, 5, 2, 8, 6, 6, 6, 6, 4, 5, 4, 6, 5, 8, 5, 5, 5, // a to z
    5, 4, 5, 8,                                        // { | } ~
};
constexpr int kOtherWidth = 6; // every character beyond ASCII

int charPixels(char32_t c)
{
    if (c < 0x20)
        return 0;
    if (c < 0x7F)
        return kAsciiWidths[c - 0x20];
    return kOtherWidth;
}

int measure(std::string_view text, bool accessKeys)
{
    int pixels = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        char32_t c = nextChar(text, pos);
        if (accessKeys && c == U'&') {
            if (pos >= text.size() || text[pos] != '&')
                continue;
            ++pos;
        }
        pixels += charPixels(c);
    }
    return pixels * Screen::twipsPerPixelX();
}

} // namespace

int Screen::captionWidth(std::string_view caption) { return measure(caption, true); }

int Screen::textWidth(std::string_view text) { return measure(text, false); }

} // namespace scriven
