#include "control/values/ValueHelpers.h"

#include "platform/runtime/RuntimeError.h"

namespace scriven {

std::int16_t toInt(std::string_view s)
{
    if (s.empty())
        throw RuntimeError(err::TypeMismatch);
    std::string digits;
    for (char c : s) {
        if (c >= '0' && c <= '9')
            digits.push_back(c);
    }
    std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos || digits.size() - first > 5)
        return 0;
    int number = std::stoi(digits.substr(first));
    return number > 32767 ? 0 : static_cast<std::int16_t>(number);
}

std::string colorToHtml(std::int32_t color)
{
    if (color < 0 || color > 0xFFFFFF)
        throw RuntimeError(err::InvalidProcedureCall);
    static constexpr char digits[] = "0123456789ABCDEF";
    const auto value = static_cast<std::uint32_t>(color);
    std::string text = "#";
    for (int shift : {0, 8, 16}) {
        const std::uint32_t byte = (value >> shift) & 0xFF;
        text += digits[byte >> 4];
        text += digits[byte & 0xF];
    }
    return text;
}

} // namespace scriven
