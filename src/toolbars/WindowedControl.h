#pragma once

#include <string>
#include <string_view>

#include "platform/host/ControlSite.h"
#include "platform/host/UserControl.h"
#include "platform/ui/Containers.h"

namespace scriven {

// A user control with a window of its own: its child controls sit on surface(), which takes the place,
// size and visibility its container gives the control (the extender). The control's own size is the
// extender's, so a layout reads and writes width() and height() and then lets the surface follow.
class WindowedControl : public UserControl {
public:
    Window& surface() { return surface_; }
    const Window& surface() const { return surface_; }

    // Brings the surface to the extender's place, size and visibility. A container that moves the control
    // without resizing it calls this, since a move raises no event.
    void followExtender();

protected:
    // A control on the screen, or one inside a container's window.
    WindowedControl(UiThread& ui, std::string name);
    WindowedControl(Control& container, std::string name);

    UiThread& ui() const { return surface_.thread(); }
    int width() const { return site().width(); }
    int height() const { return site().height(); }
    void setWidth(int twips) { site().setWidth(twips); }
    void setHeight(int twips) { site().setHeight(twips); }

    // The container's notice that a property changed; a control no container holds has nobody to tell.
    void propertyChanged(std::string_view name);

    void UserControl_Show() override { followExtender(); }
    void UserControl_Hide() override { followExtender(); }

private:
    Window surface_;
};

} // namespace scriven
