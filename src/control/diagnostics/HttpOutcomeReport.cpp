#include "control/diagnostics/HttpOutcomeReport.h"

#include "control/diagnostics/DebugLog.h"
#include "control/exchanges/RequestVariables.h"
#include "platform/runtime/Convert.h"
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

void reportHttpError(UiThread& ui, MessageWindow& window, std::int16_t number, const std::string& description,
                     const std::string& path)
{
    reportHttpEvent(ui, window, "HTTP Error", "Error Number:" + str(number), description, path);
}

void reportHttpTimeout(UiThread& ui, MessageWindow& window, const std::string& path)
{
    const std::string seconds = str(httpTimeoutSeconds(ui.state<PropertyStore>()));
    reportHttpEvent(ui, window, "HTTP Timeout", "A timeout occurred during an HTTP request.",
                    "<p>The HTTP request exceeded the maximum time of " + seconds + " seconds.</p>", path);
}

} // namespace scriven
