#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "menus/mcMenuBar.h"

namespace scriven {

// What the menu setup reads of the editor's public properties, by the properties' names: the switches as
// the numbers they hold, the paths, `HelpContentsURL` and `domain` as their texts.
class MenuSettings {
public:
    virtual ~MenuSettings() = default;
    virtual std::int32_t number(std::string_view property) const = 0;
    virtual std::string text(std::string_view property) const = 0;
};

// Adds the editor's seven titles and their items to a bar that has none yet.
void buildMenus(mcMenuBar& bar);

// Shows and hides titles and items as the switches and paths say; False only when every title ends up
// hidden. They never add, remove or gray anything.
bool setupMenus(mcMenuBar& bar, const MenuSettings& settings);
bool setupFileMenu(mcMenuBar& bar, const MenuSettings& settings);
bool setupEditMenu(mcMenuBar& bar, const MenuSettings& settings);
bool setupViewMenu(mcMenuBar& bar, const MenuSettings& settings);
bool setupInsertMenu(mcMenuBar& bar, const MenuSettings& settings);
bool setupStyleMenu(mcMenuBar& bar, const MenuSettings& settings);
bool setupFormatMenu(mcMenuBar& bar, const MenuSettings& settings);
bool setupHelpMenu(mcMenuBar& bar, const MenuSettings& settings);

// Puts `addedPath` (unless empty) at the front of the recent-files list kept in the per-user settings store
// ("Scriven2", section `domain`, "recentFiles1" to "recentFiles4") and shows the list's entries as the File
// menu's recent-file items. True when the list has an entry.
bool updateRecentFiles(mcMenuBar& bar, const MenuSettings& settings, const std::string& addedPath);

} // namespace scriven
