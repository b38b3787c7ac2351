#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "panels/PanelControl.h"
#include "platform/dom/ReflectedElements.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/EditText.h"

namespace scriven {

// The image panel ("Image Properties"): the image selected as an object. Its number boxes take the digits
// of what is typed.
class ctlImageProperties : public PanelControl {
public:
    explicit ctlImageProperties(Control& container, std::string name = "ctlImageProperties1");

    // Takes the selected image and fills the fields from it; an error ends it and goes to the caller.
    void setProperties() override;

    TextBox txtWidth;
    TextBox txtvSpace;
    TextBox txtAlt;
    CommandButton cmdResetBtn;
    TextBox txtHeight;
    TextBox txthSpace;
    TextBox txtBorder;
    ComboBox cmbAlign;

protected:
    // With `DisableEditImageWidthHeight` at 1 the size boxes are disabled, and nothing enables them again.
    void UserControl_Paint() override;

private:
    void fillImageFields();
    // Error 91 before an element was taken.
    ImageElement& img();
    // The box shows the digits of its text, which go to the attribute; an empty box (or a refused number)
    // is emptied and takes the attribute away.
    void writeNumber(TextBox& box, std::string_view attribute, const std::function<void(int)>& write);

    // As writeNumber, but a size box that still shows what the image had was only passed through and
    // writes nothing: it may show the picture's own size (0 while that is not known yet) or the number of
    // a length that is not in pixels (50%), and writing that would pin, collapse or resize the picture.
    void writeSize(TextBox& box, std::string& shown, std::string_view attribute, const std::function<void(int)>& write);
    void txtWidth_LostFocus();
    void txtHeight_LostFocus();
    void cmdResetBtn_Click();

    std::shared_ptr<Element> img_;
    // What the size boxes showed of the image when it was last filled in or written.
    std::string shownWidth_;
    std::string shownHeight_;
};

} // namespace scriven
