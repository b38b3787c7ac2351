#pragma once

#include <string>

namespace scriven {

// The control's HTML text format: whitespace collapsed, tag and attribute names in lower case, design-time
// attributes removed, blocks on lines of their own indented two blanks per level, runs wrapped after the
// first blank at column 60, CR LF line ends, and U+00A2..U+00FF (the soft hyphen excepted) written as
// decimal character references. `html` is left holding its cleaned, trimmed form.
std::string formatHTML(std::string& html);

} // namespace scriven
