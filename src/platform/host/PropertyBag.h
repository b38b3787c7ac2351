#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/host/Variant.h"

namespace scriven {

// The container's store of a control's saved state: for a web page, the PARAMs of the OBJECT tag. Keys
// match ignoring case, so a bag written with "hideRedo" answers a read of "HideRedo".
class PropertyBag {
public:
    struct Entry {
        std::string key;
        Variant value;
    };

    // The value stored under the key, or the default when the key is absent. The value comes back as it
    // was stored (a page's PARAMs are text); the reader converts it to its property's type.
    Variant readProperty(std::string_view key, const Variant& defaultValue = {}) const;

    // Stores the value under the key, replacing one stored under the same key in any letter case. The
    // value is kept even when it equals the default, so that a saved bag holds every row.
    void writeProperty(std::string_view key, const Variant& value, const Variant& defaultValue = {});

    bool contains(std::string_view key) const;

    // In the order the keys were first written, each spelled as last written.
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t> indexByFoldedKey_;
};

} // namespace scriven
