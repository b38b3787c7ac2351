#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/Variant.h"

namespace scriven {

class PropertyBag;
class UserControl;

// The container side of hosting one control: it raises the control's lifecycle events in the
// container's order, holds the extender's position, size and visibility (twips), answers the ambient
// user mode, and records the property-change notices and the events the control raises to the page.
// A web page is the container of the editor control; a user control is the container of its children.
class ControlSite {
public:
    struct RaisedEvent {
        std::string name;
        std::vector<Variant> arguments;
    };

    // A control the page (or the program) holds directly, shown and hidden by show() and hide().
    explicit ControlSite(UserControl& control, bool userMode = true);
    // A child control inside a user control: its ambient properties are its parent's, and it is shown
    // while its Visible is True and its parent is shown.
    ControlSite(UserControl& control, ControlSite& parent);
    ControlSite(const ControlSite&) = delete;
    ControlSite& operator=(const ControlSite&) = delete;
    ~ControlSite();

    // Creation: raises UserControl_Initialize once.
    void create();
    // The bag read: at most once, after creation and before the first showing. Without a bag the
    // container simply does not call it.
    void readProperties(PropertyBag& bag);
    // Visible = True: raises UserControl_Show and then UserControl_Paint when the control becomes shown;
    // again after a hide. Creation never shows: the container shows the control after the bag read.
    void show();
    // Raises UserControl_Paint when the control is shown; a hidden control is not painted.
    void paint();
    // Visible = False: raises UserControl_Hide when the control was shown, and hides its shown children.
    void hide() { setVisible(false); }
    // The bag write, whenever the container saves, from creation on.
    void writeProperties(PropertyBag& bag);

    bool created() const { return created_; }
    bool shown() const { return shown_; }

    // The extender. A write of Width or Height that changes it raises UserControl_Resize before it
    // returns (once the control is created), so the writer reads back what the control made of it. A
    // write of Visible shows or hides the control (a child only while its parent is shown).
    int left() const { return left_; }
    int top() const { return top_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool visible() const { return visible_; }
    void setLeft(int twips) { left_ = twips; }
    void setTop(int twips) { top_ = twips; }
    void setWidth(int twips);
    void setHeight(int twips);
    void setVisible(bool visible);

    // The ambient user mode: True at run time, False in a design environment.
    bool userMode() const { return parent_ ? parent_->userMode() : userMode_; }

    // The control's notice that a property changed; the container keeps it for whoever saves.
    void propertyChanged(std::string_view name);
    const std::vector<std::string>& changedProperties() const { return changedProperties_; }

    // Every event the control raised through its dispatch, in order.
    const std::vector<RaisedEvent>& raisedEvents() const { return raisedEvents_; }

    // Error 91 once the control is gone.
    UserControl& control() const;

private:
    friend class UserControl;
    void requireCreated(const char* what) const;
    void attach(UserControl& control);
    // Shows or hides the control as its Visible and its parent's state ask, then its children.
    void update();
    void resize(int& dimension, int twips);

    UserControl* control_ = nullptr;
    ControlSite* parent_ = nullptr;
    std::vector<ControlSite*> children_;
    std::size_t eventConnection_ = 0;
    bool userMode_ = true;
    bool visible_;
    bool created_ = false;
    bool propertiesRead_ = false;
    bool everShown_ = false;
    bool shown_ = false;
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::string> changedProperties_;
    std::vector<RaisedEvent> raisedEvents_;
};

} // namespace scriven
