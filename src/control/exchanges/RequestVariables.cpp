#include "control/exchanges/RequestVariables.h"

#include <string>

#include "platform/runtime/Convert.h"

namespace scriven {

void setRequestVariables(UiThread& ui, ctlHttpRequest& request)
{
    const PropertyStore& store = ui.state<PropertyStore>();
    request.reset();
    for (int n = 1; n <= requestVariablePairs; ++n)
        request.addCookieVariable(store.text(cookieName(n)), store.text(cookieValue(n)));
    for (int n = 1; n <= requestVariablePairs; ++n)
        request.addUrlVariable(store.text(urlName(n)), store.text(urlValue(n)));
    if (!store.text(Property::ContentID).empty())
        request.addUrlVariable("svContentID", store.text(Property::ContentID));
}

std::int16_t httpTimeoutSeconds(const PropertyStore& store)
{
    return roundToInt16(wholePart(toDouble(store.text(Property::HttpTimeout))));
}

void sendRequest(UiThread& ui, ctlHttpRequest& request, std::int32_t method, std::string_view path)
{
    const PropertyStore& store = ui.state<PropertyStore>();
    request.http(method, store.text(Property::domain), store.text(Property::documentRoot) + std::string(path),
                 httpTimeoutSeconds(store), roundToInt32(wholePart(toDouble(store.text(Property::port)))));
}

} // namespace scriven
