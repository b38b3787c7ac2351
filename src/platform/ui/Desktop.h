#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/runtime/UiThread.h"
#include "platform/ui/Geometry.h"

namespace scriven {

class Control;

// The screen of one user-interface thread: its windows and their order, the focus, the mouse cursor and
// the modal forms. Controls register themselves; WindowFromPoint and the driver look here.
class Desktop {
public:
    static Desktop& of(UiThread& thread);

    Control* fromHandle(Hwnd hWnd) const;
    // The innermost shown and enabled window at a screen point, 0 when none; a control without a window of
    // its own (a label) lets its container's window be found through it.
    Hwnd windowFromPoint(POINT point) const;

    POINT cursorPos() const { return cursor_; }
    void setCursorPos(POINT point) { cursor_ = point; }
    // Puts the cursor on the middle of the control's screen rectangle, as a person moves the mouse there.
    void moveCursorOnto(const Control& control);

    Control* focused() const { return focused_; }

    // The forms (and any other container) without a container of their own, the frontmost last.
    const std::vector<Control*>& topLevels() const { return topLevels_; }
    void bringToFront(Control& topLevel);

    // Modal forms, innermost last: while one is up, a person can reach only what is in it or was shown
    // after it.
    void beginModal(Control& form);
    void endModal(Control& form);
    // The modal form that keeps a person from reaching the control, nullptr when none does.
    const Control* blockingModal(const Control& control) const;

    // How many actions a person has taken on the thread's controls and menus; 0 while none has. The undo
    // history groups the changes of one action into one step by it.
    std::uint64_t personActions() const { return personActions_; }
    void notePersonAction() { ++personActions_; }

private:
    friend class Control;
    struct Holder;
    static std::shared_ptr<Desktop> shared(UiThread& thread);
    Hwnd registerWindow(Control& control);
    void unregister(Control& control);
    void moveFocus(Control* to);

    std::unordered_map<Hwnd, Control*> windows_;
    Hwnd lastHandle_ = 0x00010000;
    std::vector<Control*> topLevels_;
    std::unordered_map<const Control*, std::uint64_t> shownOrder_;
    std::uint64_t lastShown_ = 0;
    std::uint64_t personActions_ = 0;
    std::vector<Control*> modal_;
    Control* focused_ = nullptr;
    POINT cursor_{};
};

} // namespace scriven
