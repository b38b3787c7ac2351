/*
 * Answers the toolbar setup's questions through readers kept per user-interface thread; a reader
 * not yet installed means "not set" or "blank".
 */
#include "toolbars/ToolbarSwitches.h"

#include "platform/runtime/Text.h"
#include "platform/runtime/UiThread.h"

namespace scriven {

ToolbarSwitches& ToolbarSwitches::of(UiThread& ui) { return ui.state<ToolbarSwitches>(); }

bool ToolbarSwitches::isYes(std::string_view property) const { return number && number(property) == 1; }

bool ToolbarSwitches::isBlank(std::string_view property) const
{
    return !text || trim(text(property)).empty();
}

} // namespace scriven
