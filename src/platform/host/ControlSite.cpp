#include "platform/host/ControlSite.h"

#include <stdexcept>

#include "platform/host/UserControl.h"
#include "platform/runtime/RuntimeError.h"

namespace scriven {

ControlSite::ControlSite(UserControl& control, bool userMode) : control_(&control), userMode_(userMode)
{
    if (control.site_)
        throw std::logic_error("the control is already held by a container");
    control.site_ = this;
    eventConnection_ = control.dispatch().EventRaised.connect(
        [this](const std::string& name, const std::vector<Variant>& arguments) {
            raisedEvents_.push_back({name, arguments});
        });
}

ControlSite::~ControlSite()
{
    if (!control_)
        return;
    control_->dispatch().EventRaised.disconnect(eventConnection_);
    control_->site_ = nullptr;
}

UserControl& ControlSite::control() const
{
    if (!control_)
        throw RuntimeError(err::ObjectNotSet);
    return *control_;
}

// Calling the lifecycle out of the container's order is a fault of the container, not a run-time error
// of the control.
void ControlSite::requireCreated(const char* what) const
{
    if (!created_)
        throw std::logic_error(std::string(what) + " before the control was created");
}

void ControlSite::create()
{
    if (created_)
        throw std::logic_error("the control was created already");
    UserControl& newControl = control();
    created_ = true;
    newControl.UserControl_Initialize();
}

void ControlSite::readProperties(PropertyBag& bag)
{
    requireCreated("the property-bag read");
    if (propertiesRead_ || everShown_)
        throw std::logic_error("the property bag is read once, before the control is first shown");
    propertiesRead_ = true;
    control().UserControl_ReadProperties(bag);
}

void ControlSite::show()
{
    requireCreated("showing");
    if (shown_)
        return;
    UserControl& shownControl = control();
    // Shown before the event, so that a paint during the start-up's modal loops reaches the control.
    shown_ = true;
    everShown_ = true;
    shownControl.UserControl_Show();
    paint();
}

void ControlSite::paint()
{
    if (!shown_)
        return;
    control().UserControl_Paint();
}

void ControlSite::hide()
{
    if (!shown_)
        return;
    UserControl& hiddenControl = control();
    shown_ = false;
    hiddenControl.UserControl_Hide();
}

void ControlSite::writeProperties(PropertyBag& bag)
{
    requireCreated("the property-bag write");
    control().UserControl_WriteProperties(bag);
}

void ControlSite::setWidth(int twips)
{
    if (twips == width_)
        return;
    width_ = twips;
    if (created_)
        control().UserControl_Resize();
}

void ControlSite::setHeight(int twips)
{
    if (twips == height_)
        return;
    height_ = twips;
    if (created_)
        control().UserControl_Resize();
}

void ControlSite::setVisible(bool visible)
{
    if (visible)
        show();
    else
        hide();
}

void ControlSite::propertyChanged(std::string_view name) { changedProperties_.emplace_back(name); }

} // namespace scriven
