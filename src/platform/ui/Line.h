#pragma once

#include "platform/ui/Control.h"

namespace scriven {

// A line between two points of its container, in twips; it has no window and no events. Left, Top, Width
// and Height follow the end points as their bounding box.
class Line : public Control {
public:
    Line(Control& parent, std::string name);

    int x1() const { return x1_; }
    int y1() const { return y1_; }
    int x2() const { return x2_; }
    int y2() const { return y2_; }
    void setX1(int twips) { place(twips, y1_, x2_, y2_); }
    void setY1(int twips) { place(x1_, twips, x2_, y2_); }
    void setX2(int twips) { place(x1_, y1_, twips, y2_); }
    void setY2(int twips) { place(x1_, y1_, x2_, twips); }
    void place(int x1, int y1, int x2, int y2);

    OleColor borderColor() const { return borderColor_; }
    void setBorderColor(OleColor color) { borderColor_ = color; }

private:
    int x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    OleColor borderColor_ = vbWindowText;
};

} // namespace scriven
