#pragma once

#include <string_view>
#include <vector>

namespace scriven {

// The lines of a text file, each without its LF or CR LF; a last line needs no end.
std::vector<std::string_view> splitLines(std::string_view bytes);

} // namespace scriven
