/*
 * Shows and edits the selected horizontal rule. setProperties takes the rule into element_, moves
 * its inline width and height into the width and size attributes, supplies a default width and
 * fills the fields, each step shielded from the failure of the others. Edits then go straight to
 * the rule: lengths through writeLength, which passes over errors, colour and shading through
 * writeOrLog, which logs them.
 */
#include "panels/RulePanel.h"

#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace scriven {

ctlHrProperties::ctlHrProperties(Control& container, std::string name)
    : PanelControl(container, std::move(name)), txtWidth(surface(), "txtWidth"), txtHeight(surface(), "txtHeight"),
      ctlSelColor1(surface(), "ctlSelColor1"), cbShaded(surface(), "cbShaded")
{
    place(txtWidth, "W:", 300, 30, 700);
    place(txtHeight, "H:", 1350, 30, 700);
    placeColorField(ctlSelColor1, "Border Color:", 2950, 30, 1100);
    place(cbShaded, "", 4200, 30, 900);
    txtWidth.setText("0");
    txtHeight.setText("0");
    cbShaded.setCaption("Shaded");

    txtWidth.LostFocus.connect(
        [this] { writeLength(txtWidth, "width", [this](const std::string& text) { hr().setWidth(text); }); });
    txtHeight.LostFocus.connect(
        [this] { writeLength(txtHeight, "size", [this](const std::string& text) { hr().setSize(text); }); });
    // Both events lead to the same handler, so one edit can run it twice; it reads the field
    // afresh and writes the same value again.
    ctlSelColor1.Changed.connect([this] { ctlSelColor1_Changed(); });
    ctlSelColor1.surface().LostFocus.connect([this] { ctlSelColor1_Changed(); });
    cbShaded.Click.connect([this] { cbShaded_Click(); });
}

RuleElement& ctlHrProperties::hr() { return held(element_).asRule(); }

void ctlHrProperties::setProperties()
{
    ignoreErrors([this] {
        std::shared_ptr<Element> selected = selectedElement();
        // Called only for its error: a selection that is no rule stops here, before element_ is
        // replaced. The steps below then work on the rule taken earlier, or each fail if there is
        // none.
        selected->asRule();
        element_ = std::move(selected);
    });
    // These live outside the steps so that reading, writing and clearing can fail separately.
    std::string styleWidth;
    std::string styleHeight;
    ignoreErrors([&] { styleWidth = hr().style().width(); });
    if (!styleWidth.empty()) {
        ignoreErrors([&] { hr().setWidth(styleWidth); });
        ignoreErrors([&] { hr().style().setWidth(""); });
    }
    ignoreErrors([&] { styleHeight = hr().style().height(); });
    if (!styleHeight.empty()) {
        ignoreErrors([&] { hr().setSize(styleHeight); });
        ignoreErrors([&] { hr().style().setHeight(""); });
    }
    ignoreErrors([&] {
        // This has to follow the move above: a style width of 50% is an attribute by now and keeps
        // the default away.
        if (hr().style().width().empty() && hr().width().empty())
            hr().setWidth("100%");
    });
    ignoreErrors([&] { ctlSelColor1.setColor(upperCase(hr().color())); });
    ignoreErrors([&] { txtWidth.setText(hr().width()); });
    ignoreErrors([&] { txtHeight.setText(hr().size()); });
    // The box says the opposite of the attribute: a rule without noShade is shown as ticked, and
    // cbShaded_Click turns the value round again when writing.
    ignoreErrors([&] { cbShaded.setValue(hr().noShade() ? CheckBox::vbUnchecked : CheckBox::vbChecked); });
}

// A width or size the surface refuses leaves box and rule as they are; only an exactly empty box takes the
// attribute away, so a box of blanks is written like any other text.
void ctlHrProperties::writeLength(const TextBox& box, std::string_view attribute,
                                  const std::function<void(const std::string&)>& write)
{
    ignoreErrors([&] {
        // No check for a missing rule is needed, because hr() raises its error inside the shielded
        // step.
        if (box.text().empty()) {
            hr().removeAttribute(attribute);
            return;
        }
        write(box.text());
    });
}

// Unlike the other panels' colour fields, this one is neither trimmed nor emptied.
void ctlHrProperties::ctlSelColor1_Changed()
{
    if (!element_)
        return;
    if (ctlSelColor1.Color().empty()) {
        element_->removeAttribute("Color");
        return;
    }
    writeOrLog([this] { hr().setColor(ctlSelColor1.Color()); });
}

void ctlHrProperties::cbShaded_Click()
{
    if (!element_)
        return;
    writeOrLog([this] { hr().setNoShade(cbShaded.value() != CheckBox::vbChecked); });
}

} // namespace scriven
