#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace scriven {

class UiThread;

// The control's public properties as the toolbar setup reads them, by property name: the switches as
// numbers, the paths as text. The property store lives above the toolbars, so whoever holds it (the
// editor control) installs the two readers once per user-interface thread; until then every switch reads
// 0 and every path "", which are the store's defaults.
struct ToolbarSwitches {
    std::function<std::int32_t(std::string_view property)> number;
    std::function<std::string(std::string_view property)> text;

    static ToolbarSwitches& of(UiThread& ui);

    // A switch holds 1 (`yes`); any other value counts as not set.
    bool isYes(std::string_view property) const;
    // Empty once the blanks around it are taken off.
    bool isBlank(std::string_view property) const;
};

} // namespace scriven
