#pragma once

#include <string_view>

namespace scriven {

// The name of one collected tag, from its "<" through its closing ">": after "</" or "<" up to the first
// blank, or up to the first ">" when it has no blank.
std::string_view tagName(std::string_view tag);

} // namespace scriven
