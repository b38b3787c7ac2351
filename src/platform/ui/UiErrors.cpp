/*
 * Raises error 380 with a fixed text and the caller's source.
 */
#include "platform/ui/UiErrors.h"

namespace scriven {

void throwInvalidPropertyValue(const std::string& source)
{
    throw RuntimeError(err::InvalidPropertyValue, "Invalid property value", source);
}

} // namespace scriven
