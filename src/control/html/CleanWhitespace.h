#pragma once

#include <string>

namespace scriven {

// The bytes the cleaning takes for whitespace.
inline bool isCleanedWhitespace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// Turns line ends and tabs into blanks, collapses runs of blanks, drops a blank between two tags and trims.
// `s` keeps the cleaned form, which still holds a blank at an end where a line end or tab stood there; the
// result is that form trimmed.
std::string cleanWhitespace(std::string& s);

// The same cleaning, with `s` left holding the trimmed result and no copy of it made.
void cleanWhitespaceTrimmed(std::string& s);

} // namespace scriven
