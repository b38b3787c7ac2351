#pragma once

#include <cstdint>
#include <string>

#include "platform/host/Variant.h"
#include "platform/runtime/UiThread.h"
#include "properties/Property.h"
#include "properties/PropertyOwner.h"
#include "properties/PropertyStore.h"

namespace scriven {

class Dispatch;

// The getter and setter pairs of one editor control's public properties. The values live in the thread's
// PropertyStore, shared with every other control on the thread; what a write does besides storing goes to
// this control's owner.
class ControlProperties {
public:
    ControlProperties(UiThread& ui, PropertyOwner& owner);

    // Plain getters return the held value; `content` reads the live document, formats it once more and
    // keeps it; the time-outs return their text as a 16-bit integer.
    std::string getText(Property p);
    std::int32_t getNumber(Property p) const;
    std::int16_t getTimeOut(Property p) const;
    // The getter of any property, as the type it has on the interface.
    Variant get(Property p);

    // Every setter stores and notifies, even when the value is unchanged; the interface switches then
    // refresh the interface, and `content` is logged first and displayed last.
    void setText(Property p, std::string newValue);
    void setNumber(Property p, std::int32_t newValue);
    void setTimeOut(Property p, std::int16_t newValue);
    // The setter of any property, after the value is converted to its type; a value that does not convert
    // raises the conversion's error before anything is stored.
    void set(Property p, const Variant& newValue);

    // Makes the 119 properties reachable by name for the page's script, each with its interface type, so
    // that a time-out of "abc" or 40000 is refused before its setter runs.
    void registerWith(Dispatch& dispatch);

private:
    void notify(Property p);

    UiThread& ui_;
    PropertyOwner& owner_;
    PropertyStore& store_;
};

} // namespace scriven
