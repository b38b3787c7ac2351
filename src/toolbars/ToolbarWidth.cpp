/*
 * Adds up visible button widths in 16 bits; a sum that no longer fits ends the loop before it is
 * stored.
 */
#include "toolbars/ToolbarWidth.h"

#include "platform/runtime/Convert.h"
#include "platform/ui/Toolbar.h"

namespace scriven {

std::int16_t getToolbarWidth(const Toolbar& tlbr)
{
    std::int16_t width = 0;
    ignoreErrors([&] {
        for (const auto& button : tlbr.buttons()) {
            if (button->visible())
                width = checkedInt16(static_cast<std::int64_t>(width) + button->width());
        }
    });
    return width;
}

} // namespace scriven
