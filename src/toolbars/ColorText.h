#pragma once

#include <cstdint>
#include <string>

namespace scriven {

// A Windows colour value (0x00BBGGRR) as colour text: "#" and red, green and blue as two upper-case
// hexadecimal digits each. A value that does not fit six digits (a negative value, a system colour) is an
// invalid-argument error to the caller.
std::string colorToHtml(std::int32_t color);

} // namespace scriven
