#pragma once

#include <string>
#include <string_view>

namespace scriven {

// Decodes the character entities of an attribute value: &amp; and the other named entities of HTML 4,
// &#233; and &#xE9;. Anything that is not a complete known entity stays as it is.
std::string decodeCharacterEntities(std::string_view text);

} // namespace scriven
