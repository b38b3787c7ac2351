/*
 * Sets up the containers through the traits they pass to Control: each has its own window, and
 * Window also takes focus and forms a focus group.
 */
#include "platform/ui/Containers.h"

namespace scriven {

Frame::Frame(Control& parent, std::string name) : Control(parent, std::move(name), Kind{.ownWindow = true}) {}

Window::Window(UiThread& thread, std::string name)
    : Control(thread, std::move(name), Kind{.ownWindow = true, .takesFocus = true, .focusGroup = true})
{
}

Window::Window(Control& parent, std::string name)
    : Control(parent, std::move(name), Kind{.ownWindow = true, .takesFocus = true, .focusGroup = true})
{
}

} // namespace scriven
