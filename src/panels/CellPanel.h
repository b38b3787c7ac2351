#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "panels/PanelControl.h"
#include "platform/dom/TableElements.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/EditText.h"

namespace scriven {

// The cell panel ("Cell Properties"): the table cell that holds the caret.
class ctlCellProperties : public PanelControl {
public:
    explicit ctlCellProperties(Control& container, std::string name = "ctlCellProperties1");

    // Takes the cell round the caret and fills the fields from it. Any error ends it quietly, leaving the
    // fields it did not reach as they were (an image selected in the cell, a caret outside every cell).
    void setProperties() override;

    TextBox txtWidth;
    ComboBox cmbHAlign;
    ctlSelColor ctlBorderColor;
    CheckBox cbNowrap;
    TextBox txtHeight;
    ComboBox cmbVAlign;
    ctlSelColor ctlBgColor;

private:
    // The element with that tag name round the selection, BODY when none holds it, nothing when the
    // document has no such element.
    std::shared_ptr<Element> findParentTag(std::string_view tag);

    void txtWidth_LostFocus();
    void txtHeight_LostFocus();
    void cmbHAlign_Click();
    void cmbVAlign_Click();
    void ctlBorderColor_Changed();
    void ctlBgColor_Changed();
    void cbNowrap_Click();

    std::shared_ptr<Element> element_;
    TableCellElement* cell_ = nullptr;
};

} // namespace scriven
