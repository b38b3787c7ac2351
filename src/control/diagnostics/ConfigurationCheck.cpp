#include "control/diagnostics/ConfigurationCheck.h"

#include "control/diagnostics/frmMessageWindow.h"
#include "properties/PropertyStore.h"

namespace scriven {

std::string configurationErrorPage(bool domainMissing, bool portMissing)
{
    std::string page = "<font face='Verdana' size='2'><p>Scriven is not configured correctly within the container "
                       "HTML document. You are missing the following ";
    page += domainMissing && portMissing ? "parameters:</p>" : "parameter:</p>";
    if (domainMissing)
        page += "<blockquote>Domain</blockquote>";
    if (portMissing)
        page += "<blockquote>Port</blockquote>";
    page += "<p>Scriven's &lt;object&gt; tag must have the domain and port parameter as shown below:</p>"
            "<p>&lt;OBJECT ...&gt;<br>"
            "&nbsp;&nbsp;&nbsp;&lt;PARAM NAME=\"domain\"<br>"
            "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;VALUE=\"www.example.com\"&gt;<Br>"
            "&nbsp;&nbsp;&nbsp;&lt;PARAM NAME=\"port\"<br>"
            "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;VALUE=\"80\"&gt;<Br>"
            "&lt;/OBJECT&gt;</font>";
    return page;
}

bool checkConfiguration(UiThread& ui)
{
    const PropertyStore& store = ui.state<PropertyStore>();
    bool domainMissing = store.text(Property::domain).empty();
    bool portMissing = store.text(Property::port).empty();
    if (!domainMissing && !portMissing)
        return true;
    Form::defaultInstance<frmMessageWindow>(ui).showMessage(configurationErrorPage(domainMissing, portMissing),
                                                            "Dorvan Scriven Configuration Error", "", 7000,
                                                            4000, false);
    return false;
}

} // namespace scriven
