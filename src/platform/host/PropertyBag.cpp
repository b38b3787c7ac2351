#include "platform/host/PropertyBag.h"

#include "platform/runtime/Text.h"

namespace scriven {

Variant PropertyBag::readProperty(std::string_view key, const Variant& defaultValue) const
{
    auto found = indexByFoldedKey_.find(lowerCase(key));
    if (found == indexByFoldedKey_.end())
        return defaultValue;
    return entries_[found->second].value;
}

void PropertyBag::writeProperty(std::string_view key, const Variant& value, const Variant&)
{
    auto [found, added] = indexByFoldedKey_.try_emplace(lowerCase(key), entries_.size());
    if (added) {
        entries_.push_back({std::string(key), value});
        return;
    }
    entries_[found->second] = {std::string(key), value};
}

bool PropertyBag::contains(std::string_view key) const { return indexByFoldedKey_.contains(lowerCase(key)); }

} // namespace scriven
