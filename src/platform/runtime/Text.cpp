#include "platform/runtime/Text.h"

#include <cstdint>

#include "platform/runtime/ByteWords.h"

namespace scriven {

std::size_t asciiPrefixLength(std::string_view text)
{
    std::size_t n = 0;
    for (; n + 8 <= text.size(); n += 8) {
        if (std::uint64_t high = loadWord(text.data() + n) & kHighBits)
            return n + firstMarked(high);
    }
    while (n < text.size() && static_cast<unsigned char>(text[n]) < 0x80)
        ++n;
    return n;
}

std::size_t previousCharStart(std::string_view text, std::size_t pos)
{
    std::size_t start = pos - 1;
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
        --start;
    return start;
}

char32_t nextChar(std::string_view text, std::size_t& pos)
{
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char b0 = byte(pos);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    std::size_t extra;
    char32_t c;
    char32_t min;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1, c = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2, c = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3, c = b0 & 0x07, min = 0x10000;
    } else {
        ++pos;
        return 0xFFFD;
    }
    for (std::size_t i = 1; i <= extra; ++i) {
        if (pos + i >= text.size() || (byte(pos + i) & 0xC0) != 0x80) {
            ++pos;
            return 0xFFFD;
        }
        c = (c << 6) | (byte(pos + i) & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++pos;
        return 0xFFFD;
    }
    pos += extra + 1;
    return c;
}

void appendChar(std::string& text, char32_t c)
{
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xC0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (c >> 18));
        text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::size_t charLength(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); ++count)
        nextChar(text, pos);
    return count;
}

std::size_t byteOffset(std::string_view text, std::size_t position)
{
    std::size_t pos = 0;
    for (std::size_t i = 1; i < position && pos < text.size(); ++i)
        nextChar(text, pos);
    return pos;
}

std::string left(std::string_view text, std::size_t count)
{
    return std::string(text.substr(0, byteOffset(text, count + 1)));
}

std::string right(std::string_view text, std::size_t count)
{
    std::size_t length = charLength(text);
    if (count >= length)
        return std::string(text);
    return std::string(text.substr(byteOffset(text, length - count + 1)));
}

std::string mid(std::string_view text, std::size_t start, std::size_t count)
{
    if (start < 1)
        start = 1;
    std::size_t from = byteOffset(text, start);
    std::string_view rest = text.substr(from);
    if (count == std::string_view::npos)
        return std::string(rest);
    return std::string(rest.substr(0, byteOffset(rest, count + 1)));
}

char32_t upperChar(char32_t c)
{
    if (c >= 'a' && c <= 'z')
        return c - 32;
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return c - 32;
    switch (c) {
    case 0xFF: return 0x178;
    case 0x161: return 0x160;
    case 0x153: return 0x152;
    case 0x17E: return 0x17D;
    default: return c;
    }
}

char32_t lowerChar(char32_t c)
{
    if (c >= 'A' && c <= 'Z')
        return c + 32;
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return c + 32;
    switch (c) {
    case 0x178: return 0xFF;
    case 0x160: return 0x161;
    case 0x152: return 0x153;
    case 0x17D: return 0x17E;
    default: return c;
    }
}

namespace {

template <typename Map>
std::string mapCase(std::string_view text, Map map)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t start = pos;
        char32_t c = nextChar(text, pos);
        char32_t m = map(c);
        if (m == c)
            out.append(text.substr(start, pos - start)); // keeps even invalid bytes as they were
        else
            appendChar(out, m);
    }
    return out;
}

// Compares `find` with the text at byte `at`, folding case for Compare::Text; on a match, `end` is the
// byte after it.
bool matchesAt(std::string_view text, std::size_t at, std::string_view find, Compare compare, std::size_t& end)
{
    if (compare == Compare::Binary) {
        if (text.compare(at, find.size(), find) != 0)
            return false;
        end = at + find.size();
        return true;
    }
    std::size_t i = at, j = 0;
    while (j < find.size()) {
        if (i >= text.size())
            return false;
        std::size_t textStart = i, findStart = j;
        char32_t c = nextChar(text, i);
        if (lowerChar(c) != lowerChar(nextChar(find, j)))
            return false;
        // A byte that is no character matches only itself, as the case maps keep it.
        if (c == 0xFFFD && text.substr(textStart, i - textStart) != find.substr(findStart, j - findStart))
            return false;
    }
    end = i;
    return true;
}

} // namespace

std::string upperCase(std::string_view text) { return mapCase(text, upperChar); }
std::string lowerCase(std::string_view text) { return mapCase(text, lowerChar); }

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    std::size_t end;
    return matchesAt(a, 0, b, Compare::Text, end) && end == a.size();
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    std::size_t end;
    return matchesAt(text, 0, prefix, Compare::Text, end);
}

std::size_t instr(std::string_view text, std::string_view find, std::size_t start, Compare compare)
{
    if (start < 1)
        start = 1;
    std::size_t pos = 0, position = 1;
    while (position < start && pos < text.size()) {
        nextChar(text, pos);
        ++position;
    }
    if (position < start)
        return 0;
    if (find.empty())
        return start;
    for (; pos < text.size(); ++position) {
        std::size_t end;
        if (matchesAt(text, pos, find, compare, end))
            return position;
        nextChar(text, pos);
    }
    return 0;
}

std::size_t instrRev(std::string_view text, std::string_view find, std::size_t start, Compare compare)
{
    std::size_t length = charLength(text);
    if (start == 0)
        start = length;
    if (find.empty())
        return start <= length ? start : 0;
    // A match must end within the first `start` characters; both comparisons match character for
    // character, so a match is as long as `find`.
    std::size_t findLength = charLength(find);
    if (findLength > start)
        return 0;
    std::size_t found = 0, pos = 0;
    for (std::size_t position = 1; pos < text.size() && position + findLength - 1 <= start; ++position) {
        std::size_t end;
        if (matchesAt(text, pos, find, compare, end))
            found = position;
        nextChar(text, pos);
    }
    return found;
}

std::string replaceAll(std::string_view text, std::string_view find, std::string_view with, Compare compare)
{
    if (find.empty())
        return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end;
        if (matchesAt(text, pos, find, compare, end)) {
            out.append(with);
            pos = end;
            continue;
        }
        std::size_t start = pos;
        nextChar(text, pos);
        out.append(text.substr(start, pos - start));
    }
    return out;
}

std::string_view trimLeft(std::string_view text)
{
    std::size_t i = text.find_first_not_of(' ');
    return i == std::string_view::npos ? std::string_view{} : text.substr(i);
}

std::string_view trimRight(std::string_view text)
{
    std::size_t i = text.find_last_not_of(' ');
    return i == std::string_view::npos ? std::string_view{} : text.substr(0, i + 1);
}

std::string_view trim(std::string_view text) { return trimLeft(trimRight(text)); }

} // namespace scriven
