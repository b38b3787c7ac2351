#pragma once

#include <string_view>

namespace scriven {

// The screen's metrics and the one text measure of the default font, so that every layout is the same on
// every machine.
struct Screen {
    static constexpr int twipsPerPixelX() { return 15; }
    static constexpr int twipsPerPixelY() { return 15; }

    // Width of a text in the default font, in twips. An "&" marks the access key and takes no room; "&&"
    // shows one "&".
    static int captionWidth(std::string_view caption);
    // The same for text shown as it stands (no access keys).
    static int textWidth(std::string_view text);
    // Height of one line of the default font, in twips.
    static constexpr int textHeight() { return 13 * twipsPerPixelY(); }
};

} // namespace scriven
