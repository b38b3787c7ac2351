#pragma once

#include <string>
#include <string_view>

#include "platform/host/Variant.h"
#include "properties/Property.h"

namespace scriven {

// What the setters and the `content` getter ask of the editor control whose property was reached. The
// control implements it; the properties know nothing else of the control.
class PropertyOwner {
public:
    virtual ~PropertyOwner() = default;

    // The container's ordinary notice that the property changed.
    virtual void propertyChanged(std::string_view name) = 0;
    // An interface switch was written: set up and lay out menus and toolbars again from the whole store
    // (nothing while the editor is not shown). Handles its own errors.
    virtual void enableInterface() = 0;
    // `content` was written: put it into the editing surface. Handles its own errors.
    virtual void displayContent() = 0;
    // The live document in the given form, already in the control's HTML text format; Empty when it cannot
    // be read.
    virtual Variant getContent(lbContentMethod contentType) = 0;
    // The control's HTML text format.
    virtual std::string formatHTML(std::string html) = 0;
};

} // namespace scriven
