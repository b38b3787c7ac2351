#pragma once

#include <string>

#include "platform/host/UserControl.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Timer.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Label.h"
#include "platform/ui/Line.h"

namespace scriven {

// One title of the menu bar: a caption in a window of its own, a one-pixel frame in one of three looks, and
// a 50 ms poll of the cursor that tells the bar when the cursor comes onto the title or leaves it (the only
// way the other titles notice the cursor while a popup is tracked).
class mcMenuButton : public UserControl {
public:
    // `designed`: the element that exists from the start and takes its state from the design; the bar makes
    // the others at run time, with the caption "MenuItem" and no look until it sets one.
    mcMenuButton(Control& container, int index, bool designed);
    ~mcMenuButton() override;

    // The title's own window: the bar places it (Left, Top, Height, Visible) and reads its Width.
    Window& surface() { return surface_; }
    const Window& surface() const { return surface_; }
    Hwnd hWnd() const { return surface_.hWnd(); }

    // The interface's Click method (C++ allows no member named like the event it raises).
    void raiseClick();
    void refreshButton();

    std::string caption() const { return lblMenuItemText.caption(); }
    void setCaption(std::string caption);
    const std::string& ButtonState() const { return buttonState_; }
    void setButtonState(std::string state);
    const std::string& MenuState() const { return menuState_; }
    void setMenuState(std::string state);

    // Each with the title's own window handle.
    Event<Hwnd> Click;
    Event<Hwnd> mouseOver;
    Event<Hwnd> mouseOut;

    void UserControl_Paint() override { layout(); }
    void UserControl_Resize() override { layout(); }
    void UserControl_ReadProperties(PropertyBag& bag) override;
    void UserControl_WriteProperties(PropertyBag& bag) override;

    // What the frame shows, for whoever checks the looks.
    const Line& frameLine(int which) const;
    const Label& label() const { return lblMenuItemText; }
    Label& label() { return lblMenuItemText; }

private:
    void layout();
    void drawLook();
    void notifyChanged(const char* property);

    Window surface_;
    Label lblMenuItemText;
    Line hlTop;
    Line hlLeft;
    Line shBottom;
    Line shRight;
    Timer Timer1;
    POINT cursorPos;
    bool mouseIsOver = false;
    std::string buttonState_;
    std::string menuState_;
};

// The frame lines in the order of frameLine().
enum FrameLine { frameTop = 0, frameLeft = 1, frameBottom = 2, frameRight = 3 };

} // namespace scriven
