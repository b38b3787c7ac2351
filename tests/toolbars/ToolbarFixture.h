#pragma once

#include <string>

#include <gtest/gtest.h>

#include "platform/host/ControlSite.h"
#include "platform/host/PropertyBag.h"
#include "platform/runtime/UiThread.h"
#include "platform/ui/Toolbar.h"
#include "properties/PropertyStore.h"

namespace scriven {

// One thread on the virtual clock and its property store.
struct ToolbarTest : testing::Test {
    UiThread thread{ClockKind::Virtual};
    PropertyStore& store = thread.state<PropertyStore>();
};

// A control on the screen in a container of its own, created and shown.
template <typename C> struct Hosted {
    C control;
    ControlSite site{control};

    template <typename... Args>
    explicit Hosted(UiThread& thread, Args&&... args) : control(thread, std::forward<Args>(args)...)
    {
        site.create();
        site.show();
    }
    C* operator->() { return &control; }
};

// A control created in a container of its own, its state read from a bag that holds `value` under `key`
// (nothing when the value is Empty).
template <typename C> struct FromBag {
    C control;
    ControlSite site{control};

    FromBag(UiThread& thread, std::string_view key, const Variant& value) : control(thread)
    {
        site.create();
        PropertyBag bag;
        if (!value.isEmpty())
            bag.writeProperty(key, value);
        site.readProperties(bag);
    }
    C* operator->() { return &control; }
};

// The visible buttons by key, a separator as "|": "openLocal saveToServer | spellCheck".
inline std::string shownButtons(const Toolbar& tlbr)
{
    std::string text;
    for (const auto& button : tlbr.buttons()) {
        if (!button->visible())
            continue;
        if (!text.empty())
            text += ' ';
        text += button->style() == ToolbarButton::tbrSeparator ? "|" : button->key();
    }
    return text;
}

} // namespace scriven
