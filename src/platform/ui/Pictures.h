#pragma once

#include <optional>

#include "platform/picture/Picture.h"
#include "platform/ui/Control.h"

namespace scriven {

// What a picture box and an image box share: the picture (none when empty), and taking its size when the
// kind's own flag says so.
class PictureControl : public Control {
public:
    const std::optional<Picture>& picture() const { return picture_; }
    void setPicture(std::optional<Picture> picture);

protected:
    using Control::Control;
    virtual bool takesPictureSize() const = 0;
    // Takes the picture's size, in twips, when it should and there is one.
    void fit();

private:
    std::optional<Picture> picture_;
};

// A picture box: a window of its own that shows a picture and takes the mouse. With AutoSize it takes the
// picture's size.
class PictureBox : public PictureControl {
public:
    PictureBox(Control& parent, std::string name);

    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on);

private:
    bool takesPictureSize() const override { return autoSize_; }
    bool autoSize_ = false;
};

// An image box: no window; without Stretch it takes the size of the picture it is given at once.
class ImageBox : public PictureControl {
public:
    ImageBox(Control& parent, std::string name);

    bool stretch() const { return stretch_; }
    void setStretch(bool on);

private:
    bool takesPictureSize() const override { return !stretch_; }
    bool stretch_ = false;
};

} // namespace scriven
