#include "control/diagnostics/RequestVariables.h"

#include "properties/PropertyStore.h"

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

} // namespace scriven
