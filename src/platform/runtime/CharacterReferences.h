#pragma once

#include <string>
#include <string_view>

namespace scriven {

// Appends `raw` to `out` with its character references decoded: the named ones of HTML 4 (and "apos"),
// with their semicolon; decimal and hexadecimal ones, semicolon optional. Anything else stays as written.
void appendDecoded(std::string_view raw, std::string& out);
std::string decodeCharacterReferences(std::string_view raw);

} // namespace scriven
