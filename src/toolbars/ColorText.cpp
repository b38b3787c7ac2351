/*
 * Builds HTML colour text from a Windows colour number, rejecting values out of range before any
 * digit is made.
 */
#include "toolbars/ColorText.h"

#include "platform/runtime/RuntimeError.h"

namespace scriven {

std::string colorToHtml(std::int32_t color)
{
    if (color < 0 || color > 0xFFFFFF)
        throw RuntimeError(err::InvalidProcedureCall);
    static constexpr char digits[] = "0123456789ABCDEF";
    const auto value = static_cast<std::uint32_t>(color);
    std::string text = "#";
    // Red sits in the lowest byte, so 0x00FF8040 yields 40, 80, FF and the text "#4080FF".
    for (int shift : {0, 8, 16}) {
        const std::uint32_t byte = (value >> shift) & 0xFF;
        text += digits[byte >> 4];
        text += digits[byte & 0xF];
    }
    return text;
}

} // namespace scriven
