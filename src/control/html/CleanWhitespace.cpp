#include "control/html/CleanWhitespace.h"

#include "platform/runtime/Text.h"

namespace scriven {

std::string cleanWhitespace(std::string& s)
{
    std::string_view text = trim(s);
    std::string cleaned;
    cleaned.reserve(text.size());
    bool blank = false;
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            blank = true;
            continue;
        }
        if (blank && !(c == '<' && !cleaned.empty() && cleaned.back() == '>'))
            cleaned += ' ';
        blank = false;
        cleaned += c;
    }
    if (blank)
        cleaned += ' ';
    s = std::move(cleaned);
    return std::string(trim(s));
}

} // namespace scriven
