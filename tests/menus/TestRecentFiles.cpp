#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SetupFixture.h"

using namespace scriven;

namespace {

struct RecentTest : SetupTest {
    std::string stored(const std::string& domain = "example.com")
    {
        return recent(1, domain) + "|" + recent(2, domain) + "|" + recent(3, domain) + "|" + recent(4, domain);
    }
};

} // namespace

TEST_F(RecentTest, AnAddedPathMovesToTheFront)
{
    struct Case {
        std::vector<std::string> before;
        const char* added;
        const char* after;
    } cases[] = {
        {{}, "/a.htm", "/a.htm|||"},
        {{"/a.htm", "/b.htm"}, "/b.htm", "/b.htm|/a.htm||"},
        {{"/a.htm", "/b.htm", "/c.htm"}, "/c.htm", "/c.htm|/a.htm|/b.htm|"},
        {{"/a.htm", "/b.htm", "/c.htm", "/d.htm"}, "/d.htm", "/d.htm|/a.htm|/b.htm|/c.htm"},
        {{"/a.htm", "/b.htm", "/c.htm", "/d.htm"}, "/c.htm", "/c.htm|/a.htm|/b.htm|/d.htm"},
        {{"/a.htm", "/b.htm", "/c.htm", "/d.htm"}, "/a.htm", "/a.htm|/b.htm|/c.htm|/d.htm"},
        {{"/a.htm", "/b.htm", "/c.htm", "/d.htm"}, "/e.htm", "/e.htm|/a.htm|/b.htm|/c.htm"},
        {{"/A.htm"}, "/a.htm", "/a.htm|/A.htm||"},
    };
    for (const auto& c : cases) {
        for (int k = 1; k <= 4; ++k)
            saveSetting(thread.state<HostFolders>(), "Scriven2", "example.com", "recentFiles" + std::to_string(k),
                        k <= static_cast<int>(c.before.size()) ? c.before[k - 1] : "");
        mcMenuBar fresh{editor};
        buildMenus(fresh);
        EXPECT_TRUE(updateRecentFiles(fresh, c.added));
        std::string after = c.after;
        EXPECT_EQ(stored(), after) << c.added;
        after.erase(after.find_last_not_of('|') + 1);
        EXPECT_EQ(recentItems(fresh), after) << c.added << ": the non-empty entries as captions";
    }
}

TEST_F(RecentTest, TheItemsAfterTheFirstEmptyEntryAreLeftAsTheyAre)
{
    storeRecent({"/a.htm", "/b.htm"});
    updateRecentFiles(bar, "");
    store.setText(Property::domain, "other.example");
    updateRecentFiles(bar, "/c.htm");
    EXPECT_EQ(recentItems(), "/c.htm|/b.htm");
}

TEST_F(RecentTest, EveryAddWritesAllFourKeys)
{
    storeRecent({"/a.htm", "/b.htm"});
    updateRecentFiles(bar, "/b.htm");
    EXPECT_EQ(stored(), "/b.htm|/a.htm||") << "entries 3 and 4 written, empty";
}

TEST_F(RecentTest, AnEmptyPathWritesNothingAndShowsTheList)
{
    EXPECT_FALSE(updateRecentFiles(bar, ""));
    EXPECT_EQ(stored(), "(missing)|(missing)|(missing)|(missing)");
    storeRecent({"/a.htm", "/b.htm"});
    EXPECT_TRUE(updateRecentFiles(bar, ""));
    EXPECT_EQ(shown(0), "openLocal saveToServer saveLocal saveLocalAs recentFilesSeparator recentFiles1 recentFiles2");
    EXPECT_EQ(recentItems(), "/a.htm|/b.htm");
}

TEST_F(RecentTest, EachDomainHasItsOwnList)
{
    updateRecentFiles(bar, "/a.htm");
    store.setText(Property::domain, "other.example");
    updateRecentFiles(bar, "/b.htm");
    EXPECT_EQ(stored("example.com"), "/a.htm|||");
    EXPECT_EQ(stored("other.example"), "/b.htm|||");
}

TEST_F(RecentTest, WithRecentFilesOffTheStoreIsNotTouched)
{
    storeRecent({"/a.htm"});
    for (std::int32_t value : {1, 2}) {
        store.setNumber(Property::DisableRecentFiles, value);
        EXPECT_FALSE(updateRecentFiles(bar, "/b.htm"));
        EXPECT_EQ(stored(), "/a.htm|(missing)|(missing)|(missing)");
        setupMenus(bar);
        EXPECT_EQ(recentItems(), "") << value;
        EXPECT_TRUE(bar.menuButtonVisible(0));
    }
}

TEST_F(RecentTest, WithoutTheItemsAboveOnlyTheRecentFilesShow)
{
    storeRecent({"/a.htm", "/b.htm"});
    store.setNumber(Property::DisableOpenLocal, 1);
    store.setNumber(Property::DisableSaveToServer, 1);
    store.setNumber(Property::DisableSaveLocal, 1);
    EXPECT_TRUE(setupMenus(bar));
    EXPECT_EQ(shown(0), "recentFiles1 recentFiles2");
    EXPECT_TRUE(bar.menuButtonVisible(0));

    store.setNumber(Property::DisableSaveLocal, 0);
    store.setText(Property::PathToSaveToServer, "");
    setupMenus(bar);
    EXPECT_EQ(shown(0), "saveLocal saveLocalAs recentFilesSeparator recentFiles1 recentFiles2");
}

TEST_F(RecentTest, AFileTitleHiddenByItsSwitchStaysHiddenWhenAFileIsSaved)
{
    store.setNumber(Property::DisableFileMenu, 1);
    setupMenus(bar);
    ASSERT_FALSE(bar.menuButtonVisible(0));
    updateRecentFiles(bar, "/a.htm");
    EXPECT_FALSE(bar.menuButtonVisible(0));
    EXPECT_FALSE(bar.mcMenuButton1(0).surface().visible());
    EXPECT_EQ(recentItems(), "/a.htm") << "the list is kept all the same";

    store.setNumber(Property::DisableFileMenu, 2);
    bar.setVisibleMenuButton("file", false);
    updateRecentFiles(bar, "/b.htm");
    EXPECT_TRUE(bar.menuButtonVisible(0)) << "only 1 keeps it hidden; the separator change shows it again";
}
