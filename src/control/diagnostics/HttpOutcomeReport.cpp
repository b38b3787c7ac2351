#include "control/diagnostics/HttpOutcomeReport.h"

#include "control/diagnostics/DebugLog.h"
#include "properties/PropertyStore.h"

namespace scriven {

void reportHttpEvent(UiThread& ui, MessageWindow& window, const std::string& title,
                     const std::string& message, const std::string& detail, const std::string& path)
{
    std::string caption = title + " (" + path + ")";
    if (ui.state<PropertyStore>().isYes(Property::DebugMode)) {
        // Waits nest: a report that began waiting later sees the window close first.
        ui.loop().runModal([&] { return !window.isShowing(); });
        window.showMessage(detail, caption, message, 8000, 6000, true);
    }
    debugLog(ui, caption);
    debugLog(ui, message);
    debugLog(ui, detail);
}

} // namespace scriven
