#pragma once

#include <cstddef>
#include <string>

// Small pictures made byte by byte, so that tests need no picture files.
namespace scriven {

inline std::string le16(int value)
{
    return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

inline std::string be16(int value)
{
    return {static_cast<char>(value >> 8), static_cast<char>(value & 0xFF)};
}

// A whole GIF: a logical screen of width x height with a two-colour table and one pixel of image, padded after
// its trailer to `size` bytes.
inline std::string gif(int width, int height, std::size_t size = 0)
{
    std::string bytes = "GIF89a";
    bytes += le16(width);
    bytes += le16(height);
    bytes += std::string("\x80\0\0", 3);
    bytes += std::string("\0\0\0\xFF\xFF\xFF", 6);
    bytes += '\x2C';
    for (int field : {0, 0, 1, 1})
        bytes += le16(field);
    bytes += '\0';
    bytes += std::string("\x02\x02\x44\x01\0", 5);
    bytes += ';';
    if (bytes.size() < size)
        bytes.append(size - bytes.size(), '\x80');
    return bytes;
}

// The head of a JPEG up to its frame header (SOF0, or SOF2 when progressive), with a JFIF segment and any
// further bytes of an application segment before the frame.
inline std::string jpeg(int width, int height, std::size_t extraSegment = 0, bool progressive = false)
{
    std::string bytes = "\xFF\xD8\xFF\xE0";
    bytes += be16(16);
    bytes += std::string("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14);
    if (extraSegment) {
        bytes += "\xFF\xE1";
        bytes += be16(static_cast<int>(extraSegment) + 2);
        bytes.append(extraSegment, 'e');
    }
    bytes += progressive ? "\xFF\xC2" : "\xFF\xC0";
    bytes += be16(17);
    bytes += '\x08';
    bytes += be16(height);
    bytes += be16(width);
    bytes += '\x03';
    bytes += std::string("\x01\x22\x00\x02\x11\x01\x03\x11\x01", 9);
    bytes += "\xFF\xD9";
    return bytes;
}

// The same JPEG grown by its application segment to `size` bytes (when that is more than it needs).
inline std::string jpegOfSize(int width, int height, std::size_t size)
{
    const std::size_t fixed = jpeg(width, height).size() + 4;
    return jpeg(width, height, size > fixed ? size - fixed : 0);
}

// A PNG up to its header chunk.
inline std::string png(int width, int height)
{
    std::string bytes("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16);
    for (int value : {width, height}) {
        bytes += be16(value >> 16);
        bytes += be16(value & 0xFFFF);
    }
    bytes += std::string("\x08\x02\0\0\0", 5);
    return bytes;
}

} // namespace scriven
