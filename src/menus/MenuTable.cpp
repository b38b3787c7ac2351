#include "menus/modMenuBar.h"

#include <initializer_list>

namespace scriven {

namespace {

enum Flags : unsigned { none = 0, hidden = 1, checked = 2, separator = 4 };

struct TableItem {
    const char* name;
    const char* caption;
    const char* shortcut;
    const char* submenuOf; // the name of the entry whose submenu holds the item; nullptr for the top level
    unsigned flags;
};

struct TableTitle {
    const char* name;
    const char* caption;
    std::initializer_list<TableItem> items;
};

TableItem sep(const char* name, const char* submenuOf = nullptr) { return {name, "", "", submenuOf, separator}; }

const TableTitle& fileTitle()
{
    static const TableTitle t{"file", "File", {
        {"openLocal", "Open Local...", "", nullptr, none},
        {"saveToServer", "Save To Server", "", nullptr, none},
        {"saveLocal", "Save Local", "", nullptr, none},
        {"saveLocalAs", "Save Local As...", "", nullptr, none},
        sep("recentFilesSeparator"),
        {"recentFiles1", "", "", nullptr, hidden},
        {"recentFiles2", "", "", nullptr, hidden},
        {"recentFiles3", "", "", nullptr, hidden},
        {"recentFiles4", "", "", nullptr, hidden},
    }};
    return t;
}

const TableTitle& editTitle()
{
    static const TableTitle t{"edit", "Edit", {
        {"undo", "Undo", "Ctrl+Z", nullptr, none},
        {"redo", "Redo", "Ctrl+Y", nullptr, none},
        sep("sep3"),
        {"cut", "Cut", "Ctrl+X", nullptr, none},
        {"copy", "Copy", "Ctrl+C", nullptr, none},
        {"paste", "Paste", "Ctrl+V", nullptr, none},
        {"pasteUnformatted", "Paste Unformatted", "", nullptr, none},
        sep("sep4"),
        {"copyHTML", "Copy HTML", "", nullptr, none},
        {"pasteHTML", "Paste HTML", "", nullptr, none},
        sep("sep5"),
        {"selectAll", "Select All", "Ctrl+A", nullptr, none},
        {"find", "Find...", "Ctrl+F", nullptr, none},
        sep("sep7"),
        {"spellCheck", "Check Spelling", "", nullptr, none},
    }};
    return t;
}

const TableTitle& viewTitle()
{
    static const TableTitle t{"view", "View", {
        {"wysiwyg", "WYSIWYG", "", nullptr, checked},
        {"html", "HTML", "", nullptr, none},
        sep("sep8"),
        {"visualAids", "Visual Aids", "", nullptr, none},
    }};
    return t;
}

const TableTitle& insertTitle()
{
    static const TableTitle t{"insert", "Insert", {
        {"image", "Image", "", nullptr, none},
        {"table", "Table", "", nullptr, none},
        {"horizontalrule", "Horizontal Rule", "", nullptr, none},
        sep("sep9"),
        {"link", "Link", "", nullptr, none},
        sep("sep10"),
        {"specialCharacters", "Special Characters", "", nullptr, none},
        {"lineBreak", "Line Break", "Shift+Return", "specialCharacters", none},
        {"nonBreakingSpace", "Non-breaking Space", "Ctrl+Shift+Space", "specialCharacters", none},
        sep("sep11", "specialCharacters"),
        {"otherCharacters", "Other Characters...", "", "specialCharacters", none},
    }};
    return t;
}

const TableTitle& styleTitle()
{
    static const TableTitle t{"style", "Style", {
        {"cssClasses", "CSS Classes", "", nullptr, hidden},
        {"clearStyle", "Clear Style", "", nullptr, hidden},
        {"removeFormatting", "Remove Formatting", "", nullptr, none},
        sep("sep12"),
        {"Normal", "Normal", "", nullptr, none},
        {"Heading 1", "Heading 1", "", nullptr, none},
        {"Heading 2", "Heading 2", "", nullptr, none},
        {"Heading 3", "Heading 3", "", nullptr, none},
        {"Heading 4", "Heading 4", "", nullptr, none},
        {"Heading 5", "Heading 5", "", nullptr, none},
        {"Heading 6", "Heading 6", "", nullptr, none},
        {"Address", "Address", "", nullptr, none},
        {"Formatted", "Formatted", "", nullptr, none},
        sep("sep13"),
        {"bold", "Bold", "", nullptr, none},
        {"italic", "Italic", "", nullptr, none},
        {"underline", "Underline", "", nullptr, none},
    }};
    return t;
}

const TableTitle& formatTitle()
{
    static const TableTitle t{"format", "Format", {
        {"changeLink", "Change Link...", "", nullptr, none},
        {"removeLink", "Remove Link", "", nullptr, none},
        sep("sep19"),
        {"table", "Table", "", nullptr, none},
        sep("sep20", "table"),
        {"mergeCells", "Merge Cells", "", "table", none},
        {"splitCells", "Split Cells", "", "table", none},
        sep("sep21", "table"),
        {"insertRow", "Insert Row", "", "table", none},
        {"insertColumn", "Insert Column", "", "table", none},
        sep("sep22", "table"),
        {"deleteRow", "Delete Row", "", "table", none},
        {"deleteColumn", "Delete Column", "", "table", none},
        sep("sep24"),
        {"indent", "Indent", "", nullptr, none},
        {"outdent", "Outdent", "", nullptr, none},
        sep("sep25"),
        {"alignment", "Alignment", "", nullptr, none},
        {"left", "Left", "", "alignment", none},
        {"center", "Center", "", "alignment", none},
        {"right", "Right", "", "alignment", none},
        {"list", "List", "", nullptr, none},
        {"bulletList", "Bullet List", "", "list", none},
        {"numberList", "Number List", "", "list", none},
        {"font", "Font", "", nullptr, none},
        {"defaultfont", "Default", "", "font", checked},
        {"arial", "Arial, Helvetica, sans-serif", "", "font", none},
        {"times", "Times New Roman, Times, serif", "", "font", none},
        {"courier", "Courier New, Courier, mono", "", "font", none},
        {"georgia", "Georgia, Times New Roman, serif", "", "font", none},
        {"verdana", "Verdana, Arial, Helvetica, sans-serif", "", "font", none},
        {"size", "Size", "", nullptr, none},
        {"fs_default", "Default", "", "size", none},
        {"fs_1", "1", "", "size", none},
        {"fs_2", "2", "", "size", none},
        {"fs_3", "3", "", "size", none},
        {"fs_4", "4", "", "size", none},
        {"fs_5", "5", "", "size", none},
        {"fs_6", "6", "", "size", none},
        {"fs_7", "7", "", "size", none},
        sep("sep28"),
        {"color", "Color...", "", nullptr, none},
    }};
    return t;
}

const TableTitle& helpTitle()
{
    static const TableTitle t{"help", "Help", {
        {"contents", "Contents...", "", nullptr, none},
        {"aboutScriven", "About Scriven", "", nullptr, none},
    }};
    return t;
}

} // namespace

void buildMenus(mcMenuBar& bar)
{
    // The table goes in once per bar: a later start-up finds its titles there and sets them up again,
    // where a second set would stay shown whatever the switches say.
    if (bar.menuButtonCount() > 0)
        return;
    for (const TableTitle* t : {&fileTitle(), &editTitle(), &viewTitle(), &insertTitle(), &styleTitle(),
                                &formatTitle(), &helpTitle()}) {
        const std::int16_t index = bar.AddMenuButton(t->caption, t->name);
        for (const TableItem& item : t->items) {
            std::int16_t parent = -1;
            if (item.submenuOf)
                parent = static_cast<std::int16_t>(
                    bar.getMBitemIDbyName(bar.getMBbuttonIDbyName(t->name), item.submenuOf) + 1);
            bar.AddMenuItem(index, item.name, parent, item.caption, item.shortcut, !(item.flags & hidden),
                            (item.flags & checked) != 0, false, (item.flags & separator) != 0);
        }
    }
}

} // namespace scriven
