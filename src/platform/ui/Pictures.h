#pragma once

#include "platform/ui/Control.h"

namespace scriven {

// A picture as a control shows it: where it came from and its size in pixels. The picture layer loads
// them; an empty one is "no picture".
struct Picture {
    std::string source;
    int widthPixels = 0;
    int heightPixels = 0;
    bool empty() const { return source.empty() && widthPixels == 0 && heightPixels == 0; }
    int widthTwips() const;
    int heightTwips() const;
    friend bool operator==(const Picture&, const Picture&) = default;
};

// What a picture box and an image box share: the picture, and taking its size when the kind's own flag
// says so.
class PictureControl : public Control {
public:
    const Picture& picture() const { return picture_; }
    void setPicture(Picture picture);

protected:
    using Control::Control;
    virtual bool takesPictureSize() const = 0;
    // Takes the picture's size, in twips, when it should and there is one.
    void fit();

private:
    Picture picture_;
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
