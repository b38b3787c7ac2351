#include "platform/ui/Label.h"

#include "platform/ui/Screen.h"

namespace scriven {

Label::Label(Control& parent, std::string name) : Control(parent, std::move(name), Kind{.ownWindow = false}) {}

void Label::setCaption(std::string caption)
{
    caption_ = std::move(caption);
    fit();
}

void Label::setAutoSize(bool on)
{
    autoSize_ = on;
    fit();
}

void Label::fit()
{
    if (autoSize_)
        resizeTo(Screen::captionWidth(caption_), Screen::textHeight());
}

} // namespace scriven
