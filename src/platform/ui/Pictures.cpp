#include "platform/ui/Pictures.h"

#include "platform/ui/Screen.h"

namespace scriven {

int Picture::widthTwips() const { return widthPixels * Screen::twipsPerPixelX(); }

int Picture::heightTwips() const { return heightPixels * Screen::twipsPerPixelY(); }

void PictureControl::setPicture(Picture picture)
{
    picture_ = std::move(picture);
    fit();
}

void PictureControl::fit()
{
    if (takesPictureSize() && !picture_.empty())
        resizeTo(picture_.widthTwips(), picture_.heightTwips());
}

PictureBox::PictureBox(Control& parent, std::string name)
    : PictureControl(parent, std::move(name), Kind{.ownWindow = true, .takesFocus = true})
{
}

void PictureBox::setAutoSize(bool on)
{
    autoSize_ = on;
    fit();
}

ImageBox::ImageBox(Control& parent, std::string name)
    : PictureControl(parent, std::move(name), Kind{.ownWindow = false})
{
}

void ImageBox::setStretch(bool on)
{
    stretch_ = on;
    fit();
}

} // namespace scriven
