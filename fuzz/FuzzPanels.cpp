// The property panels on elements whose attributes and inline style hold any text, and on any text typed
// into their boxes. Taking the element: the image panel's boxes show its numbers as the element reads them
// (the leading digits, at most 32767), its text boxes the attributes as they stand, and a width or height
// in the style that is a count of pixels moves into the attribute; each alignment list selects "Not Set"
// for a blank value, the entry equal to the value ignoring case, or what it held. Leaving a box: a size box
// that still shows what it was given writes nothing; an image number box shows and writes the number of
// the digits typed (0 above 32767), or empties itself and takes the attribute away when nothing was typed;
// a cell box writes what the value rules accept, or empties itself and takes the attribute away; a rule
// box writes what they accept and keeps what they refuse. The cell panel moves any size in the style that
// the value rules accept into the attributes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "panels/CellPanel.h"
#include "panels/ImagePanel.h"
#include "panels/RulePanel.h"
#include "platform/dom/Document.h"
#include "platform/dom/ValueRules.h"
#include "platform/editing/DHTMLSafe.h"
#include "platform/host/ControlSite.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/UiThread.h"
#include "platform/system/HostFolders.h"
#include "platform/ui/EditText.h"
#include "platform/ui/Form.h"
#include "properties/EditorState.h"

namespace {

using namespace scriven;
using scriven::fuzz::check;

// An editor window with its surface and the three panels shown in it, on the virtual clock.
struct Editor {
    fuzz::ScratchFolder scratch;
    UiThread thread{ClockKind::Virtual};
    Form window{thread, "frmEditor"};
    DHTMLSafe surface{window};
    TextBox elsewhere{window, "elsewhere"};
    ctlImageProperties image{window};
    ctlCellProperties cell{window};
    ctlHrProperties rule{window};
    ControlSite imageSite{image}, cellSite{cell}, ruleSite{rule};

    Editor()
    {
        thread.state<HostFolders>() =
            HostFolders(scratch.path() / "state", scratch.path() / "config", scratch.path() / "tmp");
        thread.state<EditorState>().dhtmlControl = &surface;
        window.move(1500, 1500, 9000, 6000);
        surface.move(0, 0, 9000, 5000);
        elsewhere.move(0, 5000, 1000, 300);
        window.show();
        for (ControlSite* site : {&imageSite, &cellSite, &ruleSite}) {
            site->create();
            site->setTop(5300);
            site->setWidth(9000);
            site->setHeight(700);
            site->show();
        }
    }

    std::shared_ptr<Element> load(std::string_view html, std::string_view id)
    {
        surface.setDocumentHTML(html);
        thread.loop().doEvents();
        std::shared_ptr<Element> element = surface.dom().getElementById(id);
        check(element != nullptr);
        return element;
    }

    // A person replaces the box's text and moves on; the text the box held before leaving.
    std::string enter(TextBox& box, std::string_view text)
    {
        box.setFocus();
        box.setText(std::string(text));
        std::string typed = box.text();
        elsewhere.setFocus();
        thread.loop().doEvents();
        return typed;
    }
};

// The leading whole number of an attribute as the element reads it.
std::optional<int> leadingNumber(std::string_view text)
{
    std::size_t i = text.find_first_not_of(' ');
    long number = 0;
    bool any = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        any = true;
        number = std::min(number * 10 + (text[i] - '0'), 100000L);
    }
    return any ? std::optional<int>(std::min(number, 32767L)) : std::nullopt;
}

// The number of a number box: all its digits, 0 for none or above 32767.
int digitsNumber(std::string_view text)
{
    long number = 0;
    for (char c : text) {
        if (c >= '0' && c <= '9')
            number = std::min(number * 10 + (c - '0'), 100000L);
    }
    return number > 32767 ? 0 : static_cast<int>(number);
}

bool isPixelCount(std::string_view length)
{
    length = trim(length);
    if (length.size() > 2 && equalsIgnoringCase(length.substr(length.size() - 2), "px"))
        length.remove_suffix(2);
    return !length.empty() && length.find_first_not_of("0123456789") == std::string_view::npos;
}

void checkSelection(const ComboBox& list, std::string_view value, int before)
{
    if (trim(value).empty()) {
        check(list.listIndex() == 0);
        return;
    }
    int match = -1;
    for (int i = 0; i < list.listCount(); ++i) {
        if (upperCase(list.list(i)) == upperCase(value))
            match = i;
    }
    check(list.listIndex() == (match >= 0 ? match : before));
}

void setAll(Element& element, std::initializer_list<std::pair<const char*, std::string_view>> attributes)
{
    for (const auto& [name, value] : attributes)
        element.setAttribute(name, value);
}

std::optional<std::string> accepted(std::string_view value)
{
    try {
        return acceptedLength(value);
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
}

void checkImage(Editor& editor, const std::vector<std::string_view>& f)
{
    std::shared_ptr<Element> element = editor.load("<p><img id=i src=a.gif></p>", "i");
    setAll(*element, {{"width", f[0]},
                      {"height", f[1]},
                      {"style", f[2]},
                      {"align", f[3]},
                      {"alt", f[4]},
                      {"border", f[5]},
                      {"hspace", f[6]},
                      {"vspace", f[7]}});
    const std::string styleWidth = element->style().width(), styleHeight = element->style().height();
    editor.surface.selectControl(element);
    ctlImageProperties& panel = editor.image;
    int alignBefore = panel.cmbAlign.listIndex();
    panel.setProperties();

    for (auto [name, styleValue, box] : {std::tuple{"width", styleWidth, &panel.txtWidth},
                                         std::tuple{"height", styleHeight, &panel.txtHeight}}) {
        std::string attribute = element->getAttribute(name).value_or("");
        if (!styleValue.empty() && isPixelCount(styleValue))
            check(attribute == std::to_string(digitsNumber(styleValue)));
        check(box->text() == std::to_string(leadingNumber(attribute).value_or(0)));
    }
    check(panel.txthSpace.text() == std::to_string(leadingNumber(f[6]).value_or(0)));
    check(panel.txtvSpace.text() == std::to_string(leadingNumber(f[7]).value_or(0)));
    check(panel.txtAlt.text() == f[4] && panel.txtBorder.text() == f[5]);
    checkSelection(panel.cmbAlign, f[3], alignBefore);

    const std::pair<TextBox*, const char*> boxes[] = {{&panel.txtWidth, "width"},
                                                      {&panel.txtHeight, "height"},
                                                      {&panel.txthSpace, "hspace"},
                                                      {&panel.txtvSpace, "vspace"},
                                                      {&panel.txtBorder, "border"}};
    for (std::size_t i = 0; i < std::size(boxes); ++i) {
        auto [box, name] = boxes[i];
        const std::string shownBefore = box->text();
        const std::optional<std::string> attributeBefore = element->getAttribute(name);
        std::string typed = editor.enter(*box, f[8 + i]);
        // A size box left as it showed the image writes nothing: an unknown size or a share of the page
        // would otherwise become pixels.
        if (i < 2 && typed == shownBefore) {
            check(box->text() == typed && element->getAttribute(name) == attributeBefore);
            continue;
        }
        if (typed.empty()) {
            check(box->text().empty() && !element->getAttribute(name));
            continue;
        }
        std::string shown = std::to_string(digitsNumber(typed));
        check(box->text() == shown && element->getAttribute(name) == shown);
    }
}

void checkCell(Editor& editor, const std::vector<std::string_view>& f)
{
    std::shared_ptr<Element> element = editor.load("<table><tr><td id=c>x</td></tr></table>", "c");
    setAll(*element, {{"width", f[0]},
                      {"height", f[1]},
                      {"style", f[2]},
                      {"align", f[3]},
                      {"vAlign", f[6]},
                      {"borderColor", f[4]},
                      {"bgColor", f[5]}});
    const std::string styleWidth = element->style().width(), styleHeight = element->style().height();
    editor.surface.placeCaretIn(*element);
    ctlCellProperties& panel = editor.cell;
    int hBefore = panel.cmbHAlign.listIndex(), vBefore = panel.cmbVAlign.listIndex();
    panel.setProperties();
    // A size in the style that the value rules refuse ends the taking there, the fields as they were.
    bool refused =
        (!styleWidth.empty() && !accepted(styleWidth)) || (!styleHeight.empty() && !accepted(styleHeight));
    if (!refused) {
        check(element->style().width().empty() && element->style().height().empty());
        check(panel.txtWidth.text() == element->getAttribute("width").value_or(""));
        check(panel.txtHeight.text() == element->getAttribute("height").value_or(""));
        checkSelection(panel.cmbHAlign, f[3], hBefore);
        checkSelection(panel.cmbVAlign, f[6], vBefore);
    }

    for (auto [box, name, text] :
         {std::tuple{&panel.txtWidth, "width", f[8]}, std::tuple{&panel.txtHeight, "height", f[9]}}) {
        std::string typed = editor.enter(*box, text);
        std::optional<std::string> value = accepted(typed);
        if (!value) {
            check(box->text().empty() && !element->getAttribute(name));
            continue;
        }
        check(box->text() == typed);
        check(element->getAttribute(name) == (value->empty() ? std::nullopt : value));
    }
}

void checkRule(Editor& editor, const std::vector<std::string_view>& f)
{
    std::shared_ptr<Element> element = editor.load("<hr id=r>", "r");
    setAll(*element, {{"width", f[0]}, {"size", f[1]}, {"style", f[2]}, {"color", f[4]}});
    if (!f[3].empty())
        element->setAttribute("noShade", "");
    editor.surface.selectControl(element);
    ctlHrProperties& panel = editor.rule;
    panel.setProperties();
    check(panel.txtWidth.text() == element->getAttribute("width").value_or(""));
    check(panel.txtHeight.text() == element->getAttribute("size").value_or(""));
    check(panel.cbShaded.value() == (f[3].empty() ? CheckBox::vbChecked : CheckBox::vbUnchecked));

    for (auto [box, name, text] :
         {std::tuple{&panel.txtWidth, "width", f[8]}, std::tuple{&panel.txtHeight, "size", f[9]}}) {
        std::optional<std::string> before = element->getAttribute(name);
        std::string typed = editor.enter(*box, text);
        check(box->text() == typed);
        std::optional<std::string> value = accepted(typed);
        if (typed.empty())
            check(!element->getAttribute(name));
        else if (!value)
            check(element->getAttribute(name) == before);
        else
            check(element->getAttribute(name) == (value->empty() ? std::nullopt : value));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Editor editor;
    // Attribute values (width, height, style, align, alt or colour, border or colour, hspace or vAlign,
    // vspace), then the texts typed into the boxes; the first byte picks the panel.
    if (size == 0)
        return 0;
    std::vector<std::string_view> f =
        fuzz::fields(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), 13);
    switch (data[0] % 3) {
    case 0:
        checkImage(editor, f);
        break;
    case 1:
        checkCell(editor, f);
        break;
    default:
        checkRule(editor, f);
        break;
    }
    return 0;
}
