#include "platform/ui/Control.h"

#include <algorithm>

#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UserDriver.h"

namespace scriven {

namespace {

// Rounds down for negative numbers too, where plain division rounds towards zero: -1 by 15 gives
// -((1 + 14) / 15) = -1, not 0. The divisor must be positive.
int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

std::string controlName(const Control& c)
{
    std::string text = "the control \"";
    text += c.name();
    if (c.index() >= 0) {
        text += '(';
        text += std::to_string(c.index());
        text += ')';
    }
    text += '"';
    return text;
}

} // namespace

Control::Control(Control& parent, std::string name, Kind kind)
    : thread_(&parent.thread()), desktop_(parent.desktop_), name_(std::move(name)), kind_(kind), parent_(&parent)
{
    parent.children_.push_back(this);
    attach();
}

Control::Control(UiThread& thread, std::string name, Kind kind)
    : thread_(&thread), desktop_(Desktop::shared(thread)), name_(std::move(name)), kind_(kind)
{
    attach();
    desktop_->topLevels_.push_back(this);
    // Gives a new top-level control a number one above the last, placing it after those shown
    // before.
    desktop_->shownOrder_[this] = ++desktop_->lastShown_;
}

void Control::attach()
{
    if (kind_.ownWindow)
        hWnd_ = desktop_->registerWindow(*this);
}

Control::~Control()
{
    desktop_->unregister(*this);
    // Children are not owned: they live on without a parent, and must not keep a pointer to this
    // one.
    for (Control* child : children_)
        child->parent_ = nullptr;
    if (parent_)
        std::erase(parent_->children_, this);
}

Control* Control::find(std::string_view name, int index) const
{
    for (Control* child : children_) {
        // Depth first: a child's whole subtree is searched before its next sibling. A negative
        // index matches any index.
        if (equalsIgnoringCase(child->name(), name) && (index < 0 || child->index() == index))
            return child;
        if (Control* found = child->find(name, index))
            return found;
    }
    return nullptr;
}

const Control& Control::topLevel() const
{
    const Control* c = this;
    while (c->parent_)
        c = c->parent_;
    return *c;
}

void Control::setWidth(int twips) { move(left_, top_, twips, height_); }

void Control::setHeight(int twips) { move(left_, top_, width_, twips); }

void Control::move(int left, int top, int width, int height)
{
    if (width < 0 || height < 0)
        throw RuntimeError(err::InvalidPropertyValue, name_);
    // The position is set before resizeTo() so that a Resize handler sees it; a move alone raises
    // no event.
    left_ = left;
    top_ = top;
    resizeTo(width, height);
}

void Control::resizeTo(int width, int height)
{
    // An unchanged size raises nothing, so a Resize handler can set the same size again without
    // recursion.
    if (width == width_ && height == height_)
        return;
    width_ = width;
    height_ = height;
    Resize();
}

void Control::releaseChildren()
{
    // Clears the focus if it lies on this control or below it. This has to come before the parent
    // links are cut, since the walk follows them.
    for (Control* focus = desktop_->focused_; focus; focus = focus->parent_) {
        if (focus == this) {
            desktop_->focused_ = nullptr;
            break;
        }
    }
    for (Control* child : children_)
        child->parent_ = nullptr;
    children_.clear();
}

void Control::setVisible(bool visible)
{
    // Only a top-level control going from hidden to visible comes to the front; showing it again
    // changes no order.
    if (visible && !visible_ && !parent_)
        desktop_->bringToFront(*this);
    visible_ = visible;
}

bool Control::shown() const
{
    for (const Control* c = this; c; c = c->parent_) {
        if (!c->visible_)
            return false;
    }
    return true;
}

bool Control::usable() const
{
    for (const Control* c = this; c; c = c->parent_) {
        if (!c->visible_ || !c->enabled_)
            return false;
    }
    return true;
}

int Control::screenLeftTwips() const { return left_ + (parent_ ? parent_->screenLeftTwips() : 0); }

int Control::screenTopTwips() const { return top_ + (parent_ ? parent_->screenTopTwips() : 0); }

RECT Control::screenRect() const
{
    int x = screenLeftTwips(), y = screenTopTwips();
    // Each edge is converted by itself, so neighbours meet without a gap. At 15 twips a pixel, a
    // control from 20 to 40 covers pixels 1 to 2, and one starting at 40 starts at pixel 2.
    return RECT{floorDiv(x, Screen::twipsPerPixelX()), floorDiv(y, Screen::twipsPerPixelY()),
                floorDiv(x + width_, Screen::twipsPerPixelX()), floorDiv(y + height_, Screen::twipsPerPixelY())};
}

bool Control::hasFocus() const { return desktop_->focused() == this; }

void Control::setFocus()
{
    if (!kind_.takesFocus || !usable())
        throw RuntimeError(err::InvalidProcedureCall, name_);
    desktop_->moveFocus(this);
}

void Control::requireUsable(std::string_view action) const
{
    std::string what = std::string(action) + " " + controlName(*this);
    if (!shown())
        throw UserDriverError("cannot " + what + ": it is not visible");
    if (!usable())
        throw UserDriverError("cannot " + what + ": it is disabled");
    if (const Control* form = desktop_->blockingModal(*this))
        throw UserDriverError("cannot " + what + ": the modal form \"" + form->name() + "\" is in front");
    desktop_->notePersonAction();
}

void Control::actByUser(std::string_view action)
{
    // Checked before the focus moves, so a refused action changes nothing.
    requireUsable(action);
    if (kind_.takesFocus)
        desktop_->moveFocus(this);
}

void Control::mouseDown(int button, int x, int y)
{
    actByUser("press the mouse on");
    MouseDown(button, 0, x, y);
}

void Control::mouseUp(int button, int x, int y)
{
    // Checked again, as a MouseDown handler may have hidden or disabled the control.
    requireUsable("release the mouse on");
    MouseUp(button, 0, x, y);
}

void Control::click()
{
    mouseDown(vbLeftButton, 0, 0);
    mouseUp(vbLeftButton, 0, 0);
    // Runs after both mouse events; CheckBox overrides it to toggle its value.
    clicked();
}

void Control::doubleClick()
{
    // The second press of a double click raises DblClick where the first raised MouseDown.
    click();
    // The first click's handlers may have hidden the control or opened a modal form in front.
    requireUsable("double-click");
    DblClick();
    MouseUp(vbLeftButton, 0, 0, 0);
}

} // namespace scriven
