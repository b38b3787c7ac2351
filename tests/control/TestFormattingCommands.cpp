#include "CommandFixture.h"
#include "support/markup/Markup.h"
#include "platform/editing/EditCommand.h"
#include "platform/ui/Desktop.h"

namespace scriven {
namespace {

struct GuardCase {
    const char* id;
    long command;
    const char* before;
    std::size_t anchor, focus;
    long status;
    const char* after;
};

TEST_F(CommandTest, EachFamilyRunsAtItsOwnStatuses)
{
    const char* table = "<TABLE><TBODY><TR><TD>a</TD><TD>b</TD></TR></TBODY></TABLE>";
    const GuardCase cases[] = {
        // Run unless disabled: latched and mixed run too.
        {"bold", DECMD_BOLD, "<P>a <STRONG>big</STRONG> day</P>", 3, 5, status::Latched, "<P>a <STRONG>b</STRONG>ig day</P>"},
        {"bold", DECMD_BOLD, "<P>a <STRONG>big</STRONG> day</P>", 0, 5, status::Ninched, "<P><STRONG>a big</STRONG> day</P>"},
        {"left", DECMD_JUSTIFYLEFT, "<P>ab</P>", 1, 1, status::Latched, "<P>ab</P>"},
        {"outdent", DECMD_OUTDENT, "<P>ab</P>", 1, 1, status::Disabled, "<P>ab</P>"},
        {"removeFormatting", DECMD_REMOVEFORMAT, "<P><STRONG>ab</STRONG></P>", 1, 1, status::Disabled,
         "<P><STRONG>ab</STRONG></P>"},
        // Run only when enabled.
        {"undo", DECMD_UNDO, "<P>ab</P>", 1, 1, status::Disabled, "<P>ab</P>"},
        {"redo", DECMD_REDO, "<P>ab</P>", 1, 1, status::Disabled, "<P>ab</P>"},
        {"removeLink", DECMD_UNLINK, "<P>ab</P>", 1, 1, status::Disabled, "<P>ab</P>"},
        {"removeLink", DECMD_UNLINK, "<P><A href=\"http://x/\">ab</A></P>", 1, 1, status::Enabled, "<P>ab</P>"},
        {"insertRow", DECMD_INSERTROW, "<P>ab</P>", 1, 1, status::Disabled, "<P>ab</P>"},
        {"mergeCells", DECMD_MERGECELLS, table, 0, 0, status::Enabled,
         "<TABLE><TBODY><TR><TD colSpan=2>ab</TD></TR></TBODY></TABLE>"},
        {"splitCells", DECMD_SPLITCELL, table, 0, 0, status::Disabled, table},
        {"deleteColumn", DECMD_DELETECOLS, table, 0, 0, status::Enabled, "<TABLE><TBODY><TR><TD>b</TD></TR></TBODY></TABLE>"},
        {"deleteRow", DECMD_DELETEROWS, table, 0, 0, status::Enabled, ""},
        {"insertColumn", DECMD_INSERTCOL, "<P>ab</P>", 1, 1, status::Disabled, "<P>ab</P>"},
    };
    for (const GuardCase& k : cases) {
        SCOPED_TRACE(std::string(k.id) + " on " + k.before);
        load(k.before);
        select(k.anchor, k.focus);
        ASSERT_EQ(surface().queryStatus(k.command), k.status);
        run(k.id);
        EXPECT_EQ(body(), k.after);
    }
    EXPECT_EQ(logged().find("Error"), std::string::npos);
}

TEST_F(CommandTest, UndoAndRedoStepThroughTheHistory)
{
    load("<P>a big day</P>");
    select(2, 5);
    run("bold");
    run("undo");
    EXPECT_EQ(body(), "<P>a big day</P>");
    run("redo");
    EXPECT_EQ(body(), "<P>a <STRONG>big</STRONG> day</P>");
}

struct EditCase {
    const char* what;
    const char* id;
    const char* before;
    std::size_t anchor, focus;
    const char* after;
};

TEST_F(CommandTest, TheFontAndSizeCommandsRepairTheFontElements)
{
    const EditCase cases[] = {
        {"a face on plain text", "arial", "<P>a big day</P>", 2, 5,
         "<P>a <FONT face=\"Arial, Helvetica, sans-serif\">big</FONT> day</P>"},
        {"the default font in a FONT with a face only", "defaultfont", "<P>a <FONT face=Georgia>big</FONT> day</P>", 3,
         3, "<P>a big day</P>"},
        {"the default font in a FONT with a colour too", "defaultfont",
         "<P>a <FONT face=Georgia color=#FF0000>big</FONT> day</P>", 3, 3, "<P>a <FONT color=#FF0000>big</FONT> day</P>"},
        {"the default font outside any FONT", "defaultfont", "<P>a big day</P>", 3, 3, "<P>a big day</P>"},
        {"a size by its id", "fs_4", "<P>a big day</P>", 2, 5, "<P>a <FONT size=4>big</FONT> day</P>"},
        {"a size by the list's text", "4", "<P>a big day</P>", 2, 5, "<P>a <FONT size=4>big</FONT> day</P>"},
        {"a size keeps the face the text had", "fs_2", "<P><FONT face=Georgia>big</FONT></P>", 0, 3,
         "<P><FONT face=Georgia size=2>big</FONT></P>"},
        {"the default size in a FONT with size and colour", "fs_default",
         "<P>a <FONT size=3 color=#FF0000>big</FONT> day</P>", 3, 3,
         "<P>a <FONT size=3 color=#FF0000>big</FONT> day</P>"},
        {"the default size in a FONT with a size only", "fs_default", "<P>a <FONT size=3>big</FONT> day</P>", 3, 3,
         "<P>a big day</P>"},
        {"the default size by the list's text", "Default", "<P>a <FONT size=3>big</FONT> day</P>", 3, 3,
         "<P>a big day</P>"},
    };
    for (const EditCase& k : cases) {
        SCOPED_TRACE(k.what);
        load(k.before);
        select(k.anchor, k.focus);
        if (std::string_view(k.id) == "4" || std::string_view(k.id) == "Default")
            control().ctlFontSelector1.sizeChanged(k.id);
        else
            run(k.id);
        EXPECT_EQ(body(), k.after);
    }
    EXPECT_EQ(logged().find("Error"), std::string::npos);
}

TEST_F(CommandTest, EachCommandAPersonChoosesIsOneUndoStep)
{
    const EditCase cases[] = {
        {"the default font", "defaultfont", "<P>a <FONT face=Georgia color=#FF0000>big</FONT> day</P>", 3, 3,
         "<P>a <FONT color=#FF0000>big</FONT> day</P>"},
        {"the default size", "fs_default", "<P>a <FONT size=3>big</FONT> day</P>", 3, 3, "<P>a big day</P>"},
        {"a class of the Style menu", "cssStyle_.intro", "<P class=old>a big day</P>", 3, 3,
         "<P class=intro>a big day</P>"},
        {"bold", "bold", "<P>a big day</P>", 2, 5, "<P>a <STRONG>big</STRONG> day</P>"},
    };
    for (const EditCase& k : cases) {
        SCOPED_TRACE(k.what);
        load(k.before);
        select(k.anchor, k.focus);
        // The person's choice of the menu item, then what the display change brings.
        Desktop::of(ui).notePersonAction();
        run(k.id);
        settle();
        EXPECT_EQ(body(), k.after);
        run("undo");
        EXPECT_EQ(body(), k.before);
        EXPECT_EQ(surface().queryStatus(DECMD_UNDO), status::Disabled);
        run("redo");
        EXPECT_EQ(body(), k.after);
    }
}

TEST_F(CommandTest, TheFontCommandMarksTheFaceUnderTheCaret)
{
    load("<P>a <FONT face=\"Arial, Helvetica, sans-serif\">big</FONT> day</P>");
    select(3, 3);
    run("arial");
    EXPECT_TRUE(menuItem("format", "arial").mbiChecked);
    EXPECT_FALSE(menuItem("format", "defaultfont").mbiChecked);
    EXPECT_EQ(control().ctlFontSelector1.cboFont.listIndex(), 1);

    load("<P>a big day</P>");
    select(3, 3);
    run("times");
    EXPECT_TRUE(menuItem("format", "defaultfont").mbiChecked);
    EXPECT_FALSE(menuItem("format", "arial").mbiChecked);
    EXPECT_EQ(control().ctlFontSelector1.cboFont.listIndex(), 0);
}

TEST_F(CommandTest, AFontChosenForASelectionIsShownAndTheDefaultTakesItAwayAgain)
{
    load("");
    loadMarkup(surface(), "<P>a ^big| day</P>");
    run("georgia");
    settle();
    EXPECT_TRUE(menuItem("format", "georgia").mbiChecked);
    EXPECT_FALSE(menuItem("format", "defaultfont").mbiChecked);
    EXPECT_EQ(control().ctlFontSelector1.cboFont.text(), "Georgia, Times New Roman, serif");
    run("defaultfont");
    settle();
    EXPECT_TRUE(showsMarkup(surface(), "<P>a ^big| day</P>"));
    EXPECT_TRUE(menuItem("format", "defaultfont").mbiChecked);
    EXPECT_FALSE(menuItem("format", "georgia").mbiChecked);

    control().ctlFontSelector1.sizeChanged("4");
    settle();
    EXPECT_TRUE(showsMarkup(surface(), "<P>a ^<FONT size=4>big</FONT>| day</P>"));
    control().ctlFontSelector1.sizeChanged("Default");
    settle();
    EXPECT_TRUE(showsMarkup(surface(), "<P>a ^big| day</P>"));
    EXPECT_TRUE(menuItem("format", "fs_default").mbiChecked);
    EXPECT_EQ(logged().find("Error"), std::string::npos);
}

TEST_F(CommandTest, AfterEnterAtTheEndOfAHeadingTheBlockFormatIsNormal)
{
    load("");
    loadMarkup(surface(), "<H2>title|</H2>");
    settle();
    ASSERT_TRUE(menuItem("style", "Heading 2").mbiChecked);
    surface().pressEnter();
    settle();
    EXPECT_EQ(control().ctlFontSelector1.cboFontStyle.text(), "Normal");
    EXPECT_TRUE(menuItem("style", "Normal").mbiChecked);
    EXPECT_FALSE(menuItem("style", "Heading 2").mbiChecked);
}

TEST_F(CommandTest, ABlockFormatKeepsTheBlocksContent)
{
    const EditCase cases[] = {
        {"a paragraph with inline markup", "Heading 2", "<P>a <STRONG>b</STRONG> <EM>c</EM></P>", 1, 1,
         "<H2>a <STRONG>b</STRONG> <EM>c</EM></H2>"},
        {"a heading back to a paragraph", "Normal", "<H1>a <EM>b</EM></H1>", 1, 1, "<P>a <EM>b</EM></P>"},
        {"text straight in the body", "Heading 1", "a <EM>b</EM>", 1, 1, "<H1>a <EM>b</EM></H1>"},
        {"a control selection cannot take one", "Heading 1", "<P>a<IMG src=a.gif></P>", 0, 0,
         "<P>a<IMG src=a.gif></P>"},
    };
    for (const EditCase& k : cases) {
        SCOPED_TRACE(k.what);
        load(k.before);
        select(k.anchor, k.focus);
        if (std::string_view(k.before).find("IMG") != std::string_view::npos)
            selectElement("img");
        run(k.id);
        EXPECT_EQ(body(), k.after);
    }
    EXPECT_EQ(logged().find("Error"), std::string::npos);
}

TEST_F(CommandTest, TheColourComesFromTheColourDialog)
{
    load("<P>a big day</P>");
    select(2, 5);
    newlyLogged();
    user.cancelColorDialog();
    run("color");
    EXPECT_EQ(body(), "<P>a big day</P>");
    EXPECT_EQ(newlyLogged(), "");
    EXPECT_EQ(control().CommonDialog1.color(), 0u) << "the dialog opens on black";

    user.chooseColor(0x0080FF);
    run("color");
    user.finish();
    EXPECT_EQ(body(), "<P>a <FONT color=#FF8000>big</FONT> day</P>");
}

TEST_F(CommandTest, VisualAidsToggleTheDisplayAndTheItem)
{
    load("<TABLE><TBODY><TR><TD>a</TD></TR></TBODY></TABLE>");
    const std::string before = body();
    run("visualAids");
    EXPECT_TRUE(surface().showBorders());
    const menuItemRec& item = menuItem("view", "visualAids");
    EXPECT_TRUE(item.mbiChecked);
    EXPECT_EQ(item.mbiText, "Visual Aids");
    EXPECT_EQ(item.mbiParent, -1);
    run("visualAids");
    EXPECT_FALSE(surface().showBorders());
    EXPECT_FALSE(menuItem("view", "visualAids").mbiChecked);
    EXPECT_EQ(body(), before);
}

TEST_F(CommandTest, ClearStyleTakesTheClassOffTheSelectedElement)
{
    load("<P class=intro>a <IMG class=pic src=a.gif></P>");
    select(1, 1);
    run("clearStyle");
    EXPECT_EQ(body(), "<P>a <IMG class=pic src=a.gif></P>");
    selectElement("img");
    run("clearStyle");
    EXPECT_EQ(body(), "<P>a <IMG src=a.gif></P>");
}

} // namespace
} // namespace scriven
