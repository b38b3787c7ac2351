#include "platform/host/ControlSite.h"

#include <algorithm>
#include <stdexcept>

#include "platform/host/UserControl.h"
#include "platform/runtime/RuntimeError.h"

namespace scriven {

ControlSite::ControlSite(UserControl& control, bool userMode) : userMode_(userMode), visible_(false)
{
    attach(control);
}

// A child is Visible from the start, as a control placed on its parent is.
ControlSite::ControlSite(UserControl& control, ControlSite& parent) : parent_(&parent), visible_(true)
{
    attach(control);
    parent.children_.push_back(this);
}

void ControlSite::attach(UserControl& control)
{
    if (control.site_)
        throw std::logic_error("the control is already held by a container");
    control_ = &control;
    control.site_ = this;
    eventConnection_ = control.dispatch().EventRaised.connect(
        [this](const std::string& name, const std::vector<Variant>& arguments) {
            raisedEvents_.push_back({name, arguments});
        });
}

ControlSite::~ControlSite()
{
    for (ControlSite* child : children_)
        child->parent_ = nullptr;
    if (parent_)
        std::erase(parent_->children_, this);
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

void ControlSite::update()
{
    bool wanted = created_ && visible_ && (!parent_ || parent_->shown_);
    if (wanted == shown_)
        return;
    UserControl& target = control();
    // Shown before the event, so that a paint during the start-up's modal loops reaches the control and
    // children made visible by the start-up show at once.
    shown_ = wanted;
    if (wanted) {
        everShown_ = true;
        target.UserControl_Show();
        paint();
    } else {
        target.UserControl_Hide();
    }
    // A copy: a handler may create or destroy children.
    auto children = children_;
    for (ControlSite* child : children) {
        if (std::find(children_.begin(), children_.end(), child) != children_.end())
            child->update();
    }
}

void ControlSite::paint()
{
    if (!shown_)
        return;
    control().UserControl_Paint();
}

void ControlSite::writeProperties(PropertyBag& bag)
{
    requireCreated("the property-bag write");
    control().UserControl_WriteProperties(bag);
}

void ControlSite::setWidth(int twips) { resize(width_, twips); }
void ControlSite::setHeight(int twips) { resize(height_, twips); }

void ControlSite::resize(int& dimension, int twips)
{
    if (twips == dimension)
        return;
    dimension = twips;
    if (created_)
        control().UserControl_Resize();
}

void ControlSite::show()
{
    requireCreated("showing");
    setVisible(true);
}

void ControlSite::setVisible(bool visible)
{
    visible_ = visible;
    update();
}

void ControlSite::propertyChanged(std::string_view name) { changedProperties_.emplace_back(name); }

} // namespace scriven
