#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace scriven {

// The digits of a text as a 16-bit number, every other character dropped ("12px" gives 12, "-1.5" gives
// 15); 0 when the text holds no digit or the number is above 32767. An empty text is a type mismatch
// (error 13), which the image panel relies on to remove an attribute whose box was emptied.
std::int16_t toInt(std::string_view s);

// A Windows colour value (0x00BBGGRR) as colour text: "#" and red, green and blue as two upper-case
// hexadecimal digits each. A value that does not fit six digits (a negative value, a system colour) is an
// invalid-argument error to the caller.
std::string colorToHtml(std::int32_t color);

} // namespace scriven
