#include <array>

#include "menus/modMenuBar.h"
#include "platform/system/Settings.h"
#include "properties/PropertyStore.h"
#include "properties/SwitchTests.h"

namespace scriven {

namespace {

constexpr const char* application = "Scriven2";

std::string recentKey(int k) { return "recentFiles" + std::to_string(k); }

// The list with `added` first, compared in the order e4, e3, e2, e1 (letter case counts): an entry equal to
// it moves to the front, else the oldest entry drops out.
std::array<std::string, 4> withFirst(const std::array<std::string, 4>& e, const std::string& added)
{
    if (added == e[3])
        return {added, e[0], e[1], e[2]};
    if (added == e[2])
        return {added, e[0], e[1], e[3]};
    if (added == e[1])
        return {added, e[0], e[2], e[3]};
    if (added == e[0])
        return e;
    return {added, e[0], e[1], e[2]};
}

} // namespace

bool updateRecentFiles(mcMenuBar& bar, const std::string& addedPath)
{
    UiThread& thread = bar.thread();
    const PropertyStore& s = thread.state<PropertyStore>();
    bool anyEntry = false;
    if (!recentFilesNotKept(s)) {
        const HostFolders& folders = thread.state<HostFolders>();
        const std::string& domain = s.text(Property::domain);
        std::array<std::string, 4> entries;
        for (int k = 1; k <= 4; ++k)
            entries[k - 1] = getSetting(folders, application, domain, recentKey(k), "");
        if (!addedPath.empty()) {
            entries = withFirst(entries, addedPath);
            for (int k = 1; k <= 4; ++k)
                saveSetting(folders, application, domain, recentKey(k), entries[k - 1]);
        }
        const std::int16_t file = bar.getMBbuttonIDbyName("file");
        for (int k = 1; k <= 4 && !entries[k - 1].empty(); ++k)
            bar.EditMenuItem(file, bar.getMBitemIDbyName(file, recentKey(k)), recentKey(k), -1, entries[k - 1], "",
                             true, false, false, false);
        for (const auto& entry : entries)
            anyEntry |= !entry.empty();
    }
    const bool nothingAbove = s.isYes(Property::DisableOpenLocal) && s.isYes(Property::DisableSaveToServer) &&
                              s.isYes(Property::DisableSaveLocal);
    setVisibleItemAfterSetup(bar, "file", "recentFilesSeparator", !nothingAbove);
    return anyEntry;
}

} // namespace scriven
