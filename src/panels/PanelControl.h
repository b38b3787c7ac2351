#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dom/Document.h"
#include "platform/host/ControlSite.h"
#include "platform/ui/EditText.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListControls.h"
#include "properties/EditorState.h"
#include "toolbars/ColorField.h"
#include "toolbars/WindowedControl.h"

namespace scriven {

class RuntimeError;

// The first item of every alignment list: choosing it takes the attribute away.
inline constexpr std::string_view notSet = "Not Set";

// What the four property panels share: a control of its own whose fields, in the "Small Fonts" face,
// write every edit straight into the element the last setProperties took, reached through the editor's
// editing surface.
class PanelControl : public WindowedControl, public PropertyPanel {
protected:
    // A panel sits in the editor's window.
    PanelControl(Control& container, std::string name);

    // The editor's document; error 91 while the editor holds no surface.
    Document& document();
    // The first item of the selection's control range; a text selection has none (error 438).
    std::shared_ptr<Element> selectedElement();
    // The element a panel took; error 91 before it took one.
    static Element& held(const std::shared_ptr<Element>& element);

    // Places a field in the "Small Fonts" face with its label in front of it (no label for an empty caption).
    void place(Control& field, std::string_view caption, int left, int top, int width);
    // A colour field gets its container when the panel is created, and its place then.
    void placeColorField(ctlSelColor& field, std::string_view caption, int left, int top, int width);
    // Lists that offer only their entries, with "Not Set" first.
    static void fillList(ComboBox& list, std::initializer_list<std::string_view> items);
    // The alignments an image takes, which the table panel offers as well.
    static void fillAlignments(ComboBox& list);

    // A list: "Not Set" takes the attribute away, any other entry is written as its text.
    void writeChoice(const ComboBox& list, Element& element, std::string_view attribute,
                     const std::function<void(const std::string&)>& write);
    // A colour field that is blank once trimmed is emptied and takes the attribute away; any other text is
    // written as the field holds it.
    void writeColor(ctlSelColor& field, Element& element, std::string_view attribute,
                    const std::function<void(const std::string&)>& write);
    // A value the surface refuses leaves field and attribute as they are, with one line in the debug log.
    void writeOrLog(const std::function<void()>& write);
    void logError(const RuntimeError& error);

    void UserControl_Initialize() override;

private:
    struct ColorPlace {
        ctlSelColor* field;
        int left, top, width;
    };
    void useSmallFonts(Control& control);
    void addLabel(const std::string& fieldName, std::string_view caption, int fieldLeft, int top);

    std::vector<std::unique_ptr<Label>> labels_;
    std::vector<ColorPlace> colorPlaces_;
    std::vector<std::unique_ptr<ControlSite>> colorSites_;
};

// A text box writes its text; a text the surface refuses empties the box and takes the attribute away.
void writeBox(TextBox& box, Element& element, std::string_view attribute,
              const std::function<void(const std::string&)>& write);

// Every entry whose upper-cased text equals the upper-cased value becomes the selection; a value that is
// blank once trimmed selects "Not Set", one that matches no entry leaves the selection as it was.
void selectMatching(ComboBox& list, std::string_view value);

// An inline style's width and height become the element's attributes (through `width` and `height`),
// and leave the style; only values that `movable` takes, when one is given.
void moveInlineSize(Element& element, const std::function<void(const std::string&)>& width,
                    const std::function<void(const std::string&)>& height,
                    const std::function<bool(std::string_view)>& movable = {});

} // namespace scriven
