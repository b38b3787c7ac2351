#include "platform/ui/Buttons.h"

#include "platform/ui/UiErrors.h"

namespace scriven {

CommandButton::CommandButton(Control& parent, std::string name)
    : Control(parent, std::move(name), Kind{.ownWindow = true, .takesFocus = true})
{
}

CheckBox::CheckBox(Control& parent, std::string name)
    : Control(parent, std::move(name), Kind{.ownWindow = true, .takesFocus = true})
{
}

void CheckBox::setValue(int value)
{
    if (value < vbUnchecked || value > vbGrayed)
        throwInvalidPropertyValue(name());
    if (value == value_)
        return;
    value_ = value;
    Click();
}

void CheckBox::clicked() { setValue(value_ == vbUnchecked ? vbChecked : vbUnchecked); }

} // namespace scriven
