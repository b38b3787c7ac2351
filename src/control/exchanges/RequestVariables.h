#pragma once

#include <cstdint>
#include <string_view>

#include "net/ctlHttpRequest.h"
#include "platform/runtime/UiThread.h"
#include "properties/PropertyStore.h"

namespace scriven {

// Resets a request control and puts on it what every request of the editor and its dialogs carries: the
// ten cookies, the ten URL variables and, once one is known, the content identifier as "svContentID".
// Pairs with empty names go on too; the request control leaves them out of what it sends.
void setRequestVariables(UiThread& ui, ctlHttpRequest& request);

// The whole seconds of `HttpTimeout`, which every request is given and its time-out report names.
std::int16_t httpTimeoutSeconds(const PropertyStore& store);

// Starts a request that carries its variables: `method` (0 GET, 1 POST) to `documentRoot` followed by
// `path`, on `domain` and the number in `port`, with httpTimeoutSeconds. A `port` or `HttpTimeout` that is
// not a number raises error 13.
void sendRequest(UiThread& ui, ctlHttpRequest& request, std::int32_t method, std::string_view path);

} // namespace scriven
