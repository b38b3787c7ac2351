/*
 * Fills a toolbar strip from a design table and then keeps its size, its button states and its
 * stored visibility flag. Both constructors pass the design to build(), which loads images and
 * buttons; showing and resizing then go through layout(), and button state changes go through
 * writeState(). Clicks on the inner toolbar leave through the strip's own event.
 */
#include "toolbars/ToolbarStrip.h"

#include "platform/host/PropertyBag.h"
#include "platform/ui/Screen.h"
#include "toolbars/ToolbarWidth.h"

namespace scriven {

namespace {

constexpr int buttonWidth = 345;
constexpr int stripInnerHeight = 315;
// Red, green and blue 192 each: the images' transparent colour.
constexpr OleColor lightGrey = 0xC0C0C0;

} // namespace

ToolbarStrip::ToolbarStrip(UiThread& ui, std::string name, const ToolbarStripDesign& design)
    : WindowedControl(ui, std::move(name)), tlbr_(surface(), std::string(design.toolbarName)),
      images_(std::string(design.imageListName)), frame_(surface()),
      writesOnlyChanges_(design.writesOnlyChanges)
{
    build(design);
}

ToolbarStrip::ToolbarStrip(Control& container, std::string name, const ToolbarStripDesign& design)
    : WindowedControl(container, std::move(name)), tlbr_(surface(), std::string(design.toolbarName)),
      images_(std::string(design.imageListName)), frame_(surface()),
      writesOnlyChanges_(design.writesOnlyChanges)
{
    build(design);
}

void ToolbarStrip::build(const ToolbarStripDesign& design)
{
    images_.setImageSize(design.imageWidth, design.imageHeight);
    images_.setMaskColor(lightGrey);
    images_.setUseMaskColor(true);
    for (int i = 0; i < design.imageCount; ++i) {
        // When keys are given there must be at least imageCount of them, because the index is not
        // checked.
        std::string key = design.imageKeys.empty() ? std::string() : std::string(design.imageKeys[i]);
        images_.listImages().add(0, std::move(key));
    }
    tlbr_.setImageList(&images_);
    tlbr_.setButtonWidth(buttonWidth);
    tlbr_.setButtonHeight(design.buttonHeight);
    for (const ToolbarButtonDesign& b : design.buttons) {
        // A separator's key and image in the design are ignored; its tool tip, visible and enabled
        // fields are still applied below.
        ToolbarButton& button =
            b.separator ? tlbr_.buttons().add(0, {}, {}, ToolbarButton::tbrSeparator)
                        : tlbr_.buttons().add(0, std::string(b.key), {}, ToolbarButton::tbrDefault, b.image);
        button.setToolTipText(std::string(b.toolTip));
        button.setVisible(b.visible);
        button.setEnabled(b.enabled);
    }
    // Inside the lambda ButtonClick is the strip's event, so listeners on the strip need not know
    // the inner toolbar.
    tlbr_.ButtonClick.connect([this](ToolbarButton& button) { ButtonClick(button); });
}

void ToolbarStrip::buttonEnabled(std::int16_t id, bool isEnabled)
{
    ToolbarButton& button = tlbr_.buttons().item(id);
    writeState(button.enabled() == isEnabled, [&] { button.setEnabled(isEnabled); });
}

void ToolbarStrip::buttonValue(std::int16_t id, std::int32_t newValue)
{
    ToolbarButton& button = tlbr_.buttons().item(id);
    writeState(button.value() == newValue, [&] { button.setValue(newValue); });
}

// The caller compares and this method decides: when every write is wanted, alreadySet is ignored
// and no repaint is asked for.
void ToolbarStrip::writeState(bool alreadySet, const std::function<void()>& write)
{
    if (!writesOnlyChanges_) {
        write();
        return;
    }
    if (alreadySet)
        return;
    write();
    tlbr_.refresh();
}

void ToolbarStrip::setIsVisible(bool newValue)
{
    // Stored before the notice goes out, so a container that reads the property back gets the new
    // value.
    isVisible_ = newValue;
    propertyChanged("isVisible");
}

void ToolbarStrip::UserControl_ReadProperties(PropertyBag& bag)
{
    isVisible_ = bag.readProperty("isVisible", false).toBoolean();
}

void ToolbarStrip::UserControl_WriteProperties(PropertyBag& bag)
{
    bag.writeProperty("isVisible", isVisible_, false);
}

void ToolbarStrip::UserControl_Show()
{
    layout();
    WindowedControl::UserControl_Show();
}

// The strip grows to hold its visible buttons but never shrinks, so the editor's layout gets the natural
// width by writing a width of one twip first.
void ToolbarStrip::layout()
{
    const int pixelX = Screen::twipsPerPixelX();
    const int pixelY = Screen::twipsPerPixelY();
    // Two pixels stay free on each side; at 15 twips per pixel that is 315 + 60 = 375.
    setHeight(stripInnerHeight + 4 * pixelY);
    const int w = getToolbarWidth(tlbr_);
    // At 15 twips per pixel a sum of 1035 needs 1095: a strip 1 wide grows to that, one 2000 wide
    // stays.
    if (4 * pixelX + w > width())
        setWidth(4 * pixelX + w);
    // Placed after the width is settled, since width() is read again here.
    frame_.place(width(), height());
    tlbr_.move(2 * pixelX, 2 * pixelY, w, tlbr_.height());
    followExtender();
}

} // namespace scriven
