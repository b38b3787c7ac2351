#pragma once

#include <string>
#include <string_view>

#include "menus/mcMenuBar.h"

namespace scriven {

// Adds the editor's seven titles and their items to a bar that has none yet.
void buildMenus(mcMenuBar& bar);

// Show and hide titles and items as the switches and paths of the thread's property store say; they never
// add, remove or gray anything. setupMenus is False only when every title ends up hidden; a title's setup is
// True when any of its item groups is shown.
bool setupMenus(mcMenuBar& bar);
bool setupFileMenu(mcMenuBar& bar);
bool setupEditMenu(mcMenuBar& bar);
bool setupViewMenu(mcMenuBar& bar);
bool setupInsertMenu(mcMenuBar& bar);
bool setupStyleMenu(mcMenuBar& bar);
bool setupFormatMenu(mcMenuBar& bar);
bool setupHelpMenu(mcMenuBar& bar);

// Shows or hides one item of a title after the setup. A title that its Disable switch hides stays hidden
// whatever is done to its items.
void setVisibleItemAfterSetup(mcMenuBar& bar, std::string_view title, std::string_view item, bool shown);

// Puts `addedPath` (unless empty) at the front of the recent-files list kept in the per-user settings store
// ("Scriven2", section `domain`, "recentFiles1" to "recentFiles4") and shows the list's entries as the File
// menu's recent-file items. True when the list has an entry.
bool updateRecentFiles(mcMenuBar& bar, const std::string& addedPath);

} // namespace scriven
