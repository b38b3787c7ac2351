#pragma once

#include "platform/runtime/UiThread.h"
#include "platform/ui/Geometry.h"

namespace scriven {

// The platform's window calls, on the thread's screen (screen pixels). False for a handle that is no
// window.
bool GetWindowRect(UiThread& thread, Hwnd hWnd, RECT& rect);
bool GetCursorPos(UiThread& thread, POINT& point);
bool SetCursorPos(UiThread& thread, int x, int y);
// The innermost shown and enabled window at the point (a label's container where a label lies), 0 when none.
Hwnd WindowFromPoint(UiThread& thread, POINT point);

} // namespace scriven
