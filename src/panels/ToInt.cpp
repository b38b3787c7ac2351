#include "panels/ToInt.h"

#include <string>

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

} // namespace scriven
