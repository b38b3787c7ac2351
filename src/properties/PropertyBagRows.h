#pragma once

#include "platform/host/PropertyBag.h"
#include "platform/host/Variant.h"
#include "properties/ControlProperties.h"

namespace scriven {

// The default handed to the bag for a property's row: the empty text, 0 as a 32-bit integer, or the
// time-out's default as text.
Variant bagDefault(Property p);

// The container's bag read: every row in bag order runs its property's setter with the value under the read
// key (or the row's default). A row that fails, for instance a value that does not convert to the
// property's type ("yes" for a switch, "40000" for a time-out), is skipped and the property keeps its value.
void readProperties(ControlProperties& properties, const PropertyBag& bag);

// The container's save: every row in bag order writes its property's getter under the write key. A row
// that fails is skipped.
void writeProperties(ControlProperties& properties, PropertyBag& bag);

} // namespace scriven
