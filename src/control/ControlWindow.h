#pragma once

#include <memory>
#include <string>

#include "platform/ui/Control.h"

namespace scriven {

// A hosted control's own window, which holds its child controls. Made here, apart from the control,
// because the document layer has a Window class of its own that the editing surface brings in.
std::unique_ptr<Control> makeControlWindow(UiThread& ui, std::string name);

} // namespace scriven
