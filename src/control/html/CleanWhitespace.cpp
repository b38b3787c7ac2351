#include "control/html/CleanWhitespace.h"

#include "platform/runtime/Text.h"

namespace scriven {

std::string cleanWhitespace(std::string& s)
{
    std::string_view text = trim(s);
    std::string cleaned(text.size(), ' ');
    std::size_t length = 0;
    bool blank = false;
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            blank = true;
            continue;
        }
        if (blank && !(c == '<' && length > 0 && cleaned[length - 1] == '>'))
            cleaned[length++] = ' ';
        blank = false;
        cleaned[length++] = c;
    }
    if (blank)
        cleaned[length++] = ' ';
    cleaned.resize(length);
    s = std::move(cleaned);
    return std::string(trim(s));
}

} // namespace scriven
