#include "CommandFixture.h"
#include "properties/PropertyStore.h"

namespace scriven {
namespace {

class StyleSheetTest : public CommandTest {
protected:
    // The class items under "cssClasses", as name and caption.
    std::vector<std::pair<std::string, std::string>> classItems()
    {
        const mcMenuBar& bar = control().mcMenuBar1;
        std::int16_t style = bar.getMBbuttonIDbyName("style");
        // A child item keeps its parent's item ID plus one in mbiParent, so the ID found by name
        // is raised by one before comparing. Without that the filter would pick the children of
        // the item before.
        std::int16_t parent = static_cast<std::int16_t>(bar.getMBitemIDbyName(style, "cssClasses") + 1);
        std::vector<std::pair<std::string, std::string>> items;
        for (const menuItemRec& item : bar.menuButton(style).menuItems) {
            if (item.mbiParent == parent)
                items.emplace_back(item.mbiName, item.mbiText);
        }
        return items;
    }
    // Dereferences the optional unchecked, so loadCssClasses must have run first; until then the
    // table holds no value.
    const std::vector<std::string>& names() { return *ui.state<NameTables>().cssStyleNames; }
};

using Items = std::vector<std::pair<std::string, std::string>>;

TEST_F(StyleSheetTest, TheClassLinesBecomeSortedStyleItems)
{
    // Of the six lines three count: a:hover and p.note do not begin with a dot, and .beta:hover
    // carries a pseudo-class. The sheet ends without a line break, so .alpha also proves that the
    // last line is read.
    control().loadCssClasses(".zeta { color: red }\r\n.Alpha{font-weight:bold}\r\na:hover { }\r\np.note { }\r\n"
                             ".beta:hover { }\r\n.alpha { }",
                             control().mcMenuBar1);
    // .Alpha and .alpha compare equal when case is ignored, so they keep their order from the
    // sheet, and both come before .zeta.
    EXPECT_EQ(names(), (std::vector<std::string>{".Alpha", ".alpha", ".zeta"}));
    // The item name is cssStyle_ followed by the whole selector, dot included; the caption is the
    // selector alone.
    EXPECT_EQ(classItems(),
              (Items{{"cssStyle_.Alpha", ".Alpha"}, {"cssStyle_.alpha", ".alpha"}, {"cssStyle_.zeta", ".zeta"}}));
    for (const char* item : {"cssClasses", "clearStyle", "sep12"})
        EXPECT_TRUE(menuItem("style", item).mbiShowItem) << item;
    EXPECT_TRUE(control().mcMenuBar1.menuButtonVisible(control().mcMenuBar1.getMBbuttonIDbyName("style")));
}

TEST_F(StyleSheetTest, WhatCountsAsAClassLine)
{
    // One style sheet and the exact names it must leave. A sheet without classes leaves one empty
    // name, not an empty list. Blanks before the dot are skipped, but a tab there makes the line
    // count for nothing.
    struct Case {
        const char* what;
        const char* css;
        std::vector<std::string> names;
    } cases[] = {
        {"lines that end in LF alone", ".b {}\n.a {}\n", {".a", ".b"}},
        {"lines that end in CR alone", ".b {}\r.a {}", {".a", ".b"}},
        {"a selector list taken whole", ".a, .b {\r\n}", {".a, .b"}},
        {"a compound selector taken whole", ".a .b { }", {".a .b"}},
        {"indented with blanks", "   .x { }", {".x"}},
        {"indented with a tab", "\t.x { }\r\n.y { }", {".y"}},
        {"the brace on the next line", ".x\r\n{ color: red }\r\n.y { }", {".x", ".y"}},
        {"duplicates stay", ".x { }\r\n.x { }", {".x", ".x"}},
        {"the reverse order sorted", ".c{}\r\n.b{}\r\n.a{}", {".a", ".b", ".c"}},
        {"letter case ignored, order kept", ".b2{}\r\n.B1{}\r\n.b1{}\r\n.A{}", {".A", ".B1", ".b1", ".b2"}},
        {"no class at all", "p { }\r\na:hover { }", {""}},
        {"an empty style sheet", "", {""}},
    };
    // The cases share one control, so each also shows that a load replaces the names of the load
    // before instead of adding to them.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        control().loadCssClasses(k.css, control().mcMenuBar1);
        EXPECT_EQ(names(), k.names);
    }
    EXPECT_EQ(logged().find("Error"), std::string::npos);
}

TEST_F(StyleSheetTest, AStyleSheetWithoutClassesHidesTheClassesItem)
{
    control().loadCssClasses("p { margin: 0 }", control().mcMenuBar1);
    EXPECT_FALSE(menuItem("style", "cssClasses").mbiShowItem);
    // The table holds one empty name at this point, and that name must not turn into a menu item.
    EXPECT_TRUE(classItems().empty());
}

TEST_F(StyleSheetTest, TheStyleMenuStaysHiddenWhenItsSwitchIsOn)
{
    // Set before the load, because the load is what decides whether the menu button is shown.
    store().setNumber(Property::DisableStyleMenu, 1);
    control().loadCssClasses(".a { }", control().mcMenuBar1);
    // The switch hides only the button; the items below it are built as usual.
    EXPECT_EQ(classItems(), (Items{{"cssStyle_.a", ".a"}}));
    EXPECT_FALSE(control().mcMenuBar1.menuButtonVisible(control().mcMenuBar1.getMBbuttonIDbyName("style")));
}

TEST_F(StyleSheetTest, AClassIsAppliedAndMarked)
{
    // Before any style sheet only the element's own item is looked for, and there is none.
    load("<P class=old>a big day</P>");
    // Start and end are equal, so this is a caret, and the class goes to the paragraph around it.
    // The item name's dot is dropped: .intro replaces old as class=intro.
    select(3, 3);
    run("cssStyle_.intro");
    EXPECT_EQ(body(), "<P class=intro>a big day</P>");

    control().loadCssClasses(".intro { }\r\n.note { }", control().mcMenuBar1);
    run("cssStyle_.note");
    EXPECT_EQ(body(), "<P class=note>a big day</P>");
    EXPECT_TRUE(menuItem("style", "cssStyle_.note").mbiChecked);
    run("cssStyle_.intro");
    EXPECT_TRUE(menuItem("style", "cssStyle_.intro").mbiChecked);
    // The marks exclude each other: checking the new class must clear the one checked by the
    // command before.
    EXPECT_FALSE(menuItem("style", "cssStyle_.note").mbiChecked);

    // An image takes the class itself.
    load("<P>a<IMG src=a.gif></P>");
    // With the image selected as an object the paragraph around it must stay without a class.
    selectElement("img");
    run("cssStyle_.note");
    EXPECT_EQ(body(), "<P>a<IMG src=a.gif class=note></P>");
    EXPECT_TRUE(menuItem("style", "cssStyle_.note").mbiChecked);
    EXPECT_FALSE(menuItem("style", "cssStyle_.intro").mbiChecked);

    // Several classes name no item: nothing stays checked.
    load("<P class=\"intro note\">a</P>");
    select(0, 0);
    // No command runs here, so the marks left by the image case have to be refreshed by hand.
    control().checkStyleInMenu();
    EXPECT_FALSE(menuItem("style", "cssStyle_.note").mbiChecked);
    EXPECT_FALSE(menuItem("style", "cssStyle_.intro").mbiChecked);
    EXPECT_EQ(logged().find("Error"), std::string::npos);
}

TEST_F(StyleSheetTest, TheNameTablesHoldTheEditorsVocabulary)
{
    const NameTables& tables = ui.state<NameTables>();
    EXPECT_EQ(tables.blockFormatNames.front(), "Normal");
    EXPECT_EQ(tables.blockFormatNames[7], "Address");
    EXPECT_EQ(tables.blockFormatNames.back(), "Formatted");
    EXPECT_EQ(tables.fontFaceNames[0].itemName, "defaultfont");
    EXPECT_EQ(tables.fontFaceNames[0].value, "Default");
    EXPECT_EQ(tables.fontFaceNames[5].value, "Verdana, Arial, Helvetica, sans-serif");
    EXPECT_EQ(tables.fontSizeNames[0].itemName, "fs_default");
    EXPECT_EQ(tables.fontSizeNames[7].itemName, "fs_7");
    EXPECT_EQ(tables.fontSizeNames[7].value, "7");
    // No value is different from a list with one empty name, which is what a sheet without classes
    // leaves.
    EXPECT_FALSE(tables.cssStyleNames.has_value());
    // The font selector shows exactly the table's texts.
    const ComboBox& fonts = control().ctlFontSelector1.cboFont;
    // Stops the test on a wrong count, since the loop below reads six entries by index from both
    // lists.
    ASSERT_EQ(fonts.listCount(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(fonts.list(i), tables.fontFaceNames[static_cast<std::size_t>(i)].value);
}

} // namespace
} // namespace scriven
