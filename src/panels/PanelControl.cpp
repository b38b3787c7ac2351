#include "panels/PanelControl.h"

#include "control/diagnostics/DebugLog.h"
#include "platform/dom/Range.h"
#include "platform/editing/DHTMLSafe.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace scriven {

namespace {

constexpr int fieldHeight = 255;
constexpr int labelGap = 60;

} // namespace

PanelControl::PanelControl(Control& container, std::string name) : WindowedControl(container, std::move(name)) {}

Document& PanelControl::document()
{
    // The surface is looked up on each call and not kept, so a panel follows whatever surface the
    // editor holds at that moment.
    DHTMLSafe* dhtmlControl = ui().state<EditorState>().dhtmlControl;
    if (!dhtmlControl)
        throw RuntimeError(err::ObjectNotSet);
    return dhtmlControl->dom();
}

std::shared_ptr<Element> PanelControl::selectedElement()
{
    return document().selection().createRange()->item(0);
}

Element& PanelControl::held(const std::shared_ptr<Element>& element)
{
    if (!element)
        throw RuntimeError(err::ObjectNotSet);
    return *element;
}

void PanelControl::useSmallFonts(Control& control) { control.font().name = "Small Fonts"; }

void PanelControl::place(Control& field, std::string_view caption, int left, int top, int width)
{
    useSmallFonts(field);
    field.move(left, top, width, fieldHeight);
    addLabel(field.name(), caption, left, top);
}

void PanelControl::placeColorField(ctlSelColor& field, std::string_view caption, int left, int top, int width)
{
    addLabel(field.surface().name(), caption, left, top);
    // Only the field's address is stored, so the field must still exist when
    // UserControl_Initialize runs; the panels pass their own members.
    colorPlaces_.push_back({&field, left, top, width});
}

void PanelControl::addLabel(const std::string& fieldName, std::string_view caption, int fieldLeft, int top)
{
    if (caption.empty())
        return;
    // Labels are held by pointer, so the reference stays good when the vector grows.
    auto& label = *labels_.emplace_back(std::make_unique<Label>(surface(), "lbl" + fieldName));
    useSmallFonts(label);
    label.setAutoSize(true);
    label.setCaption(std::string(caption));
    // The label ends 60 units before its field, which needs its final width: font, auto-size and
    // caption must be set first. For a field at 1650 and a label 500 wide, the left edge is 1650 -
    // 500 - 60 = 1090.
    label.setLeft(fieldLeft - label.width() - labelGap);
    label.setTop(top);
}

void PanelControl::UserControl_Initialize()
{
    for (const ColorPlace& place : colorPlaces_) {
        // The local name hides the member function site(), hence the explicit this.
        auto& site = *colorSites_.emplace_back(std::make_unique<ControlSite>(*place.field, this->site()));
        site.create();
        site.setLeft(place.left);
        site.setTop(place.top);
        site.setWidth(place.width);
        site.setHeight(fieldHeight);
        // This comes after the four settings above, so that the field follows its final place and
        // size.
        place.field->followExtender();
    }
}

void PanelControl::fillList(ComboBox& list, std::initializer_list<std::string_view> items)
{
    // This entry must stay at index 0, which selectMatching picks for a blank value.
    list.addItem(std::string(notSet));
    for (std::string_view item : items)
        list.addItem(std::string(item));
}

void PanelControl::fillAlignments(ComboBox& list)
{
    fillList(list, {"Left", "Right", "Texttop", "Absmiddle", "Baseline", "Absbottom", "Bottom", "Middle", "Top"});
}

void PanelControl::writeChoice(const ComboBox& list, Element& element, std::string_view attribute,
                               const std::function<void(const std::string&)>& write)
{
    if (list.text() == notSet) {
        element.removeAttribute(attribute);
        return;
    }
    writeOrLog([&] { write(list.text()); });
}

void PanelControl::writeColor(ctlSelColor& field, Element& element, std::string_view attribute,
                              const std::function<void(const std::string&)>& write)
{
    // The colour is read inside the trap too: it is a copy of what may be a long text.
    writeOrLog([&] {
        std::string color = field.Color();
        if (!trim(color).empty()) {
            write(color);
            return;
        }
        field.setColor("");
        element.removeAttribute(attribute);
    });
}

void PanelControl::writeOrLog(const std::function<void()>& write)
{
    try {
        raisingOutOfMemory(write);
    } catch (const RuntimeError& e) {
        logError(e);
    }
}

void PanelControl::logError(const RuntimeError& error) { debugLog(ui(), error.description()); }

void writeBox(TextBox& box, Element& element, std::string_view attribute,
              const std::function<void(const std::string&)>& write)
{
    try {
        raisingOutOfMemory([&] { write(box.text()); });
    } catch (const RuntimeError&) {
        box.setText("");
        element.removeAttribute(attribute);
    }
}

void selectMatching(ComboBox& list, std::string_view value)
{
    if (trim(value).empty()) {
        list.setListIndex(0);
        return;
    }
    std::string wanted = upperCase(value);
    // The search does not stop at a match, so with duplicate entries the last one wins.
    // "absmiddle" finds "Absmiddle" because both sides are upper-cased.
    for (int i = 0; i < list.listCount(); ++i) {
        if (upperCase(list.list(i)) == wanted)
            list.setListIndex(i);
    }
}

void moveInlineSize(Element& element, const std::function<void(const std::string&)>& width,
                    const std::function<void(const std::string&)>& height,
                    const std::function<bool(std::string_view)>& movable)
{
    InlineStyle style = element.style();
    auto moves = [&movable](const std::string& value) { return !value.empty() && (!movable || movable(value)); };
    if (std::string value = style.width(); moves(value)) {
        // The attribute is written before the style is cleared: if the write throws, the style
        // keeps its value and the height is not reached.
        width(value);
        style.setWidth("");
    }
    if (std::string value = style.height(); moves(value)) {
        height(value);
        style.setHeight("");
    }
}

} // namespace scriven
