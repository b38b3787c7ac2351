#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "properties/Property.h"

namespace scriven {

// One public property: how it is held and set, its default, and the keys of its property-bag row.
struct PropertyDefinition {
    Property property;
    std::string name;
    PropertyKind kind;
    SetterKind setter;
    // For text and time-out slots; every number defaults to 0.
    std::string defaultText;
    // The key asked for when the bag is read, and the one written when it is saved; they differ in letter
    // case for 31 properties, so a saved bag reads back whole only where the container ignores case.
    std::string readKey;
    std::string writeKey;
};

// In interface order; definitions()[indexOf(p)] is p's.
const std::vector<PropertyDefinition>& propertyDefinitions();
const PropertyDefinition& definitionOf(Property p);
// p's definition, when p is of one of these kinds. Asking a property as another kind is a fault of the
// caller (std::logic_error), not a run-time error of the control.
const PropertyDefinition& requireKind(Property p, std::initializer_list<PropertyKind> kinds);

// The order in which the bag is read and written: the interface order, except that `MaxUploadSize` and
// `DisableEditImageWidthHeight` follow `DisableDeleteImage`, and the cookie and URL variables come as all
// ten names, then all ten values.
const std::vector<Property>& bagOrder();

} // namespace scriven
