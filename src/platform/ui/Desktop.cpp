#include "platform/ui/Desktop.h"

#include <algorithm>

#include "platform/ui/Control.h"

namespace scriven {

// Controls hold the desktop as well, so that one destroyed after its thread's state (a form's controls
// retired to the loop) still finds it.
struct Desktop::Holder {
    std::shared_ptr<Desktop> desktop = std::make_shared<Desktop>();
};

Desktop& Desktop::of(UiThread& thread) { return *thread.state<Holder>().desktop; }

std::shared_ptr<Desktop> Desktop::shared(UiThread& thread) { return thread.state<Holder>().desktop; }

Control* Desktop::fromHandle(Hwnd hWnd) const
{
    auto it = windows_.find(hWnd);
    return it == windows_.end() ? nullptr : it->second;
}

namespace {

Hwnd deepestWindowAt(const Control& control, POINT point)
{
    const auto& children = control.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        const Control& child = **it;
        if (!child.hWnd() || !child.visible() || !child.enabled() || !child.screenRect().contains(point))
            continue;
        return deepestWindowAt(child, point);
    }
    return control.hWnd();
}

} // namespace

Hwnd Desktop::windowFromPoint(POINT point) const
{
    for (auto it = topLevels_.rbegin(); it != topLevels_.rend(); ++it) {
        const Control& top = **it;
        if (!top.hWnd() || !top.visible() || !top.enabled() || !top.screenRect().contains(point))
            continue;
        return deepestWindowAt(top, point);
    }
    return 0;
}

void Desktop::moveCursorOnto(const Control& control)
{
    RECT r = control.screenRect();
    cursor_ = POINT{r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2};
}

void Desktop::bringToFront(Control& topLevel)
{
    auto it = std::find(topLevels_.begin(), topLevels_.end(), &topLevel);
    if (it == topLevels_.end())
        return;
    topLevels_.erase(it);
    topLevels_.push_back(&topLevel);
    shownOrder_[&topLevel] = ++lastShown_;
}

void Desktop::beginModal(Control& form)
{
    bringToFront(form);
    modal_.push_back(&form);
}

void Desktop::endModal(Control& form)
{
    auto it = std::find(modal_.rbegin(), modal_.rend(), &form);
    if (it != modal_.rend())
        modal_.erase(std::next(it).base());
}

const Control* Desktop::blockingModal(const Control& control) const
{
    if (modal_.empty())
        return nullptr;
    const Control* form = modal_.back();
    const Control& top = control.topLevel();
    if (&top == form)
        return nullptr;
    auto mine = shownOrder_.find(&top);
    auto its = shownOrder_.find(form);
    if (mine != shownOrder_.end() && its != shownOrder_.end() && mine->second > its->second)
        return nullptr;
    return form;
}

Hwnd Desktop::registerWindow(Control& control)
{
    lastHandle_ += 4;
    windows_.emplace(lastHandle_, &control);
    return lastHandle_;
}

void Desktop::unregister(Control& control)
{
    if (control.hWnd())
        windows_.erase(control.hWnd());
    std::erase(topLevels_, &control);
    std::erase(modal_, &control);
    shownOrder_.erase(&control);
    if (focused_ == &control)
        focused_ = nullptr;
}

namespace {

bool contains(const Control& outer, const Control* inner)
{
    for (const Control* c = inner; c; c = c->parent()) {
        if (c == &outer)
            return true;
    }
    return false;
}

} // namespace

void Desktop::moveFocus(Control* to)
{
    Control* from = focused_;
    if (from == to)
        return;
    focused_ = to;
    if (from) {
        // The groups it leaves, collected before any handler runs, innermost first.
        std::vector<Control*> left;
        for (Control* c = from->parent(); c; c = c->parent()) {
            if (c->kind_.focusGroup && !contains(*c, to))
                left.push_back(c);
        }
        from->LostFocus();
        for (Control* group : left)
            group->LostFocus();
    }
    if (to && focused_ == to)
        to->GotFocus();
}

} // namespace scriven
