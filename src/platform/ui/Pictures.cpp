#include "platform/ui/Pictures.h"

#include "platform/ui/Screen.h"

namespace scriven {

int Picture::widthTwips() const { return widthPixels * Screen::twipsPerPixelX(); }

int Picture::heightTwips() const { return heightPixels * Screen::twipsPerPixelY(); }

PictureBox::PictureBox(Control& parent, std::string name)
    : Control(parent, std::move(name), Kind{.ownWindow = true, .takesFocus = true})
{
}

void PictureBox::setPicture(Picture picture)
{
    picture_ = std::move(picture);
    fit();
}

void PictureBox::setAutoSize(bool on)
{
    autoSize_ = on;
    fit();
}

void PictureBox::fit()
{
    if (autoSize_ && !picture_.empty())
        resizeTo(picture_.widthTwips(), picture_.heightTwips());
}

ImageBox::ImageBox(Control& parent, std::string name) : Control(parent, std::move(name), Kind{.ownWindow = false}) {}

void ImageBox::setPicture(Picture picture)
{
    picture_ = std::move(picture);
    fit();
}

void ImageBox::setStretch(bool on)
{
    stretch_ = on;
    fit();
}

void ImageBox::fit()
{
    if (!stretch_ && !picture_.empty())
        resizeTo(picture_.widthTwips(), picture_.heightTwips());
}

} // namespace scriven
