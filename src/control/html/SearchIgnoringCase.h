#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace scriven {

// Byte-wise searches for ASCII words, ignoring case. No other character folds to an ASCII letter and no
// UTF-8 sequence holds an ASCII byte, so they find what a character-wise search ignoring case finds.

inline char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// `word` must be lower case.
inline bool matchesIgnoringCase(const char* at, std::string_view word)
{
    for (std::size_t i = 0; i < word.size(); ++i)
        if (asciiLower(at[i]) != word[i])
            return false;
    return true;
}

// Byte offset of the first occurrence of the lower-case `word` at or after `from`, npos when none.
inline std::size_t findIgnoringCase(std::string_view text, std::string_view word, std::size_t from = 0)
{
    if (word.empty() || text.size() < word.size())
        return std::string_view::npos;
    char first = word[0];
    bool letter = first >= 'a' && first <= 'z';
    for (std::size_t i = from; i + word.size() <= text.size(); ++i) {
        if (!letter) {
            const void* hit = std::memchr(text.data() + i, first, text.size() - word.size() + 1 - i);
            if (!hit)
                return std::string_view::npos;
            i = static_cast<const char*>(hit) - text.data();
        }
        if (matchesIgnoringCase(text.data() + i, word))
            return i;
    }
    return std::string_view::npos;
}

} // namespace scriven
