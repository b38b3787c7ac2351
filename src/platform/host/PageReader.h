#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/PropertyBag.h"

namespace scriven {

struct PageParam {
    std::string name;
    std::string value;
};

// The OBJECT element of a page as the container reads it.
struct ObjectElement {
    // The width and height attributes as written ("600", "100%"), entities decoded; "" when absent.
    std::string width;
    std::string height;
    // The PARAMs of the element itself (not of an OBJECT nested inside it), in page order.
    std::vector<PageParam> params;

    // The PARAMs as the control's property bag: text values, and where the page names a PARAM twice in
    // any letter case, the first one counts, as for a repeated attribute.
    PropertyBag propertyBag() const;
};

class PageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the first OBJECT element of an HTML page, whatever the letter case of its tags and attributes and
// whatever their quoting (double, single or none); comments, scripts and style sheets are skipped, a PARAM
// without a value has the empty text. PageError when the page has no OBJECT element.
ObjectElement readObjectElement(std::string_view page);

} // namespace scriven
