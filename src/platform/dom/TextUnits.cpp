#include "platform/dom/TextUnits.h"

namespace scriven {

namespace {

bool isBlank(char32_t c) { return c == U' ' || c == 0xA0; }

bool isLineEnd(char32_t c) { return c == U'\r' || c == U'\n'; }

bool isWordCharacter(char32_t c)
{
    if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || c == U'\'' ||
        c == 0x2019)
        return true;
    if (c == 0xAA || c == 0xB5 || c == 0xBA)
        return true;
    if (c < 0xC0 || c == 0xD7 || c == 0xF7)
        return false;
    // Punctuation and symbol blocks; everything else above Latin-1 counts as letters.
    if ((c >= 0x2000 && c <= 0x2BFF) || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFE30 && c <= 0xFE4F) ||
        (c >= 0xFF00 && c <= 0xFF0F) || c == 0xFFFD)
        return false;
    return true;
}

std::size_t lineEndLength(const std::u32string& text, std::size_t position)
{
    return text[position] == U'\r' && position + 1 < text.size() && text[position + 1] == U'\n' ? 2 : 1;
}

} // namespace

std::optional<std::size_t> nextWordStart(const std::u32string& text, std::size_t position)
{
    if (position >= text.size())
        return std::nullopt;
    std::size_t i = position;
    char32_t c = text[i];
    if (isWordCharacter(c)) {
        while (i < text.size() && isWordCharacter(text[i]))
            ++i;
    } else if (isLineEnd(c)) {
        i += lineEndLength(text, i);
    } else if (!isBlank(c)) {
        ++i;
    }
    while (i < text.size() && isBlank(text[i]))
        ++i;
    return i;
}

std::optional<std::size_t> previousWordStart(const std::u32string& text, std::size_t position)
{
    if (position == 0 || text.empty())
        return std::nullopt;
    std::size_t i = std::min(position, text.size());
    while (i > 0 && isBlank(text[i - 1]))
        --i;
    if (i == 0)
        return 0;
    char32_t c = text[i - 1];
    if (isWordCharacter(c)) {
        while (i > 0 && isWordCharacter(text[i - 1]))
            --i;
        return i;
    }
    if (c == U'\n' && i >= 2 && text[i - 2] == U'\r')
        return i - 2;
    return i - 1;
}

bool isWordStart(const std::u32string& text, std::size_t position)
{
    if (position == 0 || position >= text.size())
        return true;
    auto previous = previousWordStart(text, position);
    return previous && nextWordStart(text, *previous) == position;
}

std::size_t keptPosition(const std::u32string& text, std::size_t position)
{
    position = std::min(position, text.size());
    if (position > 0 && position < text.size() && text[position - 1] == U'\r' && text[position] == U'\n')
        --position;
    return position;
}

std::optional<std::size_t> nextCharacter(const std::u32string& text, std::size_t position)
{
    if (position >= text.size())
        return std::nullopt;
    return position + (isLineEnd(text[position]) ? lineEndLength(text, position) : 1);
}

std::optional<std::size_t> previousCharacter(const std::u32string& text, std::size_t position)
{
    if (position == 0 || text.empty())
        return std::nullopt;
    position = std::min(position, text.size());
    if (position >= 2 && text[position - 1] == U'\n' && text[position - 2] == U'\r')
        return position - 2;
    return position - 1;
}

} // namespace scriven
