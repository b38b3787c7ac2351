#pragma once

#include "platform/ui/Control.h"

namespace scriven {

// A frame around a group of controls, with a caption.
class Frame : public Control {
public:
    Frame(Control& parent, std::string name);

    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption) { caption_ = std::move(caption); }

private:
    std::string caption_;
};

// A window of its own that holds controls: the surface of a user control. It takes the focus itself when
// it holds nothing that does, and loses it (LostFocus) when the focus moves from inside it to outside,
// which is the notice a container gives for each control it holds.
class Window : public Control {
public:
    // A window on the screen, such as a hosted control's own.
    Window(UiThread& thread, std::string name);
    // A window inside another control.
    Window(Control& parent, std::string name);
};

} // namespace scriven
