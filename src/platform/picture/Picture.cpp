#include "platform/picture/Picture.h"

#include <stb_image.h>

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

} // namespace

Picture pictureFromBytes(std::string_view bytes)
{
    Picture picture;
    if (startsWith(bytes, "GIF87a") || startsWith(bytes, "GIF89a")) {
        // The signature and the logical screen: 13 bytes.
        if (bytes.size() < 13)
            invalidPicture();
        picture.kind = Picture::Kind::Gif;
    } else if (startsWith(bytes, "\xFF\xD8\xFF")) {
        picture.kind = Picture::Kind::Jpeg;
    } else {
        invalidPicture();
    }
    // The size is in the header: stb reads no further than that. None of its other formats takes either
    // signature, so the size is the GIF's or the JPEG's own.
    int components = 0;
    if (bytes.size() > 0x7FFFFFFF ||
        !stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                               &picture.widthPixels, &picture.heightPixels, &components))
        invalidPicture();
    if (picture.widthPixels <= 0 || picture.heightPixels <= 0)
        invalidPicture();
    return picture;
}

Picture loadPicture(const std::string& path)
{
    return pictureFromBytes(readFileBytes(path));
}

} // namespace scriven
