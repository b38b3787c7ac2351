#include "control/ControlWindow.h"

#include "platform/ui/Containers.h"

namespace scriven {

std::unique_ptr<Control> makeControlWindow(UiThread& ui, std::string name)
{
    return std::make_unique<Window>(ui, std::move(name));
}

} // namespace scriven
