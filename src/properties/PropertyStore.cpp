#include "properties/PropertyStore.h"

#include <stdexcept>
#include <utility>

#include "properties/PropertyDefinitions.h"

namespace scriven {

namespace {

// Asking a slot of the wrong kind is a fault of the caller, not a run-time error of the control.
const PropertyDefinition& requireKind(Property p, bool number)
{
    const PropertyDefinition& d = definitionOf(p);
    if ((d.kind == PropertyKind::Number) != number)
        throw std::logic_error(d.name + (number ? " is not held as a number" : " is not held as text"));
    return d;
}

} // namespace

void PropertyStore::resetProperties()
{
    for (const PropertyDefinition& d : propertyDefinitions()) {
        texts_[indexOf(d.property)] = d.defaultText;
        numbers_[indexOf(d.property)] = 0;
    }
}

const std::string& PropertyStore::text(Property p) const
{
    requireKind(p, false);
    return texts_[indexOf(p)];
}

void PropertyStore::setText(Property p, std::string value)
{
    requireKind(p, false);
    texts_[indexOf(p)] = std::move(value);
}

std::int32_t PropertyStore::number(Property p) const
{
    requireKind(p, true);
    return numbers_[indexOf(p)];
}

void PropertyStore::setNumber(Property p, std::int32_t value)
{
    requireKind(p, true);
    numbers_[indexOf(p)] = value;
}

} // namespace scriven
