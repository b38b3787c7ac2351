#pragma once

#include <memory>
#include <string>

#include "panels/PanelControl.h"
#include "platform/dom/TableElements.h"
#include "platform/ui/EditText.h"

namespace scriven {

// The table panel ("Table Properties"): the table selected as an object, its attributes and its number of
// rows and columns.
class ctlTableProperties : public PanelControl {
public:
    explicit ctlTableProperties(Control& container, std::string name = "ctlTableProperties1");

    // Takes the selected table and fills the fields from it; an error (a table without rows) ends it and
    // goes to the caller.
    void setProperties() override;

    TextBox txtRows;
    TextBox txtWidth;
    TextBox txtPadding;
    ComboBox cmbAlign;
    ctlSelColor ctlBgColor;
    TextBox txtCols;
    TextBox txtHeight;
    TextBox txtSpacing;
    TextBox txtBorder;
    ctlSelColor ctlBorderColor;

private:
    // Error 91 before an element was taken.
    TableElement& table();
    // A blank box is emptied and takes the attribute away, and so does a text the surface refuses.
    void writeUnlessBlank(TextBox& box, const char* attribute,
                          const std::function<void(const std::string&)>& write);

    void txtRows_LostFocus();
    void txtCols_LostFocus();

    std::shared_ptr<Element> table_;
};

// The number of columns: the column spans of the first row's cells added up (error 9 without rows).
int columnCount(TableElement& table);

} // namespace scriven
