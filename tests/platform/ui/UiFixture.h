#pragma once

#include <gtest/gtest.h>

#include "platform/runtime/UiThread.h"
#include "platform/ui/Containers.h"

namespace scriven {

// One thread on the virtual clock, and a window on the screen at (1500, 1500) twips = (100, 100) px to put
// controls on.
struct UiTest : testing::Test {
    UiThread thread{ClockKind::Virtual};
    Window surface{thread, "surface"};

    UiTest() { surface.move(1500, 1500, 6000, 4500); }
};

} // namespace scriven
