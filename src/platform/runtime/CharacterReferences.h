#pragma once

#include <string>
#include <string_view>

namespace scriven {

// Appends `raw` to `out` with its character references decoded: the named ones of HTML 4 (and "apos"),
// with their semicolon; decimal and hexadecimal ones, semicolon optional. Anything else stays as written.
void appendDecoded(std::string_view raw, std::string& out);
std::string decodeCharacterReferences(std::string_view raw);

// The text with each character the ANSI code page cannot carry (and each byte that is no UTF-8) written as
// "&#N;"; a text the code page carries whole comes back as it is, without a copy.
std::string referencingBeyondAnsi(std::string text);

} // namespace scriven
