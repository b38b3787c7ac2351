#pragma once

#include <string>

#include "platform/ui/Buttons.h"
#include "platform/ui/EditText.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListControls.h"

namespace scriven {

struct frmTableControls {
    explicit frmTableControls(Form& form);

    Label lblRows;
    TextBox txtRows;
    Label lblCols;
    TextBox txtCols;
    Label lblWidth;
    TextBox txtWidth;
    ComboBox cmbScale;
    Label lblBorder;
    TextBox txtBorder;
    Label lblPadding;
    TextBox txtPadding;
    Label lblSpacing;
    TextBox txtSpacing;
    CommandButton btnOK;
    CommandButton btnCancel;
};

// The size and spacing of a new table, one shared instance per thread. OK and Cancel only hide it: the
// command reads `addTable`, then the boxes and getWidth(), and unloads it with unloadFrm(). The boxes are
// not checked for numbers; the command keeps their digits.
class frmTable : public DesignedForm<frmTableControls> {
public:
    explicit frmTable(UiThread& ui);

    bool addTable = false;

    // The width box followed by "%" while "Percent" is chosen.
    std::string getWidth();
    void unloadFrm();

private:
    void Form_Load();
    // OK is possible once rows and columns hold more than blanks; checked when either box loses the focus,
    // not on every keystroke.
    void checkOK();
    void btnOK_Click();
    void btnCancel_Click();
};

} // namespace scriven
