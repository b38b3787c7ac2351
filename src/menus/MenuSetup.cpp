#include "menus/modMenuBar.h"

#include <initializer_list>

#include "platform/runtime/Text.h"
#include "properties/PropertyStore.h"
#include "properties/SwitchTests.h"

namespace scriven {

namespace {

const PropertyStore& storeOf(const mcMenuBar& bar) { return bar.thread().state<PropertyStore>(); }

bool blank(const PropertyStore& s, Property path) { return trim(s.text(path)).empty(); }

// Shows the items of one group unless `hidden`; the group counts as shown when they are.
bool group(mcMenuBar& bar, const char* title, std::initializer_list<const char*> items, bool hidden)
{
    for (const char* item : items)
        bar.setVisibleMenuItem(title, item, !hidden);
    return !hidden;
}

// Each item its own group, hidden when its switch is 1; true when any is shown.
bool itemGroups(mcMenuBar& bar, const PropertyStore& s, const char* title,
                std::initializer_list<std::pair<const char*, Property>> items)
{
    bool anyShown = false;
    for (const auto& [item, hideSwitch] : items)
        anyShown |= group(bar, title, {item}, s.isYes(hideSwitch));
    return anyShown;
}

struct TitleSetup {
    const char* title;
    Property hideSwitch;
    bool (*setup)(mcMenuBar&);
};

const TitleSetup titles[] = {
    {"file", Property::DisableFileMenu, setupFileMenu},
    {"edit", Property::DisableEditMenu, setupEditMenu},
    {"view", Property::DisableViewMenu, setupViewMenu},
    {"insert", Property::DisableInsertMenu, setupInsertMenu},
    {"style", Property::DisableStyleMenu, setupStyleMenu},
    {"format", Property::DisableFormatMenu, setupFormatMenu},
    {"help", Property::DisableHelpMenu, setupHelpMenu},
};

} // namespace

void setVisibleItemAfterSetup(mcMenuBar& bar, std::string_view title, std::string_view item, bool shown)
{
    bar.setVisibleMenuItem(title, item, shown);
    // The bar shows a title again from its items; one its switch hides stays hidden.
    for (const TitleSetup& t : titles) {
        if (t.title == title && storeOf(bar).isYes(t.hideSwitch))
            bar.setVisibleMenuButton(title, false);
    }
}

bool setupMenus(mcMenuBar& bar)
{
    const PropertyStore& s = storeOf(bar);
    bool anyShown = false;
    for (const TitleSetup& t : titles) {
        if (s.isYes(t.hideSwitch)) {
            bar.setVisibleMenuButton(t.title, false);
            continue;
        }
        // After the items, so that the title's own setup has the last word over what its items implied.
        const bool shown = t.setup(bar);
        bar.setVisibleMenuButton(t.title, shown);
        anyShown |= shown;
    }
    return anyShown;
}

bool setupFileMenu(mcMenuBar& bar)
{
    const PropertyStore& s = storeOf(bar);
    const bool open = group(bar, "file", {"openLocal"}, s.isYes(Property::DisableOpenLocal));
    const bool saveToServer = group(bar, "file", {"saveToServer"},
                                    s.isYes(Property::DisableSaveToServer) || blank(s, Property::PathToSaveToServer));
    const bool saveLocal = group(bar, "file", {"saveLocal", "saveLocalAs"}, s.isYes(Property::DisableSaveLocal));
    bool recent = false;
    if (s.isYes(Property::DisableRecentFiles))
        group(bar, "file", {"recentFiles1", "recentFiles2", "recentFiles3", "recentFiles4"}, true);
    else
        recent = updateRecentFiles(bar, "");
    if (!open && !saveToServer && !saveLocal && recent)
        bar.setVisibleMenuItem("file", "recentFilesSeparator", false);
    return open || saveToServer || saveLocal || recent;
}

bool setupEditMenu(mcMenuBar& bar)
{
    return itemGroups(bar, storeOf(bar), "edit",
                      {{"undo", Property::HideUndo},
                       {"redo", Property::HideRedo},
                       {"cut", Property::hideCut},
                       {"copy", Property::HideCopy},
                       {"paste", Property::HidePaste},
                       {"pasteUnformatted", Property::DisablePasteUnformatted},
                       {"selectAll", Property::HideSelectAll},
                       {"find", Property::HideFind},
                       {"copyHTML", Property::DisableCopyHtml},
                       {"pasteHTML", Property::DisablePasteHTML},
                       {"spellCheck", Property::DisableSpellCheck}});
}

bool setupViewMenu(mcMenuBar& bar)
{
    const PropertyStore& s = storeOf(bar);
    const bool views = group(bar, "view", {"wysiwyg", "html"}, s.isYes(Property::DisableHtmlView));
    const bool visualAids = group(bar, "view", {"visualAids"}, s.isYes(Property::DisableVisualAids));
    return views || visualAids;
}

bool setupInsertMenu(mcMenuBar& bar)
{
    const PropertyStore& s = storeOf(bar);
    bool anyShown =
        group(bar, "insert", {"image"}, s.isYes(Property::DisableImages) || blank(s, Property::PathToImageList));
    // The Format title's table submenu goes with the Insert title's table command.
    const bool tables = s.isYes(Property::DisableTables);
    bar.setVisibleMenuItem("insert", "table", !tables);
    bar.setVisibleMenuItem("format", "table", !tables);
    anyShown |= !tables;
    anyShown |= group(bar, "insert", {"horizontalrule"}, s.isYes(Property::DisableHorizontalRule));
    anyShown |= group(bar, "insert", {"link"}, linkCommandsHidden(s));
    anyShown |= group(bar, "insert", {"specialCharacters"}, s.isYes(Property::DisableSpecialCharacters));
    return anyShown;
}

bool setupStyleMenu(mcMenuBar& bar)
{
    const PropertyStore& s = storeOf(bar);
    bool anyShown = group(bar, "style", {"removeFormatting"}, s.isYes(Property::DisableRemoveFormat));
    if (s.isYes(Property::DisableCssStyles)) {
        group(bar, "style", {"cssClasses", "clearStyle"}, true);
    } else {
        // The bar's tidy never shows a separator again, so "sep12" is shown here by name each time.
        bar.setVisibleMenuItem("style", "cssClasses", !blank(s, Property::PathToStyleSheet));
        group(bar, "style", {"clearStyle", "sep12"}, false);
        anyShown = true;
    }
    anyShown |= group(bar, "style",
                      {"Normal", "Heading 1", "Heading 2", "Heading 3", "Heading 4", "Heading 5", "Heading 6",
                       "Address", "Formatted"},
                      s.isYes(Property::DisableBlockformat));
    anyShown |= itemGroups(bar, s, "style",
                           {{"bold", Property::HideBold}, {"italic", Property::HideItalic},
                            {"underline", Property::HideUnderline}});
    return anyShown;
}

bool setupFormatMenu(mcMenuBar& bar)
{
    const PropertyStore& s = storeOf(bar);
    bool anyShown = group(bar, "format", {"changeLink", "removeLink"}, linkCommandsHidden(s));
    anyShown |= group(bar, "format", {"table"}, s.isYes(Property::DisableTables));
    anyShown |= itemGroups(bar, s, "format", {{"indent", Property::HideIndent}, {"outdent", Property::HideOutdent}});
    const bool left = group(bar, "format", {"left"}, s.isYes(Property::DisableAlignLeft));
    const bool center = group(bar, "format", {"center"}, s.isYes(Property::DisableAlignCenter));
    const bool right = group(bar, "format", {"right"}, s.isYes(Property::DisableAlignRight));
    bar.setVisibleMenuItem("format", "alignment", left || center || right);
    const bool bullets = group(bar, "format", {"bulletList"}, s.isYes(Property::DisableBulletList));
    const bool numbers = group(bar, "format", {"numberList"}, s.isYes(Property::DisableNumberList));
    bar.setVisibleMenuItem("format", "list", bullets || numbers);
    anyShown |= left || center || right || bullets || numbers;
    anyShown |= itemGroups(bar, s, "format",
                           {{"font", Property::DisableFont},
                            {"size", Property::DisableFontSize},
                            {"color", Property::DisableColor}});
    return anyShown;
}

bool setupHelpMenu(mcMenuBar& bar)
{
    const PropertyStore& s = storeOf(bar);
    const bool contents =
        group(bar, "help", {"contents"}, s.text(Property::HelpContentsURL).empty() || contentsItemHidden(s));
    const bool about = group(bar, "help", {"aboutScriven"}, s.isYes(Property::DisableAbout));
    return contents || about;
}

} // namespace scriven
