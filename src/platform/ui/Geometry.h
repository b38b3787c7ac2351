#pragma once

#include <cstdint>

namespace scriven {

// A window handle as the platform hands it out: 32 bits, 0 for none.
using Hwnd = std::int32_t;

// A colour as the platform keeps it: 0x00BBGGRR, or a system colour (0x80000000 and the colour's index).
using OleColor = std::uint32_t;
inline constexpr OleColor vbButtonShadow = 0x80000010;
inline constexpr OleColor vb3DHighlight = 0x80000014;
inline constexpr OleColor vbButtonFace = 0x8000000F;
inline constexpr OleColor vbWindowText = 0x80000008;
inline constexpr OleColor vbWindowBackground = 0x80000005;

// Screen positions and rectangles are in pixels; right and bottom lie just outside.
struct POINT {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const POINT&, const POINT&) = default;
};

struct RECT {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    bool contains(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    friend bool operator==(const RECT&, const RECT&) = default;
};

// The mouse buttons and shift keys of the mouse events.
inline constexpr int vbLeftButton = 1;
inline constexpr int vbRightButton = 2;
inline constexpr int vbMiddleButton = 4;

} // namespace scriven
