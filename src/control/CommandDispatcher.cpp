#include <algorithm>

#include "control/NameTables.h"
#include "control/ctlScriven2.h"
#include "control/diagnostics/DebugLog.h"
#include "dialogs/frmAbout.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/system/Shell.h"
#include "properties/PropertyStore.h"

namespace scriven {

namespace {

struct CommandRow {
    std::string_view id;
    void (*run)(ctlScriven2& editor, const std::string& id);
};

constexpr std::string_view classPrefix = "CSSSTYLE_.";

} // namespace

void ctlScriven2::connectCommands()
{
    mcMenuBar1.menuItemSelected.connect([this](const std::string& mbiName) { mcMenuBar1_menuItemSelected(mbiName); });
    ctlTlbrStandard1.ButtonClick.connect([this](ToolbarButton& button) { ctlTlbrStandard1_ButtonClick(button); });
    ctlTlbrObjects1.ButtonClick.connect([this](ToolbarButton& button) { ctlTlbrObjects1_ButtonClick(button); });
    ctlTlbrTextFormat1.ButtonClick.connect([this](ToolbarButton& button) { ctlTlbrTextFormat1_ButtonClick(button); });
    ctlFontSelector1.formatChanged.connect([this](const std::string& format) { ctlFontSelector1_formatChanged(format); });
    ctlFontSelector1.fontChanged.connect([this](const std::string& font) { ctlFontSelector1_fontChanged(font); });
    ctlFontSelector1.sizeChanged.connect([this](const std::string& size) { ctlFontSelector1_sizeChanged(size); });
}

void ctlScriven2::mcMenuBar1_menuItemSelected(const std::string& mbiName)
{
    // Compared exactly, in this order; the first equal id runs.
    static constexpr auto blockFormat = [](ctlScriven2& e, const std::string& id) { e.setBlockFormat(id); };
    static constexpr auto font = [](ctlScriven2& e, const std::string& id) { e.setFont(id); };
    static constexpr auto fontSize = [](ctlScriven2& e, const std::string& id) { e.setFontSize(id); };
    static const CommandRow rows[] = {
        {"openLocal", [](ctlScriven2& e, const std::string&) { e.openLocal(); }},
        {"saveToServer", [](ctlScriven2& e, const std::string&) { e.saveToServer(); }},
        {"saveLocal", [](ctlScriven2& e, const std::string&) { e.saveLocal(); }},
        {"saveLocalAs", [](ctlScriven2& e, const std::string&) { e.saveLocalAs(""); }},
        {"recentFiles1", [](ctlScriven2& e, const std::string&) { e.openRecentFiles(1); }},
        {"recentFiles2", [](ctlScriven2& e, const std::string&) { e.openRecentFiles(2); }},
        {"recentFiles3", [](ctlScriven2& e, const std::string&) { e.openRecentFiles(3); }},
        {"recentFiles4", [](ctlScriven2& e, const std::string&) { e.openRecentFiles(4); }},
        {"undo", [](ctlScriven2& e, const std::string&) { e.undo(); }},
        {"redo", [](ctlScriven2& e, const std::string&) { e.redo(); }},
        {"cut", [](ctlScriven2& e, const std::string&) { e.cut(); }},
        {"copy", [](ctlScriven2& e, const std::string&) { e.copy(); }},
        {"paste", [](ctlScriven2& e, const std::string&) { e.paste(); }},
        {"pasteUnformatted", [](ctlScriven2& e, const std::string&) { e.pasteUnformatted(); }},
        {"copyHTML", [](ctlScriven2& e, const std::string&) { e.copyHTML(); }},
        {"pasteHTML", [](ctlScriven2& e, const std::string&) { e.pasteHTML(); }},
        {"selectAll", [](ctlScriven2& e, const std::string&) { e.selectAll(); }},
        {"find", [](ctlScriven2& e, const std::string&) { e.findText(); }},
        {"spellCheck", [](ctlScriven2& e, const std::string&) { e.spellCheck(); }},
        {"wysiwyg", [](ctlScriven2& e, const std::string&) { std::string view = "wysiwyg"; e.setView(view); }},
        {"html", [](ctlScriven2& e, const std::string&) { std::string view = "html"; e.setView(view); }},
        {"visualAids", [](ctlScriven2& e, const std::string&) { e.visualAids(); }},
        {"image", [](ctlScriven2& e, const std::string&) { e.addImage(); }},
        {"link", [](ctlScriven2& e, const std::string&) { e.addLink(); }},
        {"horizontalrule", [](ctlScriven2& e, const std::string&) { e.addHorizontalrule(); }},
        {"table", [](ctlScriven2& e, const std::string&) { e.addTable(); }},
        {"lineBreak", [](ctlScriven2& e, const std::string&) { e.insertHTML("<br>"); }},
        {"nonBreakingSpace", [](ctlScriven2& e, const std::string&) { e.insertHTML("&nbsp;"); }},
        {"otherCharacters", [](ctlScriven2& e, const std::string&) { e.addOtherCharacter(); }},
        {"clearStyle", [](ctlScriven2& e, const std::string&) { e.clearStyle(); }},
        {"removeFormatting", [](ctlScriven2& e, const std::string&) { e.removeFormatting(); }},
        {"Normal", blockFormat},
        {"Heading 1", blockFormat},
        {"Heading 2", blockFormat},
        {"Heading 3", blockFormat},
        {"Heading 4", blockFormat},
        {"Heading 5", blockFormat},
        {"Heading 6", blockFormat},
        {"Formatted", blockFormat},
        {"Address", blockFormat},
        {"bold", [](ctlScriven2& e, const std::string&) { e.setBold(); }},
        {"italic", [](ctlScriven2& e, const std::string&) { e.setItalic(); }},
        {"underline", [](ctlScriven2& e, const std::string&) { e.setUnderline(); }},
        {"changeLink", [](ctlScriven2& e, const std::string&) { e.addLink(); }},
        {"removeLink", [](ctlScriven2& e, const std::string&) { e.removeLink(); }},
        {"left", [](ctlScriven2& e, const std::string&) { e.setLeft(); }},
        {"right", [](ctlScriven2& e, const std::string&) { e.setRight(); }},
        {"center", [](ctlScriven2& e, const std::string&) { e.setCenter(); }},
        {"bulletList", [](ctlScriven2& e, const std::string&) { e.bulletList(); }},
        {"numberList", [](ctlScriven2& e, const std::string&) { e.numberList(); }},
        {"indent", [](ctlScriven2& e, const std::string&) { e.indent(); }},
        {"outdent", [](ctlScriven2& e, const std::string&) { e.outdent(); }},
        {"color", [](ctlScriven2& e, const std::string&) { e.setColor(); }},
        {"defaultfont", font},
        {"arial", font},
        {"times", font},
        {"courier", font},
        {"georgia", font},
        {"verdana", font},
        {"fs_default", fontSize},
        {"fs_1", fontSize},
        {"fs_2", fontSize},
        {"fs_3", fontSize},
        {"fs_4", fontSize},
        {"fs_5", fontSize},
        {"fs_6", fontSize},
        {"fs_7", fontSize},
        {"insertRow", [](ctlScriven2& e, const std::string&) { e.insertRow(); }},
        {"insertColumn", [](ctlScriven2& e, const std::string&) { e.insertColumn(); }},
        {"deleteColumn", [](ctlScriven2& e, const std::string&) { e.deleteColumn(); }},
        {"deleteRow", [](ctlScriven2& e, const std::string&) { e.deleteRow(); }},
        {"mergeCells", [](ctlScriven2& e, const std::string&) { e.mergeCells(); }},
        {"splitCells", [](ctlScriven2& e, const std::string&) { e.splitCells(); }},
        {"contents", [](ctlScriven2& e, const std::string&) { e.goToHelp(); }},
        {"aboutScriven", [](ctlScriven2& e, const std::string&) { e.aboutScriven(); }},
    };

    trap(ui_.log(), "mcMenuBar1_menuItemSelected", [&] {
        if (mbiName.empty())
            return;
        for (const CommandRow& row : rows) {
            if (row.id == mbiName) {
                row.run(*this, mbiName);
                return;
            }
        }
        if (upperCase(left(mbiName, classPrefix.size())) == classPrefix)
            applyClass(mid(mbiName, classPrefix.size() + 1));
    });
}

void ctlScriven2::ctlTlbrStandard1_ButtonClick(ToolbarButton& Button)
{
    trap(ui_.log(), "ctltlbrStandard1_ButtonClick", [&] { mcMenuBar1_menuItemSelected(Button.key()); });
}

void ctlScriven2::ctlTlbrObjects1_ButtonClick(ToolbarButton& Button)
{
    trap(ui_.log(), "ctltlbrObjects1_ButtonClick", [&] { mcMenuBar1_menuItemSelected(Button.key()); });
}

void ctlScriven2::ctlTlbrTextFormat1_ButtonClick(ToolbarButton& Button)
{
    trap(ui_.log(), "ctlTlbrTextFormat1_buttonClick", [&] { mcMenuBar1_menuItemSelected(Button.key()); });
}

void ctlScriven2::ctlFontSelector1_formatChanged(const std::string& format)
{
    trap(ui_.log(), "ctlFontSelector1_formatChanged", [&] {
        setBlockFormat(format);
        checkFormatInMenu();
    });
}

void ctlScriven2::ctlFontSelector1_sizeChanged(const std::string& size)
{
    trap(ui_.log(), "ctlFontSelector1_sizeChanged", [&] {
        setFontSize(size);
        checkFormatInMenu();
    });
}

void ctlScriven2::ctlFontSelector1_fontChanged(const std::string& font)
{
    trap(ui_.log(), "ctlFontSelector1_fontChanged", [&] {
        // Every entry whose stack begins with the text runs: the empty text matches them all.
        for (const MenuValueItem& entry : ui_.state<NameTables>().fontFaceNames) {
            if (left(entry.value, charLength(font)) == font)
                setFont(entry.itemName);
        }
        checkFormatInMenu();
    });
}

void ctlScriven2::goToHelp()
{
    trap(ui_.log(), "goToHelp", [&] {
        const std::string& address = ui_.state<PropertyStore>().text(Property::HelpContentsURL);
        if (address.empty())
            return;
        // The page sets the address: only a web address is handed to the desktop's opener, and none with a
        // line break or another control character, which no address holds and which could only mislead it.
        bool web = startsWithIgnoringCase(address, "http://") || startsWithIgnoringCase(address, "https://");
        bool control = std::any_of(address.begin(), address.end(), [](char c) {
            return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
        });
        if (!web || control) {
            debugLog(ui_, "help address not opened: " + address);
            return;
        }
        ui_.state<Shell>().execute(address);
    });
}

void ctlScriven2::aboutScriven()
{
    trap(ui_.log(), "aboutScriven", [&] { Form::defaultInstance<frmAbout>(ui_).show(vbModal, &window_); });
}

} // namespace scriven
