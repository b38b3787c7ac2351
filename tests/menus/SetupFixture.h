#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "MenuFixture.h"
#include "menus/modMenuBar.h"
#include "platform/system/HostFolders.h"
#include "platform/system/Settings.h"
#include "properties/PropertyStore.h"
#include "support/TempFolder.h"

namespace scriven {

// The menu table on a bar, the thread's property store with every path set, and a settings store of the
// test's own.
struct SetupTest : MenuTest {
    TempFolder folder;
    PropertyStore& store = thread.state<PropertyStore>();

    SetupTest()
    {
        thread.state<HostFolders>() = HostFolders(folder / "state", folder / "config", folder / "temp");
        store.setText(Property::domain, "example.com");
        store.setText(Property::PathToSaveToServer, "/save");
        store.setText(Property::PathToImageList, "/images.xml");
        store.setText(Property::PathToStyleSheet, "/style.css");
        store.setText(Property::HelpContentsURL, "http://example.com/help");
        bar.surface().setWidth(12000);
        buildMenus(bar);
    }

    // "title:item" of every shown item of every title.
    std::set<std::string> shownItems(const mcMenuBar& of) const
    {
        std::set<std::string> names;
        for (std::int16_t t = 0; t < of.menuButtonCount(); ++t) {
            for (const auto& item : of.menuButton(t).menuItems) {
                if (item.mbiShowItem)
                    names.insert(of.menuButton(t).mbName + ":" + item.mbiName);
            }
        }
        return names;
    }

    std::string recent(int k, const std::string& domain = "example.com")
    {
        return getSetting(thread.state<HostFolders>(), "Scriven2", domain, "recentFiles" + std::to_string(k),
                          "(missing)");
    }

    void storeRecent(std::initializer_list<std::string> entries)
    {
        int k = 0;
        for (const auto& entry : entries)
            saveSetting(thread.state<HostFolders>(), "Scriven2", "example.com", "recentFiles" + std::to_string(++k),
                        entry);
    }

    // The four entries as the File menu shows them: the caption of each shown recent-file item.
    std::string recentItems() { return recentItems(bar); }
    static std::string recentItems(const mcMenuBar& of)
    {
        std::string captions;
        for (const auto& item : of.menuButton(0).menuItems) {
            if (item.mbiName.rfind("recentFiles", 0) == 0 && item.mbiName.size() == 12 && item.mbiShowItem)
                captions += (captions.empty() ? "" : "|") + item.mbiText;
        }
        return captions;
    }
};

} // namespace scriven
