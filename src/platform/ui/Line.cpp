#include "platform/ui/Line.h"

#include <algorithm>
#include <cstdlib>

namespace scriven {

Line::Line(Control& parent, std::string name) : Control(parent, std::move(name), Kind{.ownWindow = false}) {}

void Line::place(int x1, int y1, int x2, int y2)
{
    x1_ = x1, y1_ = y1, x2_ = x2, y2_ = y2;
    move(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1));
}

} // namespace scriven
