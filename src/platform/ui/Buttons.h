#pragma once

#include "platform/ui/Control.h"

namespace scriven {

// A push button; a person's click raises Click.
class CommandButton : public Control {
public:
    CommandButton(Control& parent, std::string name);

    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption) { caption_ = std::move(caption); }

private:
    std::string caption_;
};

// A check box. Writing Value, by code too, raises Click at once when it changes; a person's click
// toggles it (grayed goes to unchecked).
class CheckBox : public Control {
public:
    enum Value : int { vbUnchecked = 0, vbChecked = 1, vbGrayed = 2 };

    CheckBox(Control& parent, std::string name);

    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption) { caption_ = std::move(caption); }
    int value() const { return value_; }
    // 0, 1 or 2, else error 380.
    void setValue(int value);

private:
    void clicked() override;
    std::string caption_;
    int value_ = vbUnchecked;
};

} // namespace scriven
