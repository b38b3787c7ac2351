#pragma once

#include "net/ctlHttpRequest.h"
#include "platform/runtime/UiThread.h"

namespace scriven {

// Resets a request control and puts on it what every request of the editor and its dialogs carries: the
// ten cookies, the ten URL variables and, once one is known, the content identifier as "svContentID".
// Pairs with empty names go on too; the request control leaves them out of what it sends.
void setRequestVariables(UiThread& ui, ctlHttpRequest& request);

} // namespace scriven
