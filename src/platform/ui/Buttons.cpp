/*
 * Gives both button kinds a window and the focus, and lets a check box turn a person's click into
 * a change of value.
 */
#include "platform/ui/Buttons.h"

#include "platform/runtime/RuntimeError.h"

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
        throw RuntimeError(err::InvalidPropertyValue, name());
    if (value == value_)
        return;
    // Stored before the event, so a Click handler reads the new value.
    value_ = value;
    Click();
}

void CheckBox::clicked() { setValue(value_ == vbUnchecked ? vbChecked : vbUnchecked); }

} // namespace scriven
