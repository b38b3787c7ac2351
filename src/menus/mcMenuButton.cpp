/*
 * Runs one title button: it sizes itself to its caption, turns presses into Click, and watches the
 * cursor by timer. The state setters only store text and notify the host; the frame changes when
 * refreshButton next runs, on a tick or when the bar calls it. That same method raises mouseOver
 * and mouseOut, whose handlers may set the state about to be drawn.
 */
#include "menus/mcMenuButton.h"

#include "platform/host/ControlSite.h"
#include "platform/host/PropertyBag.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WindowCalls.h"

namespace scriven {

namespace {
// Total spare width in twips, split evenly by centring: a label 400 wide gives a window 600 wide
// with the label at 100.
constexpr int captionMargin = 200;
}

mcMenuButton::mcMenuButton(Control& container, int index, bool designed)
    : surface_(container, "mcMenuButton1"), lblMenuItemText(surface_, "lblMenuItemText"), hlTop(surface_, "hlTop"),
      hlLeft(surface_, "hlLeft"), shBottom(surface_, "shBottom"), shRight(surface_, "shRight"),
      Timer1(container.thread().loop(), 50, true)
{
    surface_.setIndex(index);
    lblMenuItemText.setAutoSize(true);
    for (Line* line : {&hlTop, &hlLeft, &shBottom, &shRight})
        line->setVisible(false);
    if (designed) {
        buttonState_ = "flat";
        menuState_ = "allClosed";
    } else {
        lblMenuItemText.setCaption("MenuItem");
    }

    // A press of any button, or a double click, on the title or its label opens the title.
    auto press = [this](int, int, int, int) { Click(hWnd()); };
    // Windows reports the second press of a quick pair as a double click instead of a press, so
    // without this handler that press would be lost.
    auto doublePress = [this] { Click(hWnd()); };
    surface_.MouseDown.connect(press);
    surface_.DblClick.connect(doublePress);
    lblMenuItemText.MouseDown.connect(press);
    lblMenuItemText.DblClick.connect(doublePress);
    surface_.Resize.connect([this] { UserControl_Resize(); });
    Timer1.Tick.connect([this] { refreshButton(); });
    layout();
}

mcMenuButton::~mcMenuButton() = default;

void mcMenuButton::raiseClick() { Click(hWnd()); }

void mcMenuButton::setCaption(std::string caption)
{
    lblMenuItemText.setCaption(std::move(caption));
    // The label sizes itself to its text, so the window's width and the frame must follow each new
    // caption.
    layout();
    notifyChanged("Caption");
}

void mcMenuButton::setButtonState(std::string state)
{
    buttonState_ = std::move(state);
    notifyChanged("ButtonState");
}

void mcMenuButton::setMenuState(std::string state)
{
    menuState_ = std::move(state);
    notifyChanged("MenuState");
}

void mcMenuButton::notifyChanged(const char* property)
{
    // site() is asked for only when the control is hosted; a button without a host skips the
    // notice.
    if (hosted())
        site().propertyChanged(property);
}

void mcMenuButton::layout()
{
    const int px = Screen::twipsPerPixelX();
    const int py = Screen::twipsPerPixelY();
    surface_.setWidth(lblMenuItemText.width() + captionMargin);
    const int width = surface_.width();
    const int height = surface_.height();
    lblMenuItemText.setLeft((width - lblMenuItemText.width()) / 2);
    lblMenuItemText.setTop((height - lblMenuItemText.height()) / 2);
    hlTop.place(0, 0, width, 0);
    hlLeft.place(0, 0, 0, height);
    // The right and bottom lines sit one pixel inside the edge, as a line at the full width or
    // height would fall outside the window.
    shRight.place(width - px, 0, width - px, height);
    shBottom.place(0, height - py, width, height - py);
}

void mcMenuButton::refreshButton()
{
    // Stopped while the handlers run, so that a tick cannot enter this method again if one of them
    // processes messages.
    Timer1.setEnabled(false);
    UiThread& thread = surface_.thread();
    GetCursorPos(thread, cursorPos);
    const bool overThis = WindowFromPoint(thread, cursorPos) == hWnd();
    if (mouseIsOver && !overThis) {
        // The flag changes before the event is raised, so a nested call sees the new state and
        // does not raise it twice.
        mouseIsOver = false;
        mouseOut(hWnd());
    } else if (!mouseIsOver && overThis) {
        mouseIsOver = true;
        mouseOver(hWnd());
    }
    // Comes after the events so that a look set by their handlers appears in this same pass.
    drawLook();
    Timer1.setEnabled(true);
}

void mcMenuButton::drawLook()
{
    auto show = [this](bool visible) {
        for (Line* line : {&hlTop, &hlLeft, &shBottom, &shRight})
            line->setVisible(visible);
    };
    auto colour = [this](OleColor light, OleColor dark) {
        hlTop.setBorderColor(light);
        hlLeft.setBorderColor(light);
        shRight.setBorderColor(dark);
        shBottom.setBorderColor(dark);
    };
    // Any other text, such as the empty state of a button made at run time, leaves the frame as it
    // was.
    if (buttonState_ == "flat") {
        show(false);
    } else if (buttonState_ == "raised") {
        colour(vb3DHighlight, vbButtonShadow);
        show(true);
    } else if (buttonState_ == "depressed") {
        // Swapping the light and dark edges is what makes the title look pressed in rather than
        // raised.
        colour(vbButtonShadow, vb3DHighlight);
        show(true);
    }
}

// The argument must be 0 to 3, and the array must keep the order of the FrameLine enum.
const Line& mcMenuButton::frameLine(int which) const
{
    const Line* lines[] = {&hlTop, &hlLeft, &shBottom, &shRight};
    return *lines[which];
}

void mcMenuButton::UserControl_ReadProperties(PropertyBag& bag)
{
    // Loading goes through the setters, so the caption is laid out and a host is notified as for
    // any other change.
    setCaption(bag.readProperty("caption", "").toText());
    setButtonState(bag.readProperty("ButtonState", "flat").toText());
    setMenuState(bag.readProperty("MenuState", "allClosed").toText());
}

void mcMenuButton::UserControl_WriteProperties(PropertyBag& bag)
{
    bag.writeProperty("Caption", caption(), "MenuButton");
    bag.writeProperty("ButtonState", buttonState_, "flat");
    bag.writeProperty("MenuState", menuState_, "allClosed");
    layout();
}

} // namespace scriven
