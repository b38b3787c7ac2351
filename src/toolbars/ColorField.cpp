#include "toolbars/ColorField.h"

#include <algorithm>

#include "platform/host/PropertyBag.h"
#include "platform/runtime/RuntimeError.h"
#include "control/values/ValueHelpers.h"

namespace scriven {

namespace {

constexpr int paletteIconPixels = 16;

} // namespace

ctlSelColor::ctlSelColor(UiThread& ui, std::string name)
    : WindowedControl(ui, std::move(name)), txtColor(surface(), "txtColor"),
      ctlImageButton1(surface(), "ctlImageButton1"), CommonDialog1(ui, "CommonDialog1")
{
    build();
}

ctlSelColor::ctlSelColor(Control& container, std::string name)
    : WindowedControl(container, std::move(name)), txtColor(surface(), "txtColor"),
      ctlImageButton1(surface(), "ctlImageButton1"), CommonDialog1(container.thread(), "CommonDialog1")
{
    build();
}

ctlSelColor::~ctlSelColor() = default;

void ctlSelColor::build()
{
    txtColor.font().name = "Small Fonts";
    txtColor.font().size = 6.75;
    txtColor.setText("0");
    ctlImageButton1.setPicture(Picture{Picture::Kind::Gif, paletteIconPixels, paletteIconPixels});
    ctlImageButton1.Click.connect([this] { ctlImageButton1_Click(); });
}

void ctlSelColor::UserControl_Initialize()
{
    buttonSite_ = std::make_unique<ControlSite>(ctlImageButton1, site());
    buttonSite_->create();
}

void ctlSelColor::setColor(std::string newValue)
{
    txtColor.setText(std::move(newValue));
    propertyChanged("Color");
}

// Cancelling, or any failure on the way, leaves the old text and announces nothing.
void ctlSelColor::ctlImageButton1_Click()
{
    const bool chosen = ignoreErrors([this] {
        CommonDialog1.setColor(0);
        // With this set a cancel arrives as an error, so the line that writes the text is skipped;
        // otherwise colour 0 would be written as "#000000".
        CommonDialog1.setCancelError(true);
        CommonDialog1.showColor();
        txtColor.setText(colorToHtml(static_cast<std::int32_t>(CommonDialog1.color())));
    });
    if (chosen)
        Changed();
}

void ctlSelColor::layout()
{
    ControlSite& button = *buttonSite_;
    // The button is made square from the control's height, and its left edge needs its width
    // first: a 1200 by 300 field puts it at 900.
    button.setWidth(height());
    button.setHeight(button.width());
    button.setLeft(width() - button.width());
    button.setTop(0);
    ctlImageButton1.followExtender();
    // A field narrower than its button leaves no room for the text rather than a negative width.
    txtColor.move(0, 0, std::max(0, width() - button.width()), height());
    setHeight(button.height());
    followExtender();
}

void ctlSelColor::UserControl_ReadProperties(PropertyBag& bag)
{
    txtColor.setText(bag.readProperty("Color", "0").toText());
}

void ctlSelColor::UserControl_WriteProperties(PropertyBag& bag)
{
    // The default has to match the one used for reading, since a property bag does not store a
    // value equal to its default.
    bag.writeProperty("Color", txtColor.text(), "0");
}

} // namespace scriven
