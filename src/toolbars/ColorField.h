#pragma once

#include <memory>
#include <string>

#include "platform/runtime/Event.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/EditText.h"
#include "toolbars/ImageButton.h"
#include "toolbars/WindowedControl.h"

namespace scriven {

// The colour field of the property panels: a text field holding a colour as text, and a picture button
// that opens the colour dialog. A colour chosen there becomes "#RRGGBB" in the field and is announced with
// Changed; typed text is kept as it stands and announced by nothing but the loss of focus.
class ctlSelColor : public WindowedControl {
public:
    explicit ctlSelColor(UiThread& ui, std::string name = "ctlSelColor1");
    explicit ctlSelColor(Control& container, std::string name = "ctlSelColor1");
    ~ctlSelColor() override;

    // The `Color` property: the field's text. Writing it raises no Changed.
    std::string Color() const { return txtColor.text(); }
    void setColor(std::string newValue);

    Event<> Changed;

    TextBox txtColor;
    ctlImageButton ctlImageButton1;
    CommonDialog CommonDialog1;

protected:
    void UserControl_Initialize() override;
    void UserControl_ReadProperties(PropertyBag& bag) override;
    void UserControl_WriteProperties(PropertyBag& bag) override;
    void UserControl_Resize() override { layout(); }

private:
    void build();
    void layout();
    void ctlImageButton1_Click();

    // The container of the picture button, made with the field's own.
    std::unique_ptr<ControlSite> buttonSite_;
};

} // namespace scriven
