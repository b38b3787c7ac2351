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

// The horizontal-rule panel ("Horizontal Rule Properties"): the rule selected as an object.
class ctlHrProperties : public PanelControl {
public:
    explicit ctlHrProperties(Control& container, std::string name = "ctlHrProperties1");

    // Takes the selected rule and fills the fields from it, one step at a time: a step that fails is
    // passed over and the next one runs. A rule without a width is given "100%".
    void setProperties() override;

    TextBox txtWidth;
    TextBox txtHeight;
    ctlSelColor ctlSelColor1;
    CheckBox cbShaded;

private:
    // Error 91 before a rule was taken.
    RuleElement& hr();

    void writeLength(const TextBox& box, std::string_view attribute,
                     const std::function<void(const std::string&)>& write);
    void ctlSelColor1_Changed();
    void cbShaded_Click();

    std::shared_ptr<Element> element_;
};

} // namespace scriven
