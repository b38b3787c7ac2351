/*
 * Keeps a control's window in step with the site its container gives it; while no container holds
 * the control, following and notifying do nothing, as there is no site to ask.
 */
#include "toolbars/WindowedControl.h"

namespace scriven {

WindowedControl::WindowedControl(UiThread& ui, std::string name) : surface_(ui, std::move(name)) {}

WindowedControl::WindowedControl(Control& container, std::string name) : surface_(container, std::move(name))
{
}

void WindowedControl::followExtender()
{
    if (!hosted())
        return;
    const ControlSite& extender = site();
    surface_.move(extender.left(), extender.top(), extender.width(), extender.height());
    surface_.setVisible(extender.shown());
}

void WindowedControl::propertyChanged(std::string_view name)
{
    if (hosted())
        site().propertyChanged(name);
}

} // namespace scriven
