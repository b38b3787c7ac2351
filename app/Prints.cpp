#include "Prints.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/runtime/CodePage.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/EditText.h"
#include "platform/system/HostFolders.h"

namespace scriven {

namespace {

void appendItems(std::string& text, const menuButtonRec& title, std::int16_t parent, int depth)
{
    for (const menuItemRec& item : title.menuItems) {
        if (item.mbiParent != parent)
            continue;
        text += std::string(2 * depth, ' ') + (item.mbiSeparator ? std::string("----") : "\"" + item.mbiText + "\"") +
                " (" + item.mbiName + ")";
        if (!item.mbiShortCut.empty())
            text += " " + item.mbiShortCut;
        if (!item.mbiShowItem)
            text += " hidden";
        if (item.mbiChecked)
            text += " checked";
        if (item.mbiGrayed)
            text += " grayed";
        text += "\n";
        appendItems(text, title, item.mbiIndex, depth + 1);
    }
}

void appendControl(std::string& text, const Control& control, int depth)
{
    text.append(2 * depth, ' ');
    text += control.name();
    if (control.index() >= 0) {
        text += '(';
        text += std::to_string(control.index());
        text += ')';
    }
    for (int number : {control.left(), control.top(), control.width(), control.height()}) {
        text += ' ';
        text += std::to_string(number);
    }
    if (!control.visible())
        text += " hidden";
    text += "\n";
    for (const Control* child : control.children())
        appendControl(text, *child, depth + 1);
}

} // namespace

void printValue(EventPrinter& printer, const std::string& name, const Variant& value)
{
    const auto* text = std::get_if<std::string>(&value.value());
    if (text && text->find_first_of("\r\n") != std::string::npos)
        return printer.block(name + " = Text:", *text);
    printer.line(name + " = " + describe(value));
}

std::string menusText(const mcMenuBar& bar)
{
    std::string text;
    for (std::int16_t t = 0; t < bar.menuButtonCount(); ++t) {
        const menuButtonRec& title = bar.menuButton(t);
        text += "\"" + title.mbText + "\" (" + title.mbName + ")" + (bar.menuButtonVisible(t) ? "" : " hidden") + "\n";
        appendItems(text, title, -1, 1);
    }
    return text;
}

std::vector<ToolbarStrip*> toolbarsOf(ctlScriven2& editor)
{
    return {&editor.ctlTlbrStandard1, &editor.ctlTlbrObjects1, &editor.ctlTlbrTextFormat1};
}

std::string toolbarsText(ctlScriven2& editor)
{
    std::string text;
    for (ToolbarStrip* strip : toolbarsOf(editor)) {
        text += strip->surface().name() + (strip->isVisible() ? "" : " hidden") + "\n";
        const ToolbarButtons& buttons = strip->getTlbr().buttons();
        for (int i = 1; i <= buttons.count(); ++i) {
            const ToolbarButton& button = buttons.item(i);
            bool separator = button.style() == ToolbarButton::tbrSeparator;
            text += "  " + (separator ? std::string("----") : button.key());
            if (!button.visible())
                text += " hidden";
            if (!separator && !button.enabled())
                text += " disabled";
            if (button.value() == ToolbarButton::tbrPressed)
                text += " pressed";
            text += "\n";
        }
    }
    ctlFontSelector& selector = editor.ctlFontSelector1;
    text += selector.surface().name() + (selector.isVisible() ? "" : " hidden") + "\n";
    const std::pair<const char*, const ComboBox*> lists[] = {
        {"format", &selector.cboFontStyle}, {"font", &selector.cboFont}, {"size", &selector.cboFontSize}};
    for (const auto& [label, box] : lists)
        text += std::string("  ") + label + " \"" + box->text() + "\"" + (box->enabled() ? "" : " disabled") + "\n";
    return text;
}

std::string layoutText(const Control& window)
{
    std::string text;
    appendControl(text, window, 0);
    return text;
}

PanelControl* openPanel(ctlScriven2& editor)
{
    for (PanelControl* panel : std::initializer_list<PanelControl*>{&editor.ctlImageProperties1, &editor.ctlHrProperties1,
                                                                     &editor.ctlCellProperties1,
                                                                     &editor.ctlTableProperties1}) {
        if (panel->surface().visible())
            return panel;
    }
    return nullptr;
}

std::string panelText(ctlScriven2& editor)
{
    PanelControl* panel = openPanel(editor);
    if (!panel)
        return {};
    std::string text = "\"" + editor.txtFrameLabel.text() + "\" (" + panel->surface().name() + ")\n";
    for (const Control* field : panel->surface().children()) {
        std::string value;
        if (const auto* box = dynamic_cast<const EditText*>(field))
            value = "\"" + box->text() + "\"";
        else if (const auto* list = dynamic_cast<const ComboBox*>(field))
            value = "\"" + list->text() + "\"";
        else if (const auto* check = dynamic_cast<const CheckBox*>(field))
            value = check->value() == CheckBox::vbChecked ? "on" : "off";
        else if (const auto* colour = dynamic_cast<const EditText*>(field->find("txtColor")))
            value = "\"" + colour->text() + "\"";
        else
            continue;
        text += "  " + field->name() + " " + value + (field->enabled() ? "" : " disabled") + "\n";
    }
    return text;
}

std::string debugLogText(UiThread& ui)
{
    namespace fs = std::filesystem;
    std::error_code failed;
    fs::path newest;
    fs::file_time_type newestTime{};
    for (const auto& entry : fs::directory_iterator(ui.state<HostFolders>().state, failed)) {
        std::string name = entry.path().filename().string();
        if (!name.starts_with("scriven_debuglog_") || entry.path().extension() != ".txt")
            continue;
        fs::file_time_type time = entry.last_write_time(failed);
        if (newest.empty() || time > newestTime) {
            newest = entry.path();
            newestTime = time;
        }
    }
    if (newest.empty())
        return {};
    std::ifstream in(newest, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return fromAnsiBytes(bytes.str());
}

} // namespace scriven
