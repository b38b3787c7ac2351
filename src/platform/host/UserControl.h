#pragma once

#include "platform/host/Dispatch.h"

namespace scriven {

class ControlSite;
class PropertyBag;

// The control side of hosting: a control overrides the container's events it handles, registers the
// members a late-bound caller may reach in dispatch(), and reaches its container through site().
class UserControl {
public:
    UserControl() = default;
    UserControl(const UserControl&) = delete;
    UserControl& operator=(const UserControl&) = delete;
    virtual ~UserControl();

    // The container's events, in the order it raises them: creation, the bag read (only when the
    // container has a bag), show and paint, resize whenever the extent changes, hide, and the bag write
    // whenever the container saves. Show may come again after hide.
    virtual void UserControl_Initialize() {}
    virtual void UserControl_ReadProperties(PropertyBag&) {}
    virtual void UserControl_Show() {}
    virtual void UserControl_Paint() {}
    virtual void UserControl_Resize() {}
    virtual void UserControl_Hide() {}
    virtual void UserControl_WriteProperties(PropertyBag&) {}

    Dispatch& dispatch() { return dispatch_; }
    const Dispatch& dispatch() const { return dispatch_; }

    // The container holding this control; error 91 when no container holds it.
    ControlSite& site() const;
    bool hosted() const { return site_ != nullptr; }

private:
    friend class ControlSite;
    ControlSite* site_ = nullptr;
    Dispatch dispatch_;
};

} // namespace scriven
