#include "panels/CellPanel.h"

#include "platform/dom/Range.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace scriven {

ctlCellProperties::ctlCellProperties(Control& container, std::string name)
    : PanelControl(container, std::move(name)), txtWidth(surface(), "txtWidth"),
      cmbHAlign(surface(), "cmbHAlign", ComboBox::vbComboDropdownList), ctlBorderColor(surface(), "ctlBorderColor"),
      cbNowrap(surface(), "cbNowrap"), txtHeight(surface(), "txtHeight"),
      cmbVAlign(surface(), "cmbVAlign", ComboBox::vbComboDropdownList), ctlBgColor(surface(), "ctlBgColor")
{
    place(txtWidth, "W:", 300, 30, 600);
    place(cmbHAlign, "H Align:", 1650, 30, 1000);
    placeColorField(ctlBorderColor, "Brdr Color:", 3450, 30, 1100);
    place(cbNowrap, "", 4700, 30, 1000);
    place(txtHeight, "H:", 300, 330, 600);
    place(cmbVAlign, "V Align:", 1650, 330, 1000);
    placeColorField(ctlBgColor, "Bg Color:", 3450, 330, 1100);
    txtWidth.setText("0");
    txtHeight.setText("0");
    cbNowrap.setCaption("No Wrap");
    fillList(cmbHAlign, {"Left", "Center", "Right"});
    fillList(cmbVAlign, {"Top", "Middle", "Bottom"});

    // Connected after the starting values are set, so filling the controls above runs none of
    // these handlers.
    txtWidth.LostFocus.connect([this] { txtWidth_LostFocus(); });
    txtHeight.LostFocus.connect([this] { txtHeight_LostFocus(); });
    cmbHAlign.Click.connect([this] { cmbHAlign_Click(); });
    cmbVAlign.Click.connect([this] { cmbVAlign_Click(); });
    ctlBorderColor.Changed.connect([this] { ctlBorderColor_Changed(); });
    // A colour field writes on a change and again when it loses focus, so its handler has to bear
    // running twice for the same colour.
    ctlBorderColor.surface().LostFocus.connect([this] { ctlBorderColor_Changed(); });
    ctlBgColor.Changed.connect([this] { ctlBgColor_Changed(); });
    ctlBgColor.surface().LostFocus.connect([this] { ctlBgColor_Changed(); });
    cbNowrap.Click.connect([this] { cbNowrap_Click(); });
}

std::shared_ptr<Element> ctlCellProperties::findParentTag(std::string_view tag)
{
    Document& dom = document();
    if (!dom.holdsElementTagged(tag))
        return nullptr;
    std::shared_ptr<Element> found = dom.selection().createRange()->parentElement();
    const std::string wanted = upperCase(tag);
    while (found && upperCase(found->tagName()) != wanted && upperCase(found->tagName()) != "BODY")
        found = found->parentElement();
    return found;
}

void ctlCellProperties::setProperties()
{
    ignoreErrors([this] {
        std::shared_ptr<Element> found = findParentTag("TD");
        // Leaves before anything is changed, so the earlier cell and the values shown for it stay.
        if (!found)
            throw RuntimeError(err::ObjectNotSet);
        // BODY is not a cell: the panel keeps the cell it had.
        TableCellElement& cell = found->asTableCell();
        // Set before the controls are filled, so that a handler set off by the filling writes to
        // the new cell and not to the earlier one. Moving the pointer leaves the element in place,
        // so the cell reference stays good.
        element_ = std::move(found);
        cell_ = &cell;

        // Has to come before the boxes are filled, as it can set the width and height that they
        // show.
        moveInlineSize(
            *element_, [&cell](const std::string& width) { cell.setWidth(width); },
            [&cell](const std::string& height) { cell.setHeight(height); });
        txtWidth.setText(cell.width());
        txtHeight.setText(cell.height());
        selectMatching(cmbHAlign, cell.align());
        selectMatching(cmbVAlign, cell.vAlign());
        ctlBorderColor.setColor(cell.borderColor());
        ctlBgColor.setColor(cell.bgColor());
        cbNowrap.setValue(cell.noWrap() ? CheckBox::vbChecked : CheckBox::vbUnchecked);
    });
}

void ctlCellProperties::txtWidth_LostFocus()
{
    if (!cell_)
        return;
    // The setter reaches the cell through cell_, while the helper also gets the element and the
    // attribute's name.
    writeBox(txtWidth, *element_, "width", [this](const std::string& text) { cell_->setWidth(text); });
}

void ctlCellProperties::txtHeight_LostFocus()
{
    if (!cell_)
        return;
    writeBox(txtHeight, *element_, "height", [this](const std::string& text) { cell_->setHeight(text); });
}

void ctlCellProperties::cmbHAlign_Click()
{
    if (!cell_)
        return;
    writeChoice(cmbHAlign, *element_, "align", [this](const std::string& item) { cell_->setAlign(item); });
}

void ctlCellProperties::cmbVAlign_Click()
{
    if (!cell_)
        return;
    writeChoice(cmbVAlign, *element_, "vAlign", [this](const std::string& item) { cell_->setVAlign(item); });
}

void ctlCellProperties::ctlBorderColor_Changed()
{
    if (!cell_)
        return;
    writeColor(ctlBorderColor, *element_, "BorderColor",
               [this](const std::string& color) { cell_->setBorderColor(color); });
}

void ctlCellProperties::ctlBgColor_Changed()
{
    if (!cell_)
        return;
    writeColor(ctlBgColor, *element_, "bgColor", [this](const std::string& color) { cell_->setBgColor(color); });
}

void ctlCellProperties::cbNowrap_Click()
{
    if (!cell_)
        return;
    // Any state of the box other than checked turns no-wrap off.
    writeOrLog([this] { cell_->setNoWrap(cbNowrap.value() == CheckBox::vbChecked); });
}

} // namespace scriven
