#include <gtest/gtest.h>

#include <string>

#include "MenuFixture.h"
#include "menus/modMenuBar.h"

using namespace scriven;

namespace {

struct TableTest : MenuTest {
    TableTest()
    {
        bar.surface().setWidth(12000);
        buildMenus(bar);
    }

    const menuItemRec& itemNamed(const char* titleName, const char* name)
    {
        const std::int16_t t = bar.getMBbuttonIDbyName(titleName);
        return bar.menuButton(t).menuItems.at(bar.getMBitemIDbyName(t, name));
    }
};

} // namespace

TEST_F(TableTest, SevenTitlesAndAHundredItems)
{
    ASSERT_EQ(bar.menuButtonCount(), 7);
    const char* names[] = {"file", "edit", "view", "insert", "style", "format", "help"};
    const char* captions[] = {"File", "Edit", "View", "Insert", "Style", "Format", "Help"};
    const int counts[] = {9, 15, 4, 11, 17, 42, 2};
    int separators = 0;
    for (std::int16_t t = 0; t < 7; ++t) {
        EXPECT_EQ(bar.menuButton(t).mbName, names[t]);
        EXPECT_EQ(bar.mcMenuButton1(t).caption(), captions[t]);
        EXPECT_EQ(bar.menuItemCount(t), counts[t]) << names[t];
        for (const auto& item : bar.menuButton(t).menuItems) {
            EXPECT_FALSE(item.mbiGrayed) << item.mbiName;
            if (item.mbiSeparator) {
                ++separators;
                EXPECT_EQ(item.mbiText + item.mbiShortCut, "") << item.mbiName;
            }
        }
    }
    EXPECT_EQ(separators, 18);
    EXPECT_EQ(bar.getMBitemIDbyName(bar.getMBbuttonIDbyName("insert"), "table"), 1);
    EXPECT_EQ(bar.getMBitemIDbyName(bar.getMBbuttonIDbyName("format"), "table"), 3);
}

TEST_F(TableTest, SubmenusShortcutsAndStartingStates)
{
    struct Case {
        const char* title;
        const char* item;
        int parent;
        const char* caption;
        const char* shortcut;
        bool shown;
        bool checked;
    } cases[] = {
        {"file", "recentFiles1", -1, "", "", false, false},
        {"file", "recentFiles4", -1, "", "", false, false},
        {"edit", "undo", -1, "Undo", "Ctrl+Z", true, false},
        {"edit", "find", -1, "Find...", "Ctrl+F", true, false},
        {"view", "wysiwyg", -1, "WYSIWYG", "", true, true},
        {"insert", "nonBreakingSpace", 7, "Non-breaking Space", "Ctrl+Shift+Space", true, false},
        {"insert", "otherCharacters", 7, "Other Characters...", "", true, false},
        {"style", "cssClasses", -1, "CSS Classes", "", false, false},
        {"style", "clearStyle", -1, "Clear Style", "", false, false},
        {"style", "heading 6", -1, "Heading 6", "", true, false},
        {"format", "sep20", 4, "", "", true, false},
        {"format", "deleteColumn", 4, "Delete Column", "", true, false},
        {"format", "right", 18, "Right", "", true, false},
        {"format", "numberList", 22, "Number List", "", true, false},
        {"format", "defaultfont", 25, "Default", "", true, true},
        {"format", "verdana", 25, "Verdana, Arial, Helvetica, sans-serif", "", true, false},
        {"format", "fs_default", 32, "Default", "", true, false},
        {"format", "fs_7", 32, "7", "", true, false},
        {"format", "color", -1, "Color...", "", true, false},
        {"help", "aboutScriven", -1, "About Scriven", "", true, false},
    };
    for (const auto& c : cases) {
        const menuItemRec& item = itemNamed(c.title, c.item);
        EXPECT_EQ(item.mbiParent, c.parent) << c.item;
        EXPECT_EQ(item.mbiText, c.caption) << c.item;
        EXPECT_EQ(item.mbiShortCut, c.shortcut) << c.item;
        EXPECT_EQ(item.mbiShowItem, c.shown) << c.item;
        EXPECT_EQ(item.mbiChecked, c.checked) << c.item;
    }
}

TEST_F(TableTest, TheTableGoesInOncePerBar)
{
    const int width = bar.fullWidth().toInt32();
    buildMenus(bar);
    EXPECT_EQ(bar.menuButtonCount(), 7) << "a later start-up adds no second set";
    EXPECT_EQ(bar.menuItemCount(std::int16_t{5}), 42);
    EXPECT_EQ(bar.fullWidth().toInt32(), width);
}
