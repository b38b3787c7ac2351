#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace scriven {

// A picture as LoadPicture gives it: its kind and its size. The kind comes from the content, never from
// the file's name.
struct Picture {
    enum class Kind { Gif, Jpeg, Png };

    // The screen's twips per pixel, both ways.
    static constexpr int twipsPerPixel = 15;

    Kind kind = Kind::Gif;
    int widthPixels = 0;
    int heightPixels = 0;
    // The bytes it was read from, so that a screen can show it; none for a picture of the program's own.
    std::shared_ptr<const std::string> bytes = nullptr;

    int widthTwips() const { return widthPixels * twipsPerPixel; }
    int heightTwips() const { return heightPixels * twipsPerPixel; }
};

// The picture in the file: the file errors (53 when it is missing), or error 481 "Invalid picture" for
// anything but a GIF or a JPEG picture.
Picture loadPicture(const std::string& path);
// The same for bytes already read; the picture keeps them.
Picture pictureFromBytes(std::string bytes);
// A picture a page shows (a GIF, a JPEG or a PNG picture, by content), once the bytes hold as much of it as
// gives its size; nothing before that, and nothing for anything else.
std::optional<Picture> pagePicture(std::string_view bytes);

} // namespace scriven
