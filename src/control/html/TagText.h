#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace scriven {

// The text of one collected tag, from its "<" through its closing ">". A tag is split into parts at blanks
// outside quoted values; a value is quoted when a double or single quote follows its "=" directly, and it
// runs to the same quote.

// Index of the blank that ends the part starting at `start`, or of the tag's closing ">" for the last part.
std::size_t findAttributeEnd(std::string_view tag, std::size_t start);

// Drops every attribute whose name begins with "designtime" (any case), with its value and the blank
// before it. The editing surface writes them for its own bookkeeping.
std::string removeDesignTimeAttributes(std::string_view tag);

// Lower-cases the tag name and the attribute names; values keep their case.
std::string lowercaseAttributeNames(std::string_view tag);

// The tag's name: after "</" or "<" up to the first blank, or up to the first ">" when it has no blank.
std::string_view tagName(std::string_view tag);

} // namespace scriven
