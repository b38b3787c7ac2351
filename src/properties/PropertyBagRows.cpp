#include "properties/PropertyBagRows.h"

#include "properties/PropertyDefinitions.h"

namespace scriven {

Variant bagDefault(Property p)
{
    const PropertyDefinition& d = definitionOf(p);
    if (d.kind == PropertyKind::Number)
        return std::int32_t{0};
    return d.defaultText;
}

void readProperties(ControlProperties& properties, const PropertyBag& bag)
{
    for (Property p : bagOrder())
        ignoreErrors([&] { properties.set(p, bag.readProperty(definitionOf(p).readKey, bagDefault(p))); });
}

void writeProperties(ControlProperties& properties, PropertyBag& bag)
{
    for (Property p : bagOrder())
        ignoreErrors([&] { bag.writeProperty(definitionOf(p).writeKey, properties.get(p), bagDefault(p)); });
}

} // namespace scriven
