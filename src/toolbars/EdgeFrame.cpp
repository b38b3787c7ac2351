/*
 * Places four lines along the edges of an area and colours them in pairs, so that swapping two
 * colours turns the raised look into the sunken one.
 */
#include "toolbars/EdgeFrame.h"

#include "platform/ui/Screen.h"

namespace scriven {

EdgeFrame::EdgeFrame(Control& surface)
    : hlTop(surface, "hlTop"), hlLeft(surface, "hlLeft"), shRight(surface, "shRight"),
      shBottom(surface, "shBottom")
{
    setSunken(false);
}

void EdgeFrame::place(int width, int height)
{
    const int pixelX = Screen::twipsPerPixelX();
    const int pixelY = Screen::twipsPerPixelY();
    hlTop.place(0, 0, width, 0);
    hlLeft.place(0, 0, 0, height);
    // A line at width itself would fall just outside the area: at 15 twips per pixel, a width of
    // 300 gives 285.
    shRight.place(width - pixelX, 0, width - pixelX, height);
    shBottom.place(0, height - pixelY, width, height - pixelY);
}

void EdgeFrame::setSunken(bool sunken)
{
    const OleColor light = sunken ? vbButtonShadow : vb3DHighlight;
    const OleColor dark = sunken ? vb3DHighlight : vbButtonShadow;
    hlTop.setBorderColor(light);
    hlLeft.setBorderColor(light);
    shRight.setBorderColor(dark);
    shBottom.setBorderColor(dark);
}

} // namespace scriven
