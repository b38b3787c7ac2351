#include "platform/ui/WindowCalls.h"

#include "platform/ui/Control.h"
#include "platform/ui/Desktop.h"

namespace scriven {

bool GetWindowRect(UiThread& thread, Hwnd hWnd, RECT& rect)
{
    const Control* control = Desktop::of(thread).fromHandle(hWnd);
    if (!control)
        return false;
    rect = control->screenRect();
    return true;
}

bool GetCursorPos(UiThread& thread, POINT& point)
{
    point = Desktop::of(thread).cursorPos();
    return true;
}

bool SetCursorPos(UiThread& thread, int x, int y)
{
    Desktop::of(thread).setCursorPos(POINT{x, y});
    return true;
}

Hwnd WindowFromPoint(UiThread& thread, POINT point) { return Desktop::of(thread).windowFromPoint(point); }

} // namespace scriven
