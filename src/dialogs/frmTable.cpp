#include "dialogs/frmTable.h"

#include "platform/runtime/Text.h"

namespace scriven {

frmTableControls::frmTableControls(Form& form)
    : lblRows(form, "lblRows"), txtRows(form, "txtRows"), lblCols(form, "lblCols"), txtCols(form, "txtCols"),
      lblWidth(form, "lblWidth"), txtWidth(form, "txtWidth"),
      cmbScale(form, "cmbScale", ComboBox::vbComboDropdownList), lblBorder(form, "lblBorder"),
      txtBorder(form, "txtBorder"), lblPadding(form, "lblPadding"), txtPadding(form, "txtPadding"),
      lblSpacing(form, "lblSpacing"), txtSpacing(form, "txtSpacing"), btnOK(form, "btnOK"),
      btnCancel(form, "btnCancel")
{
    form.setCaption("Tables");
    form.move(3000, 2000, 4200, 3600);
    struct Field {
        Label& label;
        const char* caption;
        TextBox& box;
    };
    int top = 120;
    for (Field field : {Field{lblRows, "Rows:", txtRows}, Field{lblCols, "Columns:", txtCols},
                        Field{lblWidth, "Width:", txtWidth}, Field{lblBorder, "Border:", txtBorder},
                        Field{lblPadding, "Cell Padding:", txtPadding}, Field{lblSpacing, "Cell Spacing:", txtSpacing}}) {
        field.label.setCaption(field.caption);
        field.label.move(120, top + 40, 1200, 255);
        field.box.move(1380, top, 855, 315);
        top += 420;
    }
    cmbScale.move(2340, txtWidth.top(), 1215, 315);
    cmbScale.addItem("Percent");
    cmbScale.addItem("Pixels");
    btnOK.setCaption("OK");
    btnOK.move(1560, top, 1095, 375);
    btnCancel.setCaption("Cancel");
    btnCancel.move(2820, top, 1095, 375);
}

frmTable::frmTable(UiThread& ui) : DesignedForm(ui, "frmTable")
{
    Load.connect([this] { Form_Load(); });
}

void frmTable::Form_Load()
{
    frmTableControls& c = controls();
    c.txtRows.LostFocus.connect([this] { checkOK(); });
    c.txtCols.LostFocus.connect([this] { checkOK(); });
    c.btnOK.Click.connect([this] { btnOK_Click(); });
    c.btnCancel.Click.connect([this] { btnCancel_Click(); });
    addTable = false;
    c.txtRows.setText("3");
    c.txtCols.setText("3");
    c.txtWidth.setText("");
    c.cmbScale.setListIndex(0);
    c.txtBorder.setText("1");
    c.txtPadding.setText("3");
    c.txtSpacing.setText("");
    checkOK();
}

void frmTable::checkOK()
{
    frmTableControls& c = controls();
    c.btnOK.setEnabled(!trim(c.txtRows.text()).empty() && !trim(c.txtCols.text()).empty());
}

std::string frmTable::getWidth()
{
    frmTableControls& c = controls();
    if (c.cmbScale.listIndex() == 0)
        return c.txtWidth.text() + "%";
    return c.txtWidth.text();
}

void frmTable::unloadFrm() { unload(); }

void frmTable::btnOK_Click()
{
    addTable = true;
    hide();
}

void frmTable::btnCancel_Click()
{
    addTable = false;
    hide();
}

} // namespace scriven
