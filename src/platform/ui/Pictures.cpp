#include "platform/ui/Pictures.h"

namespace scriven {

void PictureControl::setPicture(std::optional<Picture> picture)
{
    picture_ = std::move(picture);
    fit();
}

void PictureControl::fit()
{
    if (takesPictureSize() && picture_)
        resizeTo(picture_->widthTwips(), picture_->heightTwips());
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
