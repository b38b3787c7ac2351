#pragma once

#include <string>

#include "platform/runtime/UiThread.h"

namespace scriven {

// True when `domain` and `port` are both set. Otherwise shows the configuration-error page in the message
// window (whatever the debug mode), returns when the user has closed it, and gives False.
bool checkConfiguration(UiThread& ui);

// The page naming the missing parameters and showing the OBJECT tag they belong in.
std::string configurationErrorPage(bool domainMissing, bool portMissing);

} // namespace scriven
