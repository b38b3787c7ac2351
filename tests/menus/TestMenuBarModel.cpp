/*
 * Tests the menu bar's model by direct calls: titles, their items, and the rules that decide what
 * is shown. Titles and items are addressed by positions from 0, but a parent link holds the other
 * item's mbiIndex, which is its position plus 1, with -1 for the top level. Showing or hiding an
 * item by name also tidies the separators and updates the title, while EditMenuItem and
 * grayMenuItem only change the record.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "platform/host/ControlSite.h"
#include "support/ErrorNumber.h"

using namespace scriven;

namespace {

struct ModelTest : MenuTest {
    // Two titles; "dup" twice in the first, "shared" in both.
    void twoTitles()
    {
        bar.AddMenuButton("File", "file");
        bar.AddMenuButton("Format", "format");
        add(0, "open");
        add(0, "dup");
        add(0, "dup");
        add(0, "shared");
        add(1, "x");
        add(1, "shared");
    }

    // A title whose top level and one submenu both hold separators in every awkward place.
    void nested()
    {
        // The numbers at the right are ids, not positions: "sub" stands at position 2 and has id
        // 3. It is a submenu entry only because other items name 3 as their parent.
        bar.AddMenuButton("T", "t");
        add(0, "a");           // 1
        add(0, "s1", -1, true); // 2
        add(0, "sub");          // 3
        add(0, "s2", 3, true);  // 4
        add(0, "x", 3);         // 5
        add(0, "s3", 3, true);  // 6
        add(0, "s4", 3, true);  // 7
        add(0, "y", 3);         // 8
        add(0, "s5", 3, true);  // 9
        add(0, "s6", -1, true); // 10
        add(0, "s7", -1, true); // 11
        add(0, "b");            // 12
        add(0, "s8", -1, true); // 13
    }
};

} // namespace

TEST_F(ModelTest, NameLookups)
{
    // The two lookups fail differently: an unknown title gives 0, the same as the first title,
    // while an unknown item gives -1. A caller can therefore detect only the missing item.
    twoTitles();
    struct Case {
        const char* what;
        std::function<int()> lookup;
        int expected;
    } cases[] = {
        {"title, any case", [&] { return bar.getMBbuttonIDbyName("FORMAT"); }, 1},
        {"title, as stored", [&] { return bar.getMBbuttonIDbyName("format"); }, 1},
        {"no such title: the first", [&] { return bar.getMBbuttonIDbyName("nothing"); }, 0},
        {"first item", [&] { return bar.getMBitemIDbyName(0, "OPEN"); }, 0},
        {"twice in one title: the first", [&] { return bar.getMBitemIDbyName(0, "dup"); }, 1},
        {"in two titles, per title", [&] { return bar.getMBitemIDbyName(0, "shared"); }, 3},
        {"in two titles, the other", [&] { return bar.getMBitemIDbyName(1, "Shared"); }, 1},
        {"no such item", [&] { return bar.getMBitemIDbyName(1, "open"); }, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.lookup(), c.expected) << c.what;
}

TEST_F(ModelTest, LookupsWithoutTitlesOrItemsAreIndexErrors)
{
    // The fallback to the first title needs a first title; on an empty bar the lookup raises an
    // error instead of returning 0.
    EXPECT_EQ(errorNumberOf([&] { bar.getMBbuttonIDbyName("file"); }), err::SubscriptOutOfRange) << "no title yet";
    bar.AddMenuButton("File", "file");
    EXPECT_EQ(errorNumberOf([&] { bar.getMBitemIDbyName(0, "open"); }), err::SubscriptOutOfRange) << "no item yet";
    EXPECT_EQ(errorNumberOf([&] { bar.getMBitemIDbyName(1, "open"); }), err::SubscriptOutOfRange);
    EXPECT_EQ(errorNumberOf([&] { bar.menuItemCount(Variant(std::int32_t{-1})); }), err::SubscriptOutOfRange);
    // Text is converted to an index first, so "zero" fails as a type mismatch before any range is
    // checked; "1" would convert.
    EXPECT_EQ(errorNumberOf([&] { bar.menuItemCount("zero"); }), err::TypeMismatch);
    EXPECT_EQ(errorNumberOf([&] { bar.menuButtonVisible(1); }), err::SubscriptOutOfRange);
    EXPECT_EQ(errorNumberOf([&] { bar.grayMenuItem(0, 0, true); }), err::SubscriptOutOfRange);
}

TEST_F(ModelTest, AddingTitlesAndItems)
{
    // A pixel is 15 twips here, so the frame takes 2 x 15 = 30 twips on each side and 315 + 30 +
    // 30 = 375. The first title starts at 30, 30 for the same reason.
    EXPECT_EQ(bar.surface().height(), 375) << "315 twips and the 2-pixel frame above and below";
    EXPECT_EQ(bar.AddMenuButton("File", "file"), 0);
    EXPECT_EQ(bar.AddMenuButton("Edit", "edit"), 1);
    EXPECT_EQ(bar.menuButtonCount(), 2);
    ASSERT_EQ(bar.titleButtonCount(), 2) << "the designed button serves the first title";
    const Window& file = bar.mcMenuButton1(0).surface();
    const Window& edit = bar.mcMenuButton1(1).surface();
    EXPECT_EQ(bar.mcMenuButton1(1).caption(), "Edit");
    EXPECT_EQ(file.left(), 30);
    EXPECT_EQ(file.top(), 30);
    EXPECT_EQ(file.height(), 315);
    EXPECT_EQ(edit.left(), file.left() + file.width());
    EXPECT_TRUE(edit.visible());

    EXPECT_EQ(add(1, "undo"), 0);
    // The call returns the position, 1, while the stored mbiIndex is 2. The parent 7 belongs to no
    // item.
    EXPECT_EQ(bar.AddMenuItem(1, "redo", 7, "Redo", "Ctrl+Y", false, true, true, true), 1);
    EXPECT_EQ(bar.menuItemCount("1"), 2) << "the title index in any type";
    const menuItemRec& redo = bar.menuButton(1).menuItems[1];
    EXPECT_EQ(redo.mbiIndex, 2);
    EXPECT_EQ(redo.mbiParent, 7) << "stored unchecked";
    EXPECT_EQ(redo.mbiText, "Redo") << "a separator keeps its caption";
    EXPECT_TRUE(redo.mbiChecked && redo.mbiGrayed && redo.mbiSeparator && !redo.mbiShowItem);
    EXPECT_EQ(bar.fullWidth(), Variant(static_cast<std::int16_t>(file.width() + edit.width())));
}

TEST_F(ModelTest, CountsPastTheSixteenBitRangeOverflow)
{
    bar.AddMenuButton("T", "t");
    // 32767 is the largest 16-bit signed count. The next add must fail without leaving a
    // half-added item, so the count is read again afterwards.
    for (int i = 0; i < 32767; ++i)
        add(0, "i");
    EXPECT_EQ(errorNumberOf([&] { add(0, "one more"); }), err::Overflow);
    EXPECT_EQ(bar.menuItemCount(std::int16_t{0}), 32767);
}

TEST_F(ModelTest, SeparatorsAreTidiedInNestedGroups)
{
    nested();
    // Each row changes one item and shows the title's shown items afterwards; rows build on each other.
    struct Row {
        const char* item;
        bool show;
        const char* shownAfter;
    } rows[] = {
        {"a", true, "a s1 sub x s3 y s6 b"},
        {"s4", true, "a s1 sub x s3 y s6 b"},  // right after a kept separator: hidden again
        {"s2", true, "a s1 sub x s3 y s6 b"},  // first of its group
        {"s8", true, "a s1 sub x s3 y s6 b"},  // last of the top level
        {"x", false, "a s1 sub y s6 b"},       // s3 now leads its group
        {"y", false, "a s1 b"},                // the empty submenu's entry goes, and s6 with it
        {"y", true, "a s1 sub y b"},           // the entry comes back, hidden separators stay hidden
        {"s6", true, "a s1 sub y s6 b"},
        {"a", false, "sub y s6 b"},            // s1 would lead the top level
    };
    // The first row shows an item that is already shown, so its only effect is the tidying. At the
    // top level s7 goes because s6 stands before it, and s8 because nothing follows. In the
    // submenu s2 leads, s4 follows s3 and s5 is last. Later rows start from what the earlier ones
    // left, which is why their order matters.
    for (const auto& row : rows) {
        bar.setVisibleMenuItem("T", row.item, row.show);
        EXPECT_EQ(shown(0), row.shownAfter) << row.item << (row.show ? " shown" : " hidden");
    }
}

TEST_F(ModelTest, TitlesFollowTheirTopLevelItems)
{
    bar.AddMenuButton("One", "one");
    bar.AddMenuButton("Two", "two");
    bar.AddMenuButton("Three", "three");
    for (std::int16_t t = 0; t < 3; ++t)
        add(t, "only");
    add(1, "sub");
    // The parent 2 is the id of "sub", since "only" has id 1.
    add(1, "inner", 2);
    const Window& two = bar.mcMenuButton1(1).surface();
    const Window& three = bar.mcMenuButton1(2).surface();
    // The position is saved as a number because two is a live reference and would show any later
    // move.
    const int twoLeft = two.left();

    bar.setVisibleMenuItem("two", "only", false);
    EXPECT_TRUE(bar.menuButtonVisible(1)) << "the submenu entry is still shown";
    // Hiding the last item of the submenu works upwards: the entry "sub" goes, then the title, as
    // nothing in it is shown any more.
    bar.setVisibleMenuItem("two", "inner", false);
    EXPECT_EQ(shown(1), "") << "the entry of the emptied submenu is hidden";
    EXPECT_FALSE(bar.menuButtonVisible(1));
    EXPECT_FALSE(two.visible());
    EXPECT_EQ(three.left(), twoLeft) << "the titles to its right move left";
    EXPECT_EQ(two.left(), twoLeft) << "a hidden title keeps its place";

    bar.setVisibleMenuButton("two", false);
    // Showing the inner item brings back its entry "sub" as well, and with them the title that was
    // hidden explicitly one line above.
    bar.setVisibleMenuItem("TWO", "inner", true);
    EXPECT_EQ(shown(1), "sub inner");
    EXPECT_TRUE(bar.menuButtonVisible(1)) << "any shown item shows its title, even one hidden by a caller";
    EXPECT_EQ(three.left(), twoLeft + two.width());
}

TEST_F(ModelTest, AnUnknownTitleAddressesTheFirst)
{
    twoTitles();
    // The unknown name resolves to position 0, so the call changes File and raises no error.
    bar.setVisibleMenuItem("no such title", "open", false);
    EXPECT_EQ(shown(0), "dup dup shared");
    bar.setCheckedMenuItem("no such title", "dup", true);
    EXPECT_TRUE(bar.menuButton(0).menuItems[1].mbiChecked);
    EXPECT_FALSE(bar.menuButton(0).menuItems[2].mbiChecked) << "only the first of two";
}

TEST_F(ModelTest, UnknownItems)
{
    twoTitles();
    // Checking or graying an unknown item does nothing, whereas showing or hiding one raises an
    // error before anything is changed.
    bar.setCheckedMenuItem("format", "nothing", true);
    bar.setGrayedMenuItem("format", "nothing", true);
    bar.setGrayedMenuItem("format", "x", true);
    EXPECT_TRUE(bar.menuButton(1).menuItems[0].mbiGrayed);
    EXPECT_EQ(errorNumberOf([&] { bar.setVisibleMenuItem("format", "nothing", false); }),
              err::SubscriptOutOfRange);
    EXPECT_EQ(shown(1), "x shared") << "nothing changed";
    EXPECT_TRUE(bar.menuButtonVisible(1));
    // The -1 is what a failed item lookup returns; passing it on is an index error and does not
    // edit some other item.
    EXPECT_EQ(errorNumberOf([&] { bar.EditMenuItem(1, -1, "n", -1, "", "", true, false, false, false); }),
              err::SubscriptOutOfRange);
}

TEST_F(ModelTest, EditingAnItemChangesNothingElse)
{
    nested();
    // With a, b, x and y hidden only separators and an empty submenu would be left, so the title
    // itself is hidden. The edit below starts from that state.
    bar.setVisibleMenuItem("t", "a", false);
    bar.setVisibleMenuItem("t", "b", false);
    bar.setVisibleMenuItem("t", "x", false);
    bar.setVisibleMenuItem("t", "y", false);
    ASSERT_FALSE(bar.menuButtonVisible(0));
    // Position 1 is s1. The edit makes it a shown separator that stands alone, which the tidying
    // would hide, and leaves the title hidden although it now has a shown item.
    bar.EditMenuItem(0, 1, "line", 4, "Line", "F1", true, true, true, true);
    const menuItemRec& edited = bar.menuButton(0).menuItems[1];
    EXPECT_EQ(edited.mbiIndex, 2) << "the id stays";
    EXPECT_EQ(edited.mbiName, "line");
    EXPECT_EQ(edited.mbiParent, 4);
    EXPECT_EQ(shown(0), "line") << "no separator tidying";
    EXPECT_FALSE(bar.menuButtonVisible(0)) << "no title update";
    // The item is addressed by position here too, and edited still refers to the same record, so
    // it shows the change.
    bar.grayMenuItem(0, 1, false);
    EXPECT_FALSE(edited.mbiGrayed);
}

TEST_F(ModelTest, RemoveSeparatorsTidiesEveryTitle)
{
    nested();
    bar.AddMenuButton("U", "u");
    // This separator leads its group in the second title, so it disappears only if the one call
    // below handles both titles.
    add(1, "lead", -1, true);
    add(1, "z");
    bar.removeSeparators();
    EXPECT_EQ(shown(0), "a s1 sub x s3 y s6 b");
    EXPECT_EQ(shown(1), "z");
}

TEST_F(ModelTest, EveryGroupIsTidiedWhereverItsItemsStand)
{
    bar.AddMenuButton("T", "t");
    add(0, "sepE", 6, true); // 1: of the submenu of x, before x itself
    add(0, "a");             // 2
    add(0, "sub1");          // 3
    add(0, "sub2");          // 4
    add(0, "sepA", 3, true); // 5
    add(0, "x", 3);          // 6
    add(0, "y", 4);          // 7
    add(0, "sepC", 4, true); // 8
    add(0, "w", 6);          // 9
    add(0, "sepD", 4, true); // 10
    add(0, "sepB", 3, true); // 11
    add(0, "z", 4);          // 12
    add(0, "sepF", 6, true); // 13
    // Groups are formed by parent and not by neighbourhood. Under sub1 (id 3) only x stays between
    // sepA and sepB. Under sub2 (id 4) the order is y, sepC, sepD, z, so sepC stays and sepD goes.
    // Under x (id 6) sepE leads and sepF ends, which leaves w.
    bar.removeSeparators();
    EXPECT_EQ(shown(0), "a sub1 sub2 x y sepC w z");
}

TEST_F(ModelTest, ParentsInACircleEndAsRunawayRecursion)
{
    bar.AddMenuButton("T", "t");
    // p has id 1 and parent 2, q has id 2 and parent 1, so following these links never reaches the
    // top level. The call must end with an error and not hang.
    add(0, "p", 2);
    add(0, "q", 1);
    EXPECT_EQ(errorNumberOf([&] { bar.setVisibleMenuItem("t", "p", false); }), 28);
}

TEST_F(ModelTest, IsVisibleIsStoredAndPersisted)
{
    EXPECT_FALSE(bar.isVisible());
    PropertyBag bag;
    // The bag finds properties whatever the case of their names: this one is written in capitals
    // and still read as isVisible.
    bag.writeProperty("ISVISIBLE", true);
    bar.UserControl_ReadProperties(bag);
    EXPECT_TRUE(bar.isVisible());
    // The site is attached after the properties are read, so the list below holds only the change
    // made by setIsVisible().
    ControlSite site(bar);
    bar.setIsVisible(false);
    EXPECT_EQ(site.changedProperties(), std::vector<std::string>{"isVisible"}) << "the container is told";
    PropertyBag saved;
    bar.UserControl_WriteProperties(saved);
    EXPECT_EQ(saved.readProperty("isVisible"), Variant(false));
}
