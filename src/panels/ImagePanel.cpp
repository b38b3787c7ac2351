#include "panels/ImagePanel.h"

#include "control/values/ValueHelpers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "properties/PropertyStore.h"

namespace scriven {

namespace {

// Only a count of pixels moves from the style into the attribute: any other length (auto, 50%) would
// change the picture's size merely by showing the panel, so it stays in the style.
bool isPixelCount(std::string_view length)
{
    length = trim(length);
    // The unit comes off only when something stands before it, so a bare "px" keeps its letters
    // and fails the digit test. "120px" is cut to "120" and passes; "12.5px" fails on its point
    // and "120 px" on the blank left after the cut.
    if (length.size() > 2 && equalsIgnoringCase(length.substr(length.size() - 2), "px"))
        length.remove_suffix(2);
    return !length.empty() && length.find_first_not_of("0123456789") == std::string_view::npos;
}

} // namespace

ctlImageProperties::ctlImageProperties(Control& container, std::string name)
    : PanelControl(container, std::move(name)), txtWidth(surface(), "txtWidth"), txtvSpace(surface(), "txtvSpace"),
      txtAlt(surface(), "txtAlt"), cmdResetBtn(surface(), "cmdResetBtn"), txtHeight(surface(), "txtHeight"),
      txthSpace(surface(), "txthSpace"), txtBorder(surface(), "txtBorder"),
      cmbAlign(surface(), "cmbAlign", ComboBox::vbComboDropdownList)
{
    place(txtWidth, "W:", 300, 30, 600);
    place(txtvSpace, "V Space:", 1650, 30, 600);
    place(txtAlt, "Alt Text:", 3000, 30, 1500);
    place(cmdResetBtn, "", 4650, 30, 900);
    place(txtHeight, "H:", 300, 330, 600);
    place(txthSpace, "H Space:", 1650, 330, 600);
    place(txtBorder, "Border:", 3000, 330, 600);
    place(cmbAlign, "Alignment:", 4350, 330, 1200);
    for (TextBox* box : {&txtWidth, &txtvSpace, &txtHeight, &txthSpace, &txtBorder})
        box->setText("0");
    cmdResetBtn.setCaption("Reset W&H");
    fillAlignments(cmbAlign);

    txtWidth.LostFocus.connect([this] { txtWidth_LostFocus(); });
    txtHeight.LostFocus.connect([this] { txtHeight_LostFocus(); });
    txthSpace.LostFocus.connect(
        [this] { writeNumber(txthSpace, "hSpace", [this](int value) { img().setHspace(value); }); });
    txtvSpace.LostFocus.connect(
        [this] { writeNumber(txtvSpace, "vSpace", [this](int value) { img().setVspace(value); }); });
    txtBorder.LostFocus.connect([this] {
        writeNumber(txtBorder, "border", [this](int value) { img().setBorder(std::to_string(value)); });
    });
    txtAlt.LostFocus.connect([this] {
        if (img_)
            writeOrLog([this] { img().setAlt(txtAlt.text()); });
    });
    cmbAlign.Click.connect([this] {
        if (img_)
            writeChoice(cmbAlign, *img_, "align", [this](const std::string& item) { img().setAlign(item); });
    });
    cmdResetBtn.Click.connect([this] { cmdResetBtn_Click(); });
}

ImageElement& ctlImageProperties::img() { return held(img_).asImage(); }

void ctlImageProperties::setProperties()
{
    std::shared_ptr<Element> selected = selectedElement();
    // The conversion comes before img_ changes: if the selection is no image, the error leaves the
    // image taken earlier in place. The reference stays valid after the move because img_ then
    // holds the same element.
    ImageElement& image = selected->asImage();
    img_ = std::move(selected);
    // This runs before the fields are filled, so that the boxes show the sizes just moved. A style
    // of width 120px and height 50% gives up its width and keeps its height.
    moveInlineSize(
        image, [&image](const std::string& width) { image.setWidth(toInt(width)); },
        [&image](const std::string& height) { image.setHeight(toInt(height)); }, isPixelCount);
    fillImageFields();
}

void ctlImageProperties::fillImageFields()
{
    ImageElement& image = img();
    selectMatching(cmbAlign, image.align());
    txtAlt.setText(image.alt());
    shownWidth_ = std::to_string(image.width());
    shownHeight_ = std::to_string(image.height());
    txtWidth.setText(shownWidth_);
    txtHeight.setText(shownHeight_);
    txtBorder.setText(image.border());
    txthSpace.setText(std::to_string(image.hspace()));
    txtvSpace.setText(std::to_string(image.vspace()));
}

void ctlImageProperties::writeNumber(TextBox& box, std::string_view attribute, const std::function<void(int)>& write)
{
    if (!img_)
        return;
    try {
        raisingOutOfMemory([&] {
            int value = toInt(box.text());
            box.setText(std::to_string(value));
            write(value);
        });
    } catch (const RuntimeError&) {
        box.setText("");
        img_->removeAttribute(attribute);
    }
}

void ctlImageProperties::writeSize(TextBox& box, std::string& shown, std::string_view attribute,
                                   const std::function<void(int)>& write)
{
    if (box.text() == shown)
        return;
    writeNumber(box, attribute, write);
    shown = box.text();
}

void ctlImageProperties::txtWidth_LostFocus()
{
    writeSize(txtWidth, shownWidth_, "width", [this](int value) { img().setWidth(value); });
}

void ctlImageProperties::txtHeight_LostFocus()
{
    writeSize(txtHeight, shownHeight_, "height", [this](int value) { img().setHeight(value); });
}

// Both sizes go, then the boxes show the picture's natural size.
void ctlImageProperties::cmdResetBtn_Click()
{
    if (!img_)
        return;
    // Emptying the boxes is what makes the two handlers below remove the attributes, since they
    // read the box text. The refill has to come last, as it reads the sizes that hold once both
    // attributes are gone.
    txtWidth.setText("");
    txtHeight.setText("");
    txtHeight_LostFocus();
    txtWidth_LostFocus();
    fillImageFields();
}

void ctlImageProperties::UserControl_Paint()
{
    if (!ui().state<PropertyStore>().isYes(Property::DisableEditImageWidthHeight))
        return;
    txtWidth.setEnabled(false);
    txtHeight.setEnabled(false);
}

} // namespace scriven
