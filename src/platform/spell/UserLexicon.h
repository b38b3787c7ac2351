#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace scriven {

// A user lexicon: a UTF-8 word list, one word a line.

// The words of the file; a missing file has none.
std::vector<std::string> readUserLexicon(const std::string& path);
// Adds the word at the end of the file at once, making the file (0600) and its folder when missing.
void appendToUserLexicon(const std::string& path, std::string_view word);

} // namespace scriven
