#pragma once

#include <cstdint>
#include <string>

#include "control/diagnostics/MessageWindow.h"
#include "platform/runtime/UiThread.h"

namespace scriven {

// Reports the outcome of one request: in debug mode in the message window (after waiting for one already
// showing to close), and always to the debug log, which writes only in debug mode. `path` is the request's
// path property, without `documentRoot`. No error handler of its own: an error reaches the caller's trap.
void reportHttpEvent(UiThread& ui, MessageWindow& window, const std::string& title,
                     const std::string& message, const std::string& detail, const std::string& path);

// The failures that every request reports alike: an error of the request control with its number, and the
// time-out after `HttpTimeout`.
void reportHttpError(UiThread& ui, MessageWindow& window, std::int16_t number, const std::string& description,
                     const std::string& path);
void reportHttpTimeout(UiThread& ui, MessageWindow& window, const std::string& path);

} // namespace scriven
