#pragma once

#include <cstddef>
#include <string_view>

#include "platform/runtime/ByteWords.h"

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

// Byte offset of the first occurrence of the lower-case `word` at or after `from`, npos when none. Sixteen
// positions are tested at once against the word's first four characters, so the scan seldom branches.
inline std::size_t findIgnoringCase(std::string_view text, std::string_view word, std::size_t from = 0)
{
    const std::size_t k = word.size();
    if (k == 0 || text.size() < k)
        return std::string_view::npos;
    const char* p = text.data();
    std::size_t i = from;
    if (k >= 4) {
        // Whole vectors from the start: filled byte by byte, GCC 12 takes them for unset in Release builds.
        Bytes16 fold[4], want[4];
        for (int b = 0; b < 4; ++b) {
            unsigned char c = static_cast<unsigned char>(word[b]);
            unsigned char f = c >= 'a' && c <= 'z' ? 0x20 : 0;
            fold[b] = Bytes16{} + f;
            want[b] = Bytes16{} + c;
        }
        for (; i + 16 + 3 <= text.size(); i += 16) {
            auto hits = ((load16(p + i) | fold[0]) == want[0]) &
                        ((load16(p + i + 1) | fold[1]) == want[1]) &
                        ((load16(p + i + 2) | fold[2]) == want[2]) &
                        ((load16(p + i + 3) | fold[3]) == want[3]);
            if (!anyByteSet(hits))
                continue;
            for (std::size_t j = 0; j < 16; ++j)
                if (hits[j] && i + j + k <= text.size() && matchesIgnoringCase(p + i + j, word))
                    return i + j;
        }
    }
    for (; i + k <= text.size(); ++i)
        if (matchesIgnoringCase(p + i, word))
            return i;
    return std::string_view::npos;
}

} // namespace scriven
