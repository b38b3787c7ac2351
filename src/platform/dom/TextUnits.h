#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace scriven {

// The units a text range moves by, over BodyText characters. A word is a run of letters, digits and
// apostrophes with the blanks after it; any other character is a word of its own with the blanks after it;
// a line end (CR LF) is one character and one word. The end of the text is a stop of its own.

std::optional<std::size_t> nextWordStart(const std::u32string& text, std::size_t position);
std::optional<std::size_t> previousWordStart(const std::u32string& text, std::size_t position);
bool isWordStart(const std::u32string& text, std::size_t position);
// A position kept within the text, and never between the CR and the LF of a line end.
std::size_t keptPosition(const std::u32string& text, std::size_t position);
std::optional<std::size_t> nextCharacter(const std::u32string& text, std::size_t position);
std::optional<std::size_t> previousCharacter(const std::u32string& text, std::size_t position);

} // namespace scriven
