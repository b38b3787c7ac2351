#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/runtime/Event.h"
#include "platform/runtime/Timer.h"
#include "platform/ui/Pictures.h"
#include "toolbars/EdgeFrame.h"
#include "toolbars/WindowedControl.h"

namespace scriven {

// The picture button: a flat button showing a picture inside a one-pixel frame. It looks raised, and
// sunken while the mouse button is held on it with the cursor over it; the look is polled every 50 ms
// while the editor is shown. A click on the picture or the area around it raises Click.
class ctlImageButton : public WindowedControl {
public:
    explicit ctlImageButton(UiThread& ui, std::string name = "ctlImageButton1");
    explicit ctlImageButton(Control& container, std::string name = "ctlImageButton1");

    // The `Picture` property: the picture Picture1 shows, none when empty.
    const std::optional<Picture>& picture() const { return Picture1.picture(); }
    void setPicture(std::optional<Picture> newPicture);

    std::int16_t buttonDown() const { return buttonDown_; }

    Event<> Click;

    PictureBox Picture1;
    EdgeFrame frame;
    Timer Timer1;

protected:
    void UserControl_Paint() override { repaint(); }
    void UserControl_Resize() override { repaint(); }

private:
    void build();
    void repaint();
    void Timer1_Timer();

    std::int16_t buttonDown_ = 0;
};

} // namespace scriven
