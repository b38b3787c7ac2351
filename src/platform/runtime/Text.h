#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace scriven {

// Text is UTF-8 in std::string. These helpers count and cut in characters, with the host language's
// conventions: positions start at 1, and 0 means "not found".

// Decodes the character at byte `pos` and moves `pos` past it; a byte that does not start a valid UTF-8
// sequence decodes as U+FFFD and moves one byte.
char32_t nextChar(std::string_view text, std::size_t& pos);
// Where the character that ends just before byte `pos` (> 0) starts: back over its continuation bytes.
std::size_t previousCharStart(std::string_view text, std::size_t pos);
void appendChar(std::string& text, char32_t c);
// The number of ASCII bytes the text starts with, found eight at a time for the long runs of markup.
std::size_t asciiPrefixLength(std::string_view text);
std::size_t charLength(std::string_view text);
// Byte offset of the character at 1-based position `position` (the end of the text when past it).
std::size_t byteOffset(std::string_view text, std::size_t position);

std::string left(std::string_view text, std::size_t count);
std::string right(std::string_view text, std::size_t count);
std::string mid(std::string_view text, std::size_t start, std::size_t count = std::string_view::npos);

enum class Compare { Binary, Text };

// 1-based position of `find` in `text` at or after `start`, 0 when absent. An empty `find` is found at
// `start` (when start is within the text plus one).
std::size_t instr(std::string_view text, std::string_view find, std::size_t start = 1,
                  Compare compare = Compare::Binary);
// The last occurrence that begins at or before `start` (0: anywhere), 0 when absent.
std::size_t instrRev(std::string_view text, std::string_view find, std::size_t start = 0,
                     Compare compare = Compare::Binary);
std::string replaceAll(std::string_view text, std::string_view find, std::string_view with,
                       Compare compare = Compare::Binary);

// Trims blanks (U+0020) only, like the host language's Trim.
std::string_view trim(std::string_view text);
std::string_view trimLeft(std::string_view text);
std::string_view trimRight(std::string_view text);

// Case for the "ignoring case" comparisons: ASCII and the letters of the Windows-1252 code page.
char32_t upperChar(char32_t c);
char32_t lowerChar(char32_t c);
std::string upperCase(std::string_view text);
std::string lowerCase(std::string_view text);
bool equalsIgnoringCase(std::string_view a, std::string_view b);
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix);

} // namespace scriven
