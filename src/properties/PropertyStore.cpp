#include "properties/PropertyStore.h"

#include <utility>

#include "properties/PropertyDefinitions.h"

namespace scriven {

void PropertyStore::resetProperties()
{
    for (const PropertyDefinition& d : propertyDefinitions()) {
        texts_[indexOf(d.property)] = d.defaultText;
        numbers_[indexOf(d.property)] = 0;
    }
}

const std::string& PropertyStore::text(Property p) const
{
    requireKind(p, {PropertyKind::Text, PropertyKind::TimeOut});
    return texts_[indexOf(p)];
}

void PropertyStore::setText(Property p, std::string value)
{
    requireKind(p, {PropertyKind::Text, PropertyKind::TimeOut});
    texts_[indexOf(p)] = std::move(value);
}

std::int32_t PropertyStore::number(Property p) const
{
    requireKind(p, {PropertyKind::Number});
    return numbers_[indexOf(p)];
}

void PropertyStore::setNumber(Property p, std::int32_t value)
{
    requireKind(p, {PropertyKind::Number});
    numbers_[indexOf(p)] = value;
}

} // namespace scriven
