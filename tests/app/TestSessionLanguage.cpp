#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProgramProcess.h"
#include "support/http/LoopbackHttpServer.h"

using namespace scriven::testing;
using scriven::loopback::HttpReply;
using scriven::loopback::LoopbackHttpServer;

namespace {

// Sessions on a page of the test's own, written with these PARAMs.
struct SessionTest : ::testing::Test {
    ProgramOutput run(const std::string& params, const std::string& script, std::vector<std::string> more = {})
    {
        writeFile(folder / "page.html", "<object width=600 height=400><param name=domain value=127.0.0.1>" + params +
                                            "</object>");
        writeFile(folder / "session.txt", script);
        std::vector<std::string> arguments = {folder / "page.html", "--session", folder / "session.txt", "--home",
                                              folder / "home"};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return runScriven(arguments, folder);
    }
    std::string noServer = "<param name=port value=9>";
    TempFolder folder;
};

} // namespace

TEST_F(SessionTest, APanelsBoxesAreEmptiedAndItsColourFieldsButtonsOpenTheColourDialog)
{
    ProgramOutput o = run(noServer, "set content \"<table><tr><td width=50 bgcolor=red bordercolor=blue>a</td></tr>"
                                    "</table>\"\n"
                                    "answer popup \"Cell Properties...\"\n"
                                    "right-click TD\n"
                                    "answer colour #112233\n"
                                    "panel\n"
                                    "  type txtWidth \"\"\n"
                                    "  click ctlBgColor\n"
                                    "  type ctlBorderColor \"\"\n"
                                    "print panel\n"
                                    "print body\n");
    ASSERT_EQ(o.exitCode, 0) << o.err;
    EXPECT_NE(o.out.find("\ncolour dialog \"Color\" opened\npanel:\n"
                         "  | \"Cell Properties\" (ctlCellProperties1)\n"
                         "  |   txtWidth \"\"\n"
                         "  |   cmbHAlign \"Not Set\"\n"
                         "  |   ctlBorderColor \"\"\n"
                         "  |   cbNowrap off\n"
                         "  |   txtHeight \"\"\n"
                         "  |   cmbVAlign \"Not Set\"\n"
                         "  |   ctlBgColor \"#112233\"\n"),
              std::string::npos)
        << o.out;
    EXPECT_NE(o.out.find("\n  |       <td bgcolor=#112233>a</td>\n"), std::string::npos)
        << "the emptied width and border colour are gone from the cell, the chosen colour is written\n"
        << o.out;
}

TEST_F(SessionTest, TextSelectedInTheSourceViewIsCutCopiedAndPastedOver)
{
    // The source is "\r\n<p>one two three</p>": "one" starts at 5.
    ProgramOutput o = run(noServer, "set content \"<p>one two three</p>\"\n"
                                    "view html\n"
                                    "select 5 8\n"
                                    "toolbar copy\n"
                                    "select 18 13\n"
                                    "menu Edit paste\n"
                                    "select 9 13\n"
                                    "menu Edit cut\n"
                                    "print body\n"
                                    "select 0 0\n"
                                    "toolbar paste\n"
                                    "print body\n");
    ASSERT_EQ(o.exitCode, 0) << o.err;
    EXPECT_NE(o.out.find("body:\n  | \n  | <p>one one</p>\nbody:\n  | two \n  | <p>one one</p>\n"), std::string::npos)
        << o.out;
}

TEST_F(SessionTest, WithRecordingTheAddressesTheEditorWouldOpenArePrinted)
{
    ProgramOutput o = run(noServer + "<param name=HelpContentsURL value=\"http://127.0.0.1/help.html\">",
                          "menu Help contents\n"
                          "answer form frmAbout\n"
                          "  click Label6\n"
                          "  click cmdOK\n"
                          "menu Help aboutScriven\n",
                          {"--record-addresses"});
    ASSERT_EQ(o.exitCode, 0) << o.err;
    EXPECT_EQ(o.out, "Loaded\n"
                     "popup menu: Contents...|About Scriven\n"
                     "address recorded: http://127.0.0.1/help.html\n"
                     "popup menu: Contents...|About Scriven\n"
                     "form \"frmAbout\" opened\n"
                     "address recorded: https://scriven2.example/\n");
}

TEST_F(SessionTest, AMenuCaptionReadExactlyWinsOverOneReadIgnoringCase)
{
    std::filesystem::create_directories(folder / "site");
    LoopbackHttpServer server(folder / "site");
    server.replyFor("/styles.css", HttpReply::ok(".Alpha { }\r\n.alpha { }\r\n.beta { }", "text/css"));
    ProgramOutput o = run("<param name=port value=" + std::to_string(server.port()) +
                              "><param name=PathToStyleSheet value=/styles.css>",
                          "wait replies\n"
                          "set content \"<p>word</p>\"\n"
                          "click P\n"
                          "menu Style cssClasses .alpha\n"
                          "print body\n"
                          "menu Style cssClasses .Alpha\n"
                          "print body\n"
                          "menu style CSSCLASSES .BETA\n"
                          "print body\n");
    ASSERT_EQ(o.exitCode, 0) << o.err;
    EXPECT_NE(o.out.find("body:\n  | \n  | <p class=alpha>word</p>\n"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("body:\n  | \n  | <p class=Alpha>word</p>\n"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("body:\n  | \n  | <p class=beta>word</p>\n"), std::string::npos)
        << "without an exact match, case is ignored\n"
        << o.out;
}
