#pragma once

#include <gtest/gtest.h>

#include <string>

#include "menus/mcMenuBar.h"
#include "platform/host/PropertyBag.h"
#include "platform/runtime/UiThread.h"
#include "platform/ui/Containers.h"

namespace scriven {

// A bar 9000 twips wide on an editor's window at (100, 100) px, on the virtual clock.
struct MenuTest : testing::Test {
    UiThread thread{ClockKind::Virtual};
    Window editor{thread, "ctlScriven2"};
    mcMenuBar bar{editor};

    MenuTest()
    {
        editor.move(1500, 1500, 9000, 6000);
        bar.surface().setWidth(9000);
    }

    // The names of the shown items of a title, in order, separated by blanks.
    std::string shown(std::int16_t t) const
    {
        std::string names;
        for (const auto& item : bar.menuButton(t).menuItems) {
            if (item.mbiShowItem)
                names += (names.empty() ? "" : " ") + item.mbiName;
        }
        return names;
    }

    std::int16_t add(std::int16_t t, const std::string& name, std::int16_t parent = -1, bool separator = false,
                     bool show = true)
    {
        return bar.AddMenuItem(t, name, parent, name, "", show, false, false, separator);
    }
};

} // namespace scriven
