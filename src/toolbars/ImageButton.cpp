/*
 * Notes presses from the mouse events and lets a timer decide how the button looks. build gives
 * the picture and the surface around it the same handlers; each tick compares the window under the
 * cursor with these two and sets the frame to match. repaint, run on paint and resize, fits the
 * size, centres the picture and starts the polling, which a tick ends once the editor is no longer
 * shown.
 */
#include "toolbars/ImageButton.h"

#include "platform/ui/Screen.h"
#include "platform/ui/WindowCalls.h"
#include "properties/EditorState.h"

namespace scriven {

namespace {

constexpr Millis pollInterval = 50;
constexpr int pictureBoxSize = 240;

bool editorShown(UiThread& ui)
{
    return ui.state<EditorState>().editorShown;
}

} // namespace

ctlImageButton::ctlImageButton(UiThread& ui, std::string name)
    : WindowedControl(ui, std::move(name)), Picture1(surface(), "Picture1"), frame(surface()),
      Timer1(ui.loop(), pollInterval, false)
{
    build();
}

ctlImageButton::ctlImageButton(Control& container, std::string name)
    : WindowedControl(container, std::move(name)), Picture1(surface(), "Picture1"), frame(surface()),
      Timer1(container.thread().loop(), pollInterval, false)
{
    build();
}

void ctlImageButton::build()
{
    Picture1.move(0, 0, pictureBoxSize, pictureBoxSize);
    auto press = [this](int, int, int, int) { buttonDown_ = 1; };
    auto release = [this](int, int, int, int) { buttonDown_ = 0; };
    // The picture covers part of the surface and has mouse events of its own, so both need the
    // handlers. The casts give the list a single element type.
    for (Control* target : {static_cast<Control*>(&Picture1), static_cast<Control*>(&surface())}) {
        target->MouseDown.connect(press);
        target->MouseUp.connect(release);
        target->Click.connect([this] { Click(); });
    }
    Timer1.Tick.connect([this] { Timer1_Timer(); });
}

void ctlImageButton::setPicture(std::optional<Picture> newPicture)
{
    Picture1.setPicture(std::move(newPicture));
    propertyChanged("Picture");
}

// The look follows the cursor, not the mouse events, so a button held and dragged off looks raised again.
void ctlImageButton::Timer1_Timer()
{
    Timer1.setEnabled(false);
    POINT cursor;
    GetCursorPos(ui(), cursor);
    const Hwnd under = WindowFromPoint(ui(), cursor);
    const bool pressed = buttonDown_ == 1 && (under == Picture1.hWnd() || under == surface().hWnd());
    frame.setSunken(pressed);
    Timer1.setEnabled(true);
    Timer1.setEnabled(editorShown(ui()));
}

void ctlImageButton::repaint()
{
    Timer1.setEnabled(editorShown(ui()));
    const int pixelX = Screen::twipsPerPixelX();
    const int pixelY = Screen::twipsPerPixelY();
    // Growing comes before placing, since the frame and the centring use the final size. At 15
    // twips per pixel the smallest width is 240 + 30 = 270, and a width of 330 puts the picture at
    // 45.
    if (width() < Picture1.width() + 2 * pixelX)
        setWidth(Picture1.width() + 2 * pixelX);
    if (height() < Picture1.height() + 2 * pixelY)
        setHeight(Picture1.height() + 2 * pixelY);
    frame.place(width(), height());
    Picture1.setLeft((width() - Picture1.width()) / 2);
    Picture1.setTop((height() - Picture1.height()) / 2);
    followExtender();
}

} // namespace scriven
