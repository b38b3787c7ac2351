#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "properties/Property.h"

namespace scriven {

// One value per public property, held once per user-interface thread (ui.state<PropertyStore>()) and so
// shared by every editor control on it. The setters write it, and so do a few writers that bypass them (the
// content reply, an opened local file, the save reply); everything else reads the values here directly.
class PropertyStore {
public:
    PropertyStore() { resetProperties(); }

    // Every default: the empty text, "30" and "300" for the time-outs, 0 for every number. Each control
    // created on the thread does this, also to the values an earlier control was using.
    void resetProperties();

    // A text or time-out slot (a time-out holds the decimal text of a 16-bit integer).
    const std::string& text(Property p) const;
    void setText(Property p, std::string value);

    // The content method or a switch, as the caller stored it.
    std::int32_t number(Property p) const;
    void setNumber(Property p, std::int32_t value);

    // The two switch tests: most readers take a switch as on only when it holds exactly 1 (`yes`), a few
    // for any value but 0 (SwitchTests.h names them). A script's true (-1) passes only the second.
    bool isYes(Property p) const { return number(p) == static_cast<std::int32_t>(lbYesNo::yes); }
    bool isNonZero(Property p) const { return number(p) != 0; }

private:
    std::array<std::string, propertyCount> texts_;
    std::array<std::int32_t, propertyCount> numbers_{};
};

} // namespace scriven
