#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dialogs/frmSpellCheck.h"
#include "platform/editing/DHTMLSafe.h"
#include "platform/runtime/Text.h"
#include "platform/spell/SpellDictionary.h"
#include "platform/spell/UserLexicon.h"
#include "platform/system/HostFolders.h"
#include "platform/ui/Form.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ScriptedUserDriver.h"
#include "properties/EditorState.h"
#include "support/TempFolder.h"

namespace scriven {
namespace {

using Step = ScriptedUserDriver::Step;

// The dialog gets its window and its surface from the thread's EditorState and not as arguments,
// so the constructor must fill that state before a test calls checkSpelling().
struct FrmSpellCheckTest : testing::Test {
    FrmSpellCheckTest()
    {
        // The user lexicon is written under the config folder, so a word added in one test stays
        // in that test's own temporary folder and cannot make another test's misspelling
        // acceptable.
        ui.state<HostFolders>() = HostFolders(home / "state", home / "config", home / "tmp");
        ui.setLog([this](std::string_view line) { logged.emplace_back(line); });
        EditorState& editor = ui.state<EditorState>();
        editor.editorInstance = &editorWindow;
        editor.dhtmlControl = &surface;
        editorWindow.show();
    }

    void document(std::string_view html)
    {
        // The event loop runs once after the load, so that work the load has queued is done before
        // the check starts walking the document.
        surface.setDocumentHTML(html);
        ui.loop().doEvents();
    }
    std::string body() { return surface.dom().body()->innerHTML(); }
    frmSpellCheck& dialog() { return Form::defaultInstance<frmSpellCheck>(ui); }
    frmSpellCheckControls& c() { return dialog().controls(); }

    // Waits until the walk stops at `word`, selected in the document, with its suggestions listed.
    Step& stopsAt(Step& step, std::string word)
    {
        // Three signs together mean a stop: the form is loaded, the timer that drives the walk is
        // off, and Ignore is enabled, which it is not while the walk runs. loaded() comes first so
        // that the controls of an unloaded form are not read.
        return step
            .waitUntil("a problem",
                       [this] { return dialog().loaded() && !c().Timer1.enabled() && c().ignoreBtn.enabled(); })
            .then("the problem " + word, [this, word](ModalThing&) {
                EXPECT_EQ(c().txtProblemText.text(), word);
                // The selected range may take in blanks beside the word; they are trimmed, since
                // only the word itself has to match.
                EXPECT_EQ(std::string(trim(surface.dom().selection().createRange()->text())), word);
                EXPECT_FALSE(c().ProgressBar1.visible());
                EXPECT_EQ(c().ProgressBar1.value(), 0);
                EXPECT_EQ(c().txtChangeToText.text(), "");
                stops.push_back(word);
            });
    }

    // The order of these members matters: the window, the surface and the user are built on ui, so
    // ui must be constructed before them and is destroyed after them.
    TempFolder home;
    UiThread ui{ClockKind::Virtual};
    Form editorWindow{ui, "ctlScriven2"};
    DHTMLSafe surface{editorWindow};
    ScriptedUserDriver user{ui};
    std::vector<std::string> logged;
    std::vector<std::string> stops;
};

TEST_F(FrmSpellCheckTest, ADocumentWithoutErrorsOnlyShowsTheProgressAndClosesByItself)
{
    document("<p>The cat sat on the mat, and the dog slept.</p><p>Then it rained.</p>");
    // The surface rewrites markup when it loads it, for example <p> to <P>, so the comparison uses
    // the body as read back and not the HTML passed in.
    std::string before = body();
    // A value of 2 or more shows that the walk is under way, so the button states below are those
    // of a running check and not of a form that has just opened.
    user.form("frmSpellCheck")
        .waitUntil("stepping", [this] { return c().ProgressBar1.visible() && c().ProgressBar1.value() >= 2; })
        .then("only Cancel", [this](ModalThing&) {
            EXPECT_EQ(dialog().caption(), "Spell Check");
            EXPECT_EQ(dialog().owner(), &editorWindow);
            EXPECT_TRUE(c().CancelBtn.enabled());
            for (Control* control : std::initializer_list<Control*>{&c().ignoreBtn, &c().ignoreAllBtn, &c().btnChangeBtn,
                                                                    &c().addBtn, &c().txtChangeToText,
                                                                    &c().lstSuggestionsList})
                EXPECT_FALSE(control->enabled()) << control->name();
        });
    dialog().checkSpelling();
    user.finish();
    // No step clicks anything, so the dialog can only have closed by reaching the end of the
    // document.
    EXPECT_FALSE(dialog().loaded());
    EXPECT_EQ(body(), before);
}

TEST_F(FrmSpellCheckTest, IgnoreStopsAgainAtTheSameWordAndIgnoreAllDoesNot)
{
    document("<p>zorp one zorp two zorp three zorp</p>");
    auto& step = user.form("frmSpellCheck");
    // Ignore covers one occurrence: the second zorp stops again. Ignore All, given there, covers
    // the third and fourth, so four occurrences make two stops.
    stopsAt(step, "zorp").click("ignoreBtn");
    stopsAt(step, "zorp").click("ignoreAllBtn");
    dialog().checkSpelling();
    user.finish();
    EXPECT_EQ(stops.size(), 2u);
    EXPECT_EQ(body(), "<P>zorp one zorp two zorp three zorp</P>");
}

TEST_F(FrmSpellCheckTest, ChangeReplacesTheWordAndTheNextStepChecksTheReplacement)
{
    // After a change the walk goes on from the start of the replacement, not behind it. "no doubt"
    // is accepted and the next stop is trew, while "noo doubt" stops at its own first word. An
    // empty replacement deletes the word but leaves the blanks on both sides, hence the two blanks
    // in "a  cat".
    struct Case {
        const char* html;
        const char* word;
        const char* replacement; // typed, or picked from the suggestions when it is among them
        const char* nextStop;    // "" when the rest is accepted
        const char* after;
    } cases[] = {
        {"<p>I like thier dog.</p>", "thier", "their", "", "<P>I like their dog.</P>"},
        {"<p>It is nodoubt trew.</p>", "nodoubt", "no doubt", "trew", "<P>It is no doubt trew.</P>"},
        {"<p>It is nodoubt true.</p>", "nodoubt", "noo doubt", "noo", "<P>It is noo doubt true.</P>"},
        {"<p>It is nodoubt true.</p>", "nodoubt", "no dubt", "dubt", "<P>It is no dubt true.</P>"},
        {"<p>a tehh cat</p>", "tehh", "", "", "<P>a  cat</P>"},
        {"<p>a tehh cta</p>", "tehh", "", "cta", "<P>a  cta</P>"},
        {"<p>a tehh cat</p>", "tehh", "<b>the</b>", "", "<P>a <B>the</B> cat</P>"}, // markup stays markup
    };
    for (const Case& k : cases) {
        document(k.html);
        stops.clear();
        auto& step = user.form("frmSpellCheck");
        // The steps hold k by reference. That works because they run inside checkSpelling() below,
        // within the same pass of the loop.
        stopsAt(step, k.word).then("the replacement", [this, &k](ModalThing&) {
            ListBox& list = c().lstSuggestionsList;
            for (int i = 0; i < list.listCount(); ++i) {
                if (list.list(i) == k.replacement) {
                    list.pick(i);
                    return;
                }
            }
            // Everything is selected first so that typing replaces the box's content. For an empty
            // replacement nothing is typed and the box stays empty.
            c().txtChangeToText.selectAll();
            c().txtChangeToText.type(k.replacement);
        });
        // Picking from the list and typing must both end with the replacement in the box, because
        // that is where btnChangeBtn finds it.
        step.then("the box", [this, &k](ModalThing&) { EXPECT_EQ(c().txtChangeToText.text(), k.replacement); })
            .click("btnChangeBtn");
        // With a further stop the dialog would wait for an answer, so Cancel has to end it;
        // without one it closes by itself.
        if (*k.nextStop)
            stopsAt(step, k.nextStop).click("CancelBtn");
        dialog().checkSpelling();
        EXPECT_EQ(body(), k.after) << k.replacement;
        EXPECT_EQ(stops.size(), *k.nextStop ? 2u : 1u) << k.replacement;
    }
    user.finish();
}

TEST_F(FrmSpellCheckTest, TheSuggestionsAreTheCheckersInOrder)
{
    document("<p>I like thier dog.</p>");
    // A second checker, asked directly, supplies the expected list, so the test does not depend on
    // the words in the dictionary.
    WSpell spell(ui);
    spell.setCurrentWord("thier");
    spell.suggest();
    std::vector<std::string> expected;
    for (std::int16_t i = 0; i < spell.suggestionCount(); ++i)
        expected.push_back(spell.suggestion(i));
    // Without this guard two empty lists would compare equal and the test would prove nothing.
    ASSERT_FALSE(expected.empty());
    auto& step = user.form("frmSpellCheck");
    stopsAt(step, "thier").then("listed", [&](ModalThing&) {
        std::vector<std::string> listed;
        for (int i = 0; i < c().lstSuggestionsList.listCount(); ++i)
            listed.push_back(c().lstSuggestionsList.list(i));
        EXPECT_EQ(listed, expected);
    });
    step.click("CancelBtn");
    dialog().checkSpelling();
    user.finish();
}

TEST_F(FrmSpellCheckTest, AddWritesTheWordToTheFirstUserLexiconAndGoesOn)
{
    document("<p>zorpish words and frobbly ones</p>");
    auto& step = user.form("frmSpellCheck");
    stopsAt(step, "zorpish").click("addBtn");
    stopsAt(step, "frobbly").click("ignoreBtn");
    dialog().checkSpelling();
    user.finish();
    // Only the added word reaches the file; frobbly, which was merely ignored, must not be there.
    EXPECT_EQ(readUserLexicon(home / "config/userdic.tlx"), std::vector<std::string>{"zorpish"});

    // The next check accepts it.
    document("<p>zorpish</p>");
    // This script has no steps: the dialog must appear and close unaided. A stop at zorpish would
    // leave it waiting for an answer.
    user.form("frmSpellCheck");
    dialog().checkSpelling();
    user.finish();
    EXPECT_EQ(stops.size(), 2u);
}

TEST_F(FrmSpellCheckTest, CancelEndsTheCheckAtOnce)
{
    // Six hundred correct words stand before the misspelling, so a Cancel at progress 3 comes long
    // before the walk could reach zorp.
    std::string words;
    for (int i = 0; i < 200; ++i)
        words += "the cat sat ";
    document("<p>" + words + "zorp</p>");
    user.form("frmSpellCheck")
        .waitUntil("a few words", [this] { return c().ProgressBar1.value() >= 3; })
        .click("CancelBtn");
    dialog().checkSpelling();
    user.finish();
    EXPECT_FALSE(dialog().loaded());
    EXPECT_TRUE(stops.empty());
}

TEST_F(FrmSpellCheckTest, AnErrorOfTheCheckerEndsTheCheckAndTheCallerGoesOn)
{
    document("<p>zorpish words</p>");
    // The user lexicons cannot be written: their folder is a file.
    ui.state<HostFolders>() = HostFolders(home / "state", home / "blocked/config", home / "tmp");
    { std::ofstream(home / "blocked") << "a file"; }
    auto& step = user.form("frmSpellCheck");
    stopsAt(step, "zorpish").click("addBtn");
    // The failure while adding is logged and closes the dialog, but it does not come out of
    // checkSpelling(); an exception here would fail the test.
    dialog().checkSpelling();
    EXPECT_FALSE(dialog().loaded());
    // One error makes three log lines: the procedure first, then the number. The size is asserted
    // before the lines are indexed.
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_EQ(logged[0], "Error in addBtn_Click");

    logged.clear();
    // No script is queued for this second check, since no form will appear to run it.
    ui.state<SpellDictionary>().path = home / "missing";
    dialog().checkSpelling(); // the component cannot be made: the dialog never shows
    user.finish();
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_EQ(logged[0], "Error in Form_Load");
    EXPECT_EQ(logged[1], " 429");
}

TEST_F(FrmSpellCheckTest, AnUnreadableUserLexiconIsLoggedAndShownOnceAndTheCheckGoesOn)
{
    document("<p>zorpish words and frobbly ones</p>");
    std::filesystem::create_directories(home / "config/userdic.tlx");
    appendToUserLexicon(home / "config/correct.tlx", "frobbly");
    std::string prompt;
    user.expect(modal::MessageBox, "Scriven2")
        .then("read", [&](ModalThing& t) { prompt = dynamic_cast<MessageBox&>(t).prompt(); })
        .press(vbOK);
    stopsAt(user.form("frmSpellCheck"), "zorpish").click("ignoreBtn");
    dialog().checkSpelling();
    user.finish();
    const std::string lexicon = home / "config/userdic.tlx";
    EXPECT_EQ(prompt, "The user dictionary " + lexicon + " cannot be read. The check goes on without its words.");
    EXPECT_EQ(stops, std::vector<std::string>{"zorpish"}) << "the other user lexicon is read";
    EXPECT_EQ(logged, (std::vector<std::string>{"Error in Form_Load", " 75", "Path/File access error: " + lexicon}));
}

TEST_F(FrmSpellCheckTest, WithoutAnEditingSurfaceTheCheckCannotStart)
{
    // Unlike an error of the checker, a missing surface is not logged and swallowed: the error
    // reaches the caller.
    ui.state<EditorState>().dhtmlControl = nullptr;
    try {
        dialog().checkSpelling();
        ADD_FAILURE() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::ObjectNotSet);
    }
    user.finish();
}

} // namespace
} // namespace scriven
