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

// A picture box: a window of its own that shows a picture and takes the mouse.
class PictureBox : public Control {
public:
    PictureBox(Control& parent, std::string name);

    const Picture& picture() const { return picture_; }
    void setPicture(Picture picture);
    // With AutoSize the box takes the picture's size.
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on);

private:
    void fit();
    Picture picture_;
    bool autoSize_ = false;
};

// An image box: no window; without Stretch it takes the size of the picture it is given, in twips, at once.
class ImageBox : public Control {
public:
    ImageBox(Control& parent, std::string name);

    const Picture& picture() const { return picture_; }
    void setPicture(Picture picture);
    bool stretch() const { return stretch_; }
    void setStretch(bool on);

private:
    void fit();
    Picture picture_;
    bool stretch_ = false;
};

} // namespace scriven
