#include "CommandFixture.h"
#include "platform/system/Shell.h"
#include "platform/ui/Form.h"
#include "properties/PropertyStore.h"

namespace scriven {
namespace {

ToolbarButton& buttonOf(ToolbarStrip& strip, std::string_view key) { return strip.getTlbr().buttons().item(key); }

TEST_F(CommandTest, IdsThatAreNotCommandsDoNothingAndLogNothing)
{
    load("<P>a big day</P>");
    select(2, 5);
    // The document starts with an edit in place, so an id such as "UNDO" wrongly taken for undo
    // would show as a changed body.
    run("bold");
    const std::string bolded = body();
    // Discards what the set-up logged, so that the comparisons in the loop see only what each id
    // adds.
    newlyLogged();
    // The list holds near misses: wrong case, a space before or after, and the class prefix
    // without its full "cssStyle_." form.
    for (const char* id : {"", "Bold", "UNDO", " bold", "bold ", "sep12", "cssClasses", "cssStyle_", "cssStyle_intro",
                           "cssStyle.intro", "print", "htmlComment", "emailLink", "namedAnchor", "ImageMap"}) {
        SCOPED_TRACE(id);
        run(id);
        EXPECT_EQ(body(), bolded);
        EXPECT_EQ(newlyLogged(), "");
    }
    // The hidden toolbar keys reach the dispatcher and stop there.
    control().ctlTlbrStandard1.ButtonClick(buttonOf(control().ctlTlbrStandard1, "print"));
    control().ctlTlbrObjects1.ButtonClick(buttonOf(control().ctlTlbrObjects1, "ImageMap"));
    EXPECT_EQ(body(), bolded);
    EXPECT_EQ(newlyLogged(), "");
}

TEST_F(CommandTest, TheClassPrefixIsMatchedIgnoringCase)
{
    // Only the prefix, up to and including the dot, ignores case. What follows is taken unchanged
    // as the class name: "Note" keeps its capital, "a, .b" is not split, and an empty rest gives
    // an empty class.
    struct Case {
        const char* id;
        const char* className;
    } cases[] = {
        {"cssStyle_.intro", "intro"},
        {"cssstyle_.intro", "intro"},
        {"CSSSTYLE_.Note", "Note"},
        {"cssStyle_.a, .b", "a, .b"},
        {"cssStyle_.", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.id);
        load("<P>a big day</P>");
        select(2, 5);
        run(k.id);
        // Only "big" is selected, but the class lands on the paragraph around it.
        EXPECT_EQ(surface().dom().all().tags("p").item(0)->getAttribute("class"), k.className);
    }
    EXPECT_EQ(logged().find("Error"), std::string::npos);
}

TEST_F(CommandTest, EachRowReachesItsCommand)
{
    // The views and the file dialogs show that their rows were reached.
    run("html");
    EXPECT_EQ(state().viewMode, 1);
    run("wysiwyg");
    EXPECT_EQ(state().viewMode, 0);
    for (const char* id : {"openLocal", "saveLocal", "saveLocalAs"}) {
        user.cancelFileDialog(std::string(id) == "openLocal" ? "Open Local File" : "Save Local File");
        run(id);
        user.finish();
    }

    struct EditCase {
        const char* id;
        const char* before;
        std::size_t anchor, focus;
        const char* after;
    } edits[] = {
        {"italic", "<P>a big day</P>", 2, 5, "<P>a <EM>big</EM> day</P>"},
        {"underline", "<P>a big day</P>", 2, 5, "<P>a <U>big</U> day</P>"},
        {"center", "<P>ab</P>", 1, 1, "<P align=center>ab</P>"},
        {"right", "<P>ab</P>", 1, 1, "<P align=right>ab</P>"},
        {"bulletList", "<P>ab</P>", 1, 1, "<UL><LI>ab</LI></UL>"},
        {"numberList", "<P>ab</P>", 1, 1, "<OL><LI>ab</LI></OL>"},
        {"indent", "<P>ab</P>", 1, 1, "<BLOCKQUOTE><P>ab</P></BLOCKQUOTE>"},
        {"outdent", "<BLOCKQUOTE><P>ab</P></BLOCKQUOTE>", 1, 1, "<P>ab</P>"},
        {"removeFormatting", "<P><STRONG>a</STRONG>b</P>", 0, 2, "<P>ab</P>"},
        {"Heading 3", "<P>ab</P>", 1, 1, "<H3>ab</H3>"},
        {"Address", "<P>ab</P>", 1, 1, "<ADDRESS>ab</ADDRESS>"},
        {"fs_2", "<P>ab</P>", 0, 2, "<P><FONT size=2>ab</FONT></P>"},
        {"georgia", "<P>ab</P>", 0, 2, "<P><FONT face=\"Georgia, Times New Roman, serif\">ab</FONT></P>"},
        {"lineBreak", "<P>ab</P>", 1, 1, "<P>a<BR>b</P>"},
        {"nonBreakingSpace", "<P>ab</P>", 1, 1, "<P>a&nbsp;b</P>"},
        {"horizontalrule", "<P>ab</P>", 1, 1, "<P>a</P><HR><P>b</P>"},
        {"selectAll", "<P>ab</P>", 1, 1, "<P>ab</P>"},
    };
    for (const EditCase& k : edits) {
        SCOPED_TRACE(k.id);
        load(k.before);
        select(k.anchor, k.focus);
        run(k.id);
        EXPECT_EQ(body(), k.after);
    }
    EXPECT_EQ(surface().dom().selection().type(), "Text") << "select all";
    EXPECT_EQ(logged().find("Error"), std::string::npos);
}

TEST_F(CommandTest, AToolbarButtonRunsTheMenuItemOfItsKey)
{
    load("<P>a big day</P>");
    select(2, 5);
    // The button's key is the same text as the menu item's id, so both routes must give the same
    // HTML.
    control().ctlTlbrTextFormat1.ButtonClick(buttonOf(control().ctlTlbrTextFormat1, "bold"));
    const std::string byButton = body();
    load("<P>a big day</P>");
    select(2, 5);
    run("bold");
    EXPECT_EQ(body(), byButton);
    EXPECT_EQ(byButton, "<P>a <STRONG>big</STRONG> day</P>");

    // Undo takes back the bold that the menu applied, although it comes from a toolbar button.
    control().ctlTlbrStandard1.ButtonClick(buttonOf(control().ctlTlbrStandard1, "undo"));
    EXPECT_EQ(body(), "<P>a big day</P>");
    user.cancelFileDialog("Open Local File");
    control().ctlTlbrStandard1.ButtonClick(buttonOf(control().ctlTlbrStandard1, "openLocal"));
    user.finish();
}

TEST_F(CommandTest, TheFontListRunsEveryEntryWhoseStackBeginsWithTheChoice)
{
    const std::string verdana = "Verdana, Arial, Helvetica, sans-serif";
    load("<P>a big day</P>");
    select(2, 5);
    // The empty text begins every stack: all six run in table order, the last one stays.
    control().ctlFontSelector1.fontChanged("");
    std::shared_ptr<Element> font = surface().dom().all().tags("font").item(0);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->getAttribute("face"), verdana);
    // Undo goes backwards, so the faces appear in reverse of the order in which they were applied:
    // Georgia, set just before Verdana, comes first and Arial last. The undo after the loop
    // removes Arial and leaves no FONT element.
    for (const char* face : {"Georgia, Times New Roman, serif", "Courier New, Courier, mono",
                             "Times New Roman, Times, serif", "Arial, Helvetica, sans-serif"}) {
        run("undo");
        EXPECT_EQ(surface().dom().all().tags("font").item(0)->getAttribute("face"), face);
    }
    run("undo");
    EXPECT_EQ(body(), "<P>a big day</P>");

    // "Arial" must match the start of a stack, not any part of it: the Verdana stack also contains
    // Arial but is not run. The single undo that restores the plain text proves that one command
    // ran.
    struct Case {
        const char* choice;
        const char* face;
    } cases[] = {
        {"Arial", "Arial, Helvetica, sans-serif"},
        {"Courier New, Courier, mono", "Courier New, Courier, mono"},
        {"Times New Roman, Times, serif", "Times New Roman, Times, serif"},
    };
    for (const Case& k : cases) {
        load("<P>a big day</P>");
        select(2, 5);
        control().ctlFontSelector1.fontChanged(k.choice);
        EXPECT_EQ(body(), std::string("<P>a <FONT face=\"") + k.face + "\">big</FONT> day</P>") << k.choice;
        run("undo");
        EXPECT_EQ(body(), "<P>a big day</P>") << "one command only: " << k.choice;
    }
    // "Default" takes the face away again.
    load("<P>a <FONT face=Georgia>big</FONT> day</P>");
    // The caret alone is enough here: the face is removed from the whole of "big", and the emptied
    // FONT element goes with it.
    select(3, 3);
    control().ctlFontSelector1.fontChanged("Default");
    EXPECT_EQ(body(), "<P>a big day</P>");
    EXPECT_EQ(logged().find("Error"), std::string::npos);
}

TEST_F(CommandTest, TheFormatAndSizeListsRunTheirCommands)
{
    load("<P>a <EM>big</EM> day</P>");
    select(3, 3);
    control().ctlFontSelector1.formatChanged("Heading 2");
    EXPECT_EQ(body(), "<H2>a <EM>big</EM> day</H2>");
    // The menu's check marks follow the new paragraph format without a further run of the loop.
    EXPECT_TRUE(menuItem("style", "Heading 2").mbiChecked);
    EXPECT_FALSE(menuItem("style", "Normal").mbiChecked);
    // Offsets 0 to 2 cover "a " with its space, so the FONT element ends just before EM.
    select(0, 2);
    control().ctlFontSelector1.sizeChanged("4");
    EXPECT_EQ(body(), "<H2><FONT size=4>a </FONT><EM>big</EM> day</H2>");
}

TEST_F(CommandTest, HelpOpensOnlyAWebAddress)
{
    Shell& shell = ui.state<Shell>();
    shell.setRecording(true);
    // Web addresses are recognised whatever the case of their scheme. An empty address is passed
    // over silently, while any other kind is refused with a log line that ends in a carriage
    // return and line feed.
    struct Case {
        const char* address;
        bool opened;
        const char* log;
    } cases[] = {
        {"http://127.0.0.1/help/index.htm", true, ""},
        {"HTTPS://127.0.0.1/help/", true, ""},
        {"", false, ""},
        {"file:///usr/share/doc/index.html", false, "help address not opened: file:///usr/share/doc/index.html\r\n"},
        {"/usr/bin/xterm", false, "help address not opened: /usr/bin/xterm\r\n"},
    };
    newlyLogged();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.address);
        // The record keeps growing from row to row, so each row is judged by the growth in its
        // size.
        std::size_t before = shell.recorded().size();
        store().setText(Property::HelpContentsURL, k.address);
        run("contents");
        // A failed assertion ends the test here, so that back() is not called on an empty record.
        ASSERT_EQ(shell.recorded().size(), before + (k.opened ? 1 : 0));
        if (k.opened) {
            EXPECT_EQ(shell.recorded().back(), k.address);
        }
        EXPECT_EQ(newlyLogged(), k.log);
    }
}

TEST_F(CommandTest, TheAboutBoxIsShownModally)
{
    // The box is modal, so its owner check and closing click must be queued before the command
    // opens it.
    user.form("frmAbout")
        .then("owned by the editor",
              [&](ModalThing& thing) { EXPECT_EQ(dynamic_cast<Form&>(thing).owner(), &control().window()); })
        .click("cmdOK");
    run("aboutScriven");
    user.finish();
    EXPECT_EQ(logged().find("Error"), std::string::npos);
}

} // namespace
} // namespace scriven
