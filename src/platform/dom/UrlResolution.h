#pragma once

#include <string>
#include <string_view>

namespace scriven {

// An address as the document reads it: `reference` resolved against `base` (an absolute address).
// A reference with a scheme of its own, or an empty base, comes back unchanged.
std::string resolveUrl(std::string_view base, std::string_view reference);
// Whether the address begins with a scheme ("http:", "file:").
bool hasScheme(std::string_view address);

} // namespace scriven
