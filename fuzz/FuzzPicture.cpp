// Picture headers from any bytes: the first byte picks a GIF or a JPEG signature to put before the rest,
// so most inputs reach the header readers. A picture is either refused with error 481 or has a positive
// size and the kind of its signature.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/picture/Picture.h"
#include "platform/runtime/RuntimeError.h"

using namespace scriven;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string bytes;
    switch (data[0] % 4) {
    case 0:
        bytes = "GIF89a" + rest;
        break;
    case 1:
        bytes = "\xFF\xD8\xFF" + rest;
        break;
    case 2:
        bytes = "\xFF\xD8\xFF\xC0" + rest;
        break;
    default:
        bytes = rest;
        break;
    }
    try {
        Picture picture = pictureFromBytes(bytes);
        bool gif = bytes.compare(0, 3, "GIF") == 0;
        if (picture.widthPixels <= 0 || picture.heightPixels <= 0)
            abort();
        if ((picture.kind == Picture::Kind::Gif) != gif)
            abort();
    } catch (const RuntimeError& e) {
        if (e.number() != err::InvalidPicture)
            abort();
    }
    return 0;
}
