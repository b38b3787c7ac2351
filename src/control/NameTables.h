#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/UiThread.h"

namespace scriven {

// A command id, which is also its menu item's name, and the text the surface reports and the font
// selector shows for it.
struct MenuValueItem {
    std::string itemName;
    std::string value;
};

// The editor's vocabulary, held once per user-interface thread (ui.state<NameTables>()).
struct NameTables {
    std::array<std::string, 9> blockFormatNames;
    // Entry 0 stands for the default font.
    std::array<MenuValueItem, 6> fontFaceNames;
    // Entry 0 is the default size, entry k the size k.
    std::array<MenuValueItem, 8> fontSizeNames;
    // The style sheet's class selectors with their leading point, sorted; none before the first style
    // sheet, a single empty entry for a style sheet without classes.
    std::optional<std::vector<std::string>> cssStyleNames;
};

void setFontArrays(UiThread& ui);

// The class selectors of a style sheet, in the order they stand: lines that begin with "." once blanks
// are trimmed, up to their first "{" (the whole line when it has none), without pseudo-classes.
std::vector<std::string> cssClassSelectors(std::string_view cssText);

// Ascending by the names in upper case; names equal in upper case keep their order.
std::vector<std::string>& sortCssStyleNames(std::vector<std::string>& names);

} // namespace scriven
