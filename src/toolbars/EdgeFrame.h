#pragma once

#include "platform/ui/Line.h"

namespace scriven {

// The one-pixel edge that the strips, the font selector and the picture button draw with four lines:
// top and left in the 3D-highlight colour and right and bottom in the button-shadow colour for the raised
// look, the other way round for the sunken one.
class EdgeFrame {
public:
    explicit EdgeFrame(Control& surface);

    // Puts the lines on the edges of a width by height area, in twips.
    void place(int width, int height);
    void setSunken(bool sunken);

    Line hlTop;
    Line hlLeft;
    Line shRight;
    Line shBottom;
};

} // namespace scriven
