#include "platform/picture/Picture.h"

#include <stb_image.h>

#include <utility>

#include "platform/runtime/RuntimeError.h"
#include "platform/system/RawFile.h"

namespace scriven {

namespace {

bool startsWith(std::string_view bytes, std::string_view prefix)
{
    return bytes.substr(0, prefix.size()) == prefix;
}

[[noreturn]] void invalidPicture()
{
    throw RuntimeError(err::InvalidPicture, "LoadPicture");
}

std::optional<Picture::Kind> kindOf(std::string_view bytes)
{
    if (startsWith(bytes, "GIF87a") || startsWith(bytes, "GIF89a"))
        return Picture::Kind::Gif;
    if (startsWith(bytes, "\xFF\xD8\xFF"))
        return Picture::Kind::Jpeg;
    if (startsWith(bytes, "\x89PNG\r\n\x1A\n"))
        return Picture::Kind::Png;
    return std::nullopt;
}

// The size is in the header: stb reads no further than that. None of its other formats takes any of the
// three signatures, so the size is the picture's own.
std::optional<Picture> sized(std::string_view bytes, Picture::Kind kind)
{
    // A GIF's signature and logical screen: 13 bytes.
    if (kind == Picture::Kind::Gif && bytes.size() < 13)
        return std::nullopt;
    Picture picture;
    picture.kind = kind;
    int components = 0;
    if (bytes.size() > 0x7FFFFFFF ||
        !stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                               &picture.widthPixels, &picture.heightPixels, &components))
        return std::nullopt;
    if (picture.widthPixels <= 0 || picture.heightPixels <= 0)
        return std::nullopt;
    return picture;
}

} // namespace

Picture pictureFromBytes(std::string bytes)
{
    std::optional<Picture::Kind> kind = kindOf(bytes);
    if (!kind || *kind == Picture::Kind::Png)
        invalidPicture();
    std::optional<Picture> picture = sized(bytes, *kind);
    if (!picture)
        invalidPicture();
    picture->bytes = std::make_shared<const std::string>(std::move(bytes));
    return std::move(*picture);
}

std::optional<Picture> pagePicture(std::string_view bytes)
{
    std::optional<Picture::Kind> kind = kindOf(bytes);
    return kind ? sized(bytes, *kind) : std::nullopt;
}

Picture loadPicture(const std::string& path)
{
    return pictureFromBytes(readFileBytes(path));
}

} // namespace scriven
