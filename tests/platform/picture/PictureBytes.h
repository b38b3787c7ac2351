#pragma once

#include <string>

namespace scriven {

inline std::string le16(int value)
{
    return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

inline std::string be16(int value)
{
    return {static_cast<char>(value >> 8), static_cast<char>(value & 0xFF)};
}

// A whole GIF: a logical screen of width x height with a two-colour table and one pixel of image.
inline std::string gif(int width, int height)
{
    std::string bytes = "GIF89a" + le16(width) + le16(height) + std::string("\x80\0\0", 3);
    bytes += std::string("\0\0\0\xFF\xFF\xFF", 6);
    bytes += "\x2C" + le16(0) + le16(0) + le16(1) + le16(1) + std::string(1, '\0');
    bytes += std::string("\x02\x02\x44\x01\0", 5);
    return bytes + ";";
}

// The head of a JPEG up to its frame header (SOF0, or SOF2 when progressive), with a JFIF segment and any
// further bytes of an application segment before the frame.
inline std::string jpeg(int width, int height, std::size_t extraSegment = 0, bool progressive = false)
{
    std::string bytes = "\xFF\xD8";
    bytes += "\xFF\xE0" + be16(16) + std::string("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14);
    if (extraSegment)
        bytes += "\xFF\xE1" + be16(static_cast<int>(extraSegment) + 2) + std::string(extraSegment, 'e');
    bytes += progressive ? "\xFF\xC2" : "\xFF\xC0";
    bytes += be16(17) + "\x08" + be16(height) + be16(width) + "\x03";
    bytes += std::string("\x01\x22\x00\x02\x11\x01\x03\x11\x01", 9);
    return bytes + "\xFF\xD9";
}

// A PNG up to its header chunk.
inline std::string png(int width, int height)
{
    auto be32 = [](int value) { return be16(value >> 16) + be16(value & 0xFFFF); };
    return std::string("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16) + be32(width) + be32(height) + std::string("\x08\x02\0\0\0", 5);
}

} // namespace scriven
