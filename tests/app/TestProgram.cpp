#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProgramProcess.h"

using namespace scriven::testing;

namespace {

std::string page(const std::string& name) { return std::string(SCRIVEN_APP_TESTS) + "/pages/" + name; }

// GoogleTest builds a new fixture for each test, so tests do not share a folder. Runs within one
// test do share it: each run() overwrites session.txt and the two output files, and the same home
// folder is passed again.
struct ProgramTest : ::testing::Test {
    // The script goes to a fixed name in the folder because error messages begin with its path,
    // which the tests must be able to predict.
    ProgramOutput run(const std::string& pageName, const std::string& script)
    {
        std::string path = folder / "session.txt";
        writeFile(path, script);
        return runScriven({page(pageName), "--session", path, "--home", folder / "home"}, folder);
    }
    struct ScriptErrorCase {
        std::string script;
        std::string message; // after "FILE:"
    };
    // Each script on the editor page ends with its error.
    void expectScriptErrors(const std::vector<ScriptErrorCase>& cases)
    {
        for (const ScriptErrorCase& c : cases) {
            // Names the script in a failure report, since the checks below are the same lines for
            // every case.
            SCOPED_TRACE(c.script);
            ProgramOutput failed = run("editor.html", c.script);
            // EXPECT lets the remaining cases run after a failure, where ASSERT would leave the
            // loop.
            EXPECT_EQ(failed.exitCode, 1);
            // The message carries its own line number: "1: no property panel is open" is expected
            // as the path, a colon and then that text.
            EXPECT_EQ(failed.err, folder / "session.txt" + ":" + c.message + "\n");
        }
    }
    TempFolder folder;
};

} // namespace

// The configuration window has to be answered for the run to end with 0; the last case of
// ScriptErrorsOfEachKind shows the same page failing when no answer is scripted.
TEST_F(ProgramTest, AMissingDomainShowsTheConfigurationErrorAndThenLoaded)
{
    ProgramOutput o = runScriven({page("domain-missing.html"), "--session", session("configuration-error.txt"),
                                  "--home", folder / "home"},
                                 folder);
    // Stops here on failure and prints standard error, which tells more than the output checks
    // that would fail after it.
    ASSERT_EQ(o.exitCode, 0) << o.err;
    std::string window = "message window \"Dorvan Scriven Configuration Error\": Scriven is not configured correctly "
                         "within the container HTML document. You are missing the following parameter: / Domain / "
                         "Scriven's <object> tag must have the domain and port parameter as shown below:";
    ASSERT_TRUE(o.out.starts_with(window)) << o.out;
    // The newline in front makes this a whole line that is not the first, so the window must have
    // come before it.
    std::size_t loaded = o.out.find("\nLoaded\n");
    ASSERT_NE(loaded, std::string::npos) << o.out;
    // The search minds case: the window text itself says "port parameter" in small letters, which
    // does not count as naming the parameter.
    EXPECT_EQ(o.out.find("Port"), std::string::npos) << "only the missing parameter is named";
    // Searching from `loaded` makes sure the property was printed after the page had loaded.
    EXPECT_NE(o.out.find("\ndomain = Text \"\"\n", loaded), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("\nlog:\n  | _Show\n"), std::string::npos) << "the debug log as the control wrote it\n" << o.out;
    EXPECT_EQ(o.err, "");
}

TEST_F(ProgramTest, AScriptErrorNamesItsLineAndWhatWasExpected)
{
    ProgramOutput o = runScriven({page("editor.html"), "--session", session("script-error.txt"), "--home",
                                  folder / "home"},
                                 folder);
    EXPECT_EQ(o.exitCode, 1);
    // The path appears just as it was passed on the command line, followed by the line number.
    EXPECT_EQ(o.err, session("script-error.txt") +
                         ":3: \"wait\" expects \"loaded\", \"replies\" or a number of seconds up to 3600, not \"soon\"\n");
    EXPECT_EQ(o.out, "Loaded\nport = Text \"9\"\n") << "nothing after the faulty line runs";
}

TEST_F(ProgramTest, ScriptErrorsOfEachKind)
{
    // Has a page of its own in each case, which expectScriptErrors() cannot offer, because the
    // last case fails while the page opens.
    struct Case {
        std::string page;
        std::string script;
        std::string message; // after "FILE:"
    };
    std::vector<Case> cases = {
        {"editor.html", "wait loaded\nfrobnicate now\n",
         "2: unknown command \"frobnicate\"; expected \"get\", \"set\", \"call\", \"notices\", \"menu\", \"menu-open\", \"panel\", "
         "\"type\", "
         "\"key\", \"caret\", \"select\", \"click\", \"double-click\", \"right-click\", \"view\", \"toolbar\", "
         "\"font\", \"answer\", \"wait\" or \"print\""},
        {"editor.html", "type \"not closed\n", "1: a quoted word is not closed; expected a \" before the end of the line"},
        {"editor.html", "  click cmdOK\n",
         "1: an indented line belongs to an answer, a menu or a panel; expected \"answer form NAME\", \"menu-open "
         "TITLE\" or \"panel\" before it"},
        {"editor.html", "menu Edit Nothing\n",
         "1: the edit menu has no item \"Nothing\" there; expected \"undo\", \"redo\", \"cut\", \"copy\", \"paste\", "
         "\"pasteUnformatted\", \"copyHTML\", \"pasteHTML\", \"selectAll\", \"find\" or \"spellCheck\""},
        {"editor.html", "menu Gadgets Open\n",
         "1: the menu bar has no title \"Gadgets\"; expected \"file\", \"edit\", \"view\", \"insert\", \"style\", "
         "\"format\" or \"help\""},
        {"editor.html", "toolbar nothing\n",
         "1: no toolbar has a button \"nothing\"; expected \"openLocal\", \"saveToServer\", \"print\", "
         "\"spellCheck\", \"find\", \"cut\", \"copy\", \"paste\", \"undo\", \"redo\", \"image\", \"table\", "
         "\"horizontalrule\", \"htmlComment\", \"link\", \"emailLink\", \"namedAnchor\", \"ImageMap\", \"bold\", "
         "\"italic\", \"underline\", \"left\", \"center\", \"right\", \"bulletList\", \"numberList\", "
         "\"indent\", \"outdent\" or \"color\""},
        {"editor.html", "menu Help aboutScriven\n",
         "1: the form \"frmAbout\" opened, and no answer is scripted for it"},
        {"editor.html", "click P 3\n", "1: the document has 0 P element(s); expected a number from 1 to that"},
        {"editor.html", "answer message-box Maybe\n",
         "1: expected a message box button (OK, Cancel, Abort, Retry, Ignore, Yes or No), not \"Maybe\""},
        {"editor.html", "answer colour red\n", "1: expected a colour as #RRGGBB or \"cancel\", not \"red\""},
        {"editor.html", "answer message-window\nwait loaded\n",
         "2: at the end of the session: an answer is left over: the form \"frmMessageWindow\" never opened"},
        {"domain-missing.html", "wait loaded\n",
         " while the page opened: the form \"frmMessageWindow\" opened, and no answer is scripted for it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ProgramOutput o = run(c.page, c.script);
        EXPECT_EQ(o.exitCode, 1);
        EXPECT_EQ(o.err, folder / "session.txt" + ":" + c.message + "\n");
    }
}

TEST_F(ProgramTest, ThePageScriptReachesThePropertiesAndMethodsByName)
{
    // The property is set as HideBold and read as hidebold to show that case does not matter. Text
    // with a space may be typed without quotes, as "Second line" is.
    ProgramOutput o = run("editor.html",
                          "notices on\n"
                          "set HideBold 1\n"
                          "get hidebold\n"
                          "set HttpTimeout \"twelve\"\n"
                          "get NoSuchProperty\n"
                          "call getContent 7\n"
                          "type \"Hello, reader.\"\n"
                          "key enter\n"
                          "type Second line\n"
                          "print body\n"
                          "call getContent 1\n");
    ASSERT_EQ(o.exitCode, 0) << o.err;
    // Errors raised by a property or method are printed as results and the session goes on to exit
    // code 0, unlike a faulty script line. The failed set brings no change notice, although
    // notices are on.
    EXPECT_EQ(o.out, "Loaded\n"
                     "property changed HideBold\n"
                     "hidebold = Int32 1\n"
                     "set HttpTimeout: error 13 Type mismatch\n"
                     "get NoSuchProperty: error 438 Object doesn't support this property or method\n"
                     "getContent(Int32 7) = Empty\n"
                     "body:\n"
                     "  | \n"
                     "  | <p>Hello, reader.</p>\n"
                     "  | <p>Second line</p>\n"
                     "getContent(Int32 1) = Text:\n"
                     "  | Hello, reader.\n"
                     "  | Second line\n");
}

TEST_F(ProgramTest, AMenuChoiceOpensTheTitlesPopupAndChoosesByCaptionOrName)
{
    // A caption with a blank in it needs quotes; the title is found here in small letters.
    ProgramOutput o = run("editor.html", "menu edit \"Select All\"\nprint menus\n");
    ASSERT_EQ(o.exitCode, 0) << o.err;
    // Compares the complete line, so the order of the items and the place of each separator count.
    EXPECT_TRUE(o.hasLine("popup menu: Undo|Redo|-|Cut|Copy|Paste|Paste Unformatted|-|Copy HTML|Paste HTML|-|"
                          "Select All|Find...|-|Check Spelling"))
        << o.out;
    // Each entry prints its caption in quotes and then its name in brackets; a script may use
    // either.
    EXPECT_NE(o.out.find("\nmenus:\n  | \"File\" (file)\n  |   \"Open Local...\" (openLocal)\n"), std::string::npos) << o.out;
}

TEST_F(ProgramTest, HoveringAnotherTitleWhileAPopupIsOpenSwitchesToItsPopup)
{
    // The first menu ends with a choice and the second with Escape, so the body printed last shows
    // what each of them did.
    ProgramOutput o = run("editor.html",
                          "type \"Some words\"\n"
                          "menu-open File\n"
                          "  hover Edit\n"
                          "  hover Insert\n"
                          "  choose \"Horizontal Rule\"\n"
                          "menu-open Edit\n"
                          "  hover File\n"
                          "  escape\n"
                          "print body\n");
    ASSERT_EQ(o.exitCode, 0) << o.err;
    // The expected popup lines end with a newline so that they can be joined in the order they
    // open.
    std::string file = "popup menu: Open Local...|Save Local|Save Local As...\n";
    std::string edit = "popup menu: Undo|Redo|-|Cut|Copy|Paste|Paste Unformatted|-|Copy HTML|Paste HTML|-|Select All|"
                       "Find...|-|Check Spelling\n";
    std::string insert = "popup menu: Table|Horizontal Rule|-|Link|-|Special Characters\n";
    // The first menu opens File, Edit and Insert, the second Edit and then File, which gives the
    // five popups in this order. A single rule in the body shows that Escape chose nothing.
    EXPECT_EQ(o.out, "Loaded\n" + file + edit + insert + edit + file +
                         "body:\n"
                         "  | Some words\n"
                         "  | <hr>\n")
        << "each title's popup in turn, the item chosen in the last one, and nothing chosen after Escape";

    // Hovering the title already open is an error, even in other letter case. A lone "hover Edit"
    // fails on its own line because the last line must choose or escape. The last case shows that
    // "choose" looks in the popup open at that moment, Edit, and not in File where the menu began.
    std::vector<ScriptErrorCase> cases = {
        {"menu-open File\n", "1: \"menu-open\" expects indented lines: \"hover TITLE\", then \"choose ITEM\" or \"escape\""},
        {"menu-open File\n  hover file\n  escape\n", "2: the file menu is the one open; expected another title"},
        {"menu-open File\n  hover Edit\n", "2: \"menu-open\" expects indented \"hover TITLE\" lines, then one "
                                             "\"choose ITEM\" or \"escape\" line last, not \"hover\" here"},
        {"menu-open File\n  hover Edit\n  choose saveLocal\n",
         "3: the edit menu has no item \"saveLocal\" there; expected \"undo\", \"redo\", \"cut\", \"copy\", "
         "\"paste\", \"pasteUnformatted\", \"copyHTML\", \"pasteHTML\", \"selectAll\", \"find\" or \"spellCheck\""},
    };
    expectScriptErrors(cases);
}

TEST_F(ProgramTest, APanelOpenedFromTheContextMenuIsPrintedAndEditedByItsFieldsNames)
{
    // The popup's answer is given before the right-click, since a popup or form takes its answer
    // when it opens. The first "print panel" runs before there is any rule to show.
    ProgramOutput o = run("editor.html",
                          "print panel\n"
                          "type \"Some words\"\n"
                          "menu Insert \"Horizontal Rule\"\n"
                          "answer popup \"Horizontal Rule Properties...\"\n"
                          "right-click HR\n"
                          "print panel\n"
                          "panel\n"
                          "  type txtWidth 50%\n"
                          "  type ctlSelColor1 red\n"
                          "  tick cbShaded off\n"
                          "  type txtHeight 4\n"
                          "print panel\n"
                          "print body\n");
    ASSERT_EQ(o.exitCode, 0) << o.err;
    EXPECT_TRUE(o.out.starts_with("Loaded\npanel: none\n")) << o.out;
    // Cannot match the earlier "panel: none" line, because here the newline must follow the colon
    // directly.
    std::size_t opened = o.out.find("\npanel:\n");
    ASSERT_NE(opened, std::string::npos) << o.out;
    // The search began with a newline, so one is added to start at the word itself. The panel
    // lists its fields in a fixed order, while the attributes in the body follow the order of the
    // edits: width, color, noshade, size. The color field shows RED although the document holds
    // red, and clearing cbShaded is what writes noshade.
    EXPECT_EQ(o.out.substr(opened + 1),
              "panel:\n"
              "  | \"Horizontal Rule Properties\" (ctlHrProperties1)\n"
              "  |   txtWidth \"100%\"\n"
              "  |   txtHeight \"\"\n"
              "  |   ctlSelColor1 \"\"\n"
              "  |   cbShaded on\n"
              "panel:\n"
              "  | \"Horizontal Rule Properties\" (ctlHrProperties1)\n"
              "  |   txtWidth \"50%\"\n"
              "  |   txtHeight \"4\"\n"
              "  |   ctlSelColor1 \"RED\"\n"
              "  |   cbShaded off\n"
              "body:\n"
              "  | Some words\n"
              "  | <hr width=50% color=red noshade size=4>\n")
        << "each field written as the person left it, the last one when the person went back to the document";

    std::string rulePanel = "menu Insert \"Horizontal Rule\"\nanswer popup \"Horizontal Rule Properties...\"\n"
                            "right-click HR\npanel\n";
    // The first case leaves the prefix out on purpose, so no panel is open when its action runs.
    std::vector<ScriptErrorCase> cases = {
        {"panel\n  type txtWidth 5\n", "1: no property panel is open"},
        {rulePanel, "4: \"panel\" expects its actions on indented lines: \"type\", \"click\", \"pick\" or \"tick\""},
        {rulePanel + "  type txtAlt x\n", "5: the panel ctlHrProperties1 has no field \"txtAlt\""},
        {rulePanel + "  type cbShaded x\n", "5: the field \"cbShaded\" is not a text box"},
        {rulePanel + "  pick txtWidth 5\n", "5: the field \"txtWidth\" is not a list"},
        {rulePanel + "  press txtWidth\n",
         "5: unknown panel action \"press\"; expected \"type\", \"click\", \"pick\" or \"tick\""},
    };
    expectScriptErrors(cases);
}

TEST_F(ProgramTest, TheToolbarsTheFontSelectorAndADialogOpenedFromTheMenu)
{
    // Selecting 0 to 4 covers the four letters of "Bold", so only that word gets the bold mark.
    // The form's answer stands before the menu line that opens it.
    ProgramOutput o = run("editor.html",
                          "type \"Bold words\"\n"
                          "select 0 4\n"
                          "toolbar bold\n"
                          "font size 4\n"
                          "print body\n"
                          "print toolbars\n"
                          "answer form frmAbout\n"
                          "  click cmdOK\n"
                          "menu Help \"About Scriven\"\n");
    ASSERT_EQ(o.exitCode, 0) << o.err;
    // Only the fragments are looked for, so the way the two marks are nested is left open.
    EXPECT_NE(o.out.find("<strong>Bold</strong>"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("<font size=4>"), std::string::npos) << o.out;
    // The button's line must follow the strip's name directly, which ties the pressed state to
    // this strip.
    EXPECT_NE(o.out.find("\n  | ctlTlbrTextFormat1\n  |   bold pressed\n"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("\n  | ctlFontSelector1\n  |   format \"Normal\"\n  |   font \"Default\"\n  |   size \"4\"\n"),
              std::string::npos)
        << o.out;
    // The form's line has to be the very last output, after the Help popup whose last item is
    // "About Scriven".
    EXPECT_TRUE(o.out.ends_with("About Scriven\nform \"frmAbout\" opened\n")) << o.out;
}

TEST_F(ProgramTest, ChangeLinkOnANewLinkOrADoubleClickedWordOfItKeepsItsAddress)
{
    ProgramOutput o = run("editor.html",
                          "set content \"<p>A big day</p>\"\n"
                          "select 2 5\n"
                          "answer form frmLink\n"
                          "  type cmbLinksEditable 127.0.0.1/x.htm\n"
                          "  click OKbutton\n"
                          "menu Insert link\n"
                          "answer form frmLink\n"
                          "  click OKbutton\n"
                          "menu Format changeLink\n"
                          "print body\n"
                          "caret 0\n"
                          "double-click at 3\n"
                          "answer form frmLink\n"
                          "  click OKbutton\n"
                          "menu Format changeLink\n"
                          "print body\n");
    ASSERT_EQ(o.exitCode, 0) << o.err;
    const std::string linked = "body:\n  | \n  | <p>A <a href=http://127.0.0.1/x.htm>big</a> day</p>\n";
    std::size_t first = o.out.find(linked);
    ASSERT_NE(first, std::string::npos) << o.out;
    EXPECT_NE(o.out.find(linked, first + linked.size()), std::string::npos) << o.out;
}

TEST_F(ProgramTest, AfterEnterWhatIsInsertedGoesIntoTheNewParagraphAndTheNextKeyAfterIt)
{
    ProgramOutput o = run("editor.html",
                          "set content \"<h2>Title</h2>\"\n"
                          "caret end\n"
                          "key enter\n"
                          "menu Insert specialCharacters nonBreakingSpace\n"
                          "type x\n"
                          "answer form frmSpecialChars\n"
                          "  pick lstSpecChar #0\n"
                          "  click OKbutton\n"
                          "menu Insert specialCharacters otherCharacters\n"
                          "type y\n"
                          "menu Insert specialCharacters lineBreak\n"
                          "type z\n"
                          "print body\n"
                          "select 0 5\n"
                          "answer form frmSpecialChars\n"
                          "  pick lstSpecChar #0\n"
                          "  click OKbutton\n"
                          "menu Insert specialCharacters otherCharacters\n"
                          "type w\n"
                          "print body\n");
    ASSERT_EQ(o.exitCode, 0) << o.err;
    EXPECT_NE(o.out.find("body:\n  | \n  | <h2>Title</h2>\n  | <p>&nbsp;x&#162;y<br>\n  |   z</p>\n"), std::string::npos)
        << o.out;
    EXPECT_NE(o.out.find("body:\n  | \n  | <p>&#162;w</p>\n"), std::string::npos)
        << "the character that replaced the heading's text stays, the next key after it\n"
        << o.out;
}

TEST_F(ProgramTest, APageWithoutAnObjectElementOrAMissingFileIsRefused)
{
    // The page can be read but has no editor in it, which separates this refusal from the missing
    // file below.
    writeFile(folder / "plain.html", "<html><body><p>No editor here.</p></body></html>");
    writeFile(folder / "session.txt", "wait loaded\n");
    ProgramOutput o = runScriven({folder / "plain.html", "--session", folder / "session.txt"}, folder);
    EXPECT_EQ(o.exitCode, 2);
    EXPECT_EQ(o.err, "scriven: the page has no OBJECT element\n");
    // Not even "Loaded" is printed, so the page is refused before the session starts.
    EXPECT_EQ(o.out, "");

    o = runScriven({folder / "missing.html"}, folder);
    EXPECT_EQ(o.exitCode, 2);
    // The slash binds tighter than the plus, so the path is formed first and then joined to the
    // text.
    EXPECT_EQ(o.err, "scriven: cannot read the page " + folder / "missing.html" + "\n");
}

TEST_F(ProgramTest, AnswersMeetTheContextMenuTheFileDialogTheMessageBoxAndAFormInTurn)
{
    std::string existing = folder / "existing.html";
    // The file must exist beforehand, or there would be no question about replacing it and the
    // "Yes" answer would be left over, which is an error.
    writeFile(existing, "<p>old</p>");
    // Each answer stands before the command that needs it. Copy leaves the selection as it was, so
    // the link made later still falls on the first four letters, "Some".
    ProgramOutput o = run("editor.html",
                          "type \"Some words here.\"\n"
                          "select 0 4\n"
                          "answer popup Copy\n"
                          "right-click\n"
                          "answer file " + existing + "\n"
                          "answer message-box Yes \"Save As\"\n"
                          "menu File saveLocalAs\n"
                          "answer form frmLink\n"
                          "  type cmbLinksEditable 127.0.0.1/page.html\n"
                          "  click OKbutton\n"
                          "menu Insert link\n"
                          "print body\n");
    ASSERT_EQ(o.exitCode, 0) << o.err;
    EXPECT_EQ(o.out, "Loaded\n"
                     "popup menu: Cut|Copy|Paste|Paste Unformatted|-|Copy HTML|Paste HTML|-|Change Link...|Remove "
                     "Link|-|Properties...\n"
                     "popup menu: Open Local...|Save Local|Save Local As...\n"
                     "file dialog \"Save Local File\" opened\n"
                     "message box \"Save As\": " + existing + " already exists. / Do you want to replace it?\n"
                     "popup menu: Table|Horizontal Rule|-|Link|-|Special Characters\n"
                     "form \"frmLink\" opened\n"
                     "body:\n"
                     "  | <a href=http://127.0.0.1/page.html>Some</a><p> words here.</p>\n");
    // The save came before the link was made, so the file holds the plain paragraph and nothing of
    // its old text.
    EXPECT_EQ(fileText(existing), "<p>Some words here.</p>") << "saved over the file the answer chose";
}
