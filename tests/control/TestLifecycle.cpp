/*
 * Follows the control from its parameters through showing, hiding, showing again and destruction,
 * with the log as the record of what ran and in which order. Showing first checks the
 * configuration: without a domain or port it opens a modal error page and builds nothing,
 * otherwise it builds the interface and makes its requests. Both paths end by raising Loaded. The
 * state, the properties and the log are shared between editors, so constructing another
 * HostedEditor affects those already there. Parameters have to be read before the site is shown.
 */
#include <string>

#include "EditorFixture.h"
#include "control/diagnostics/ConfigurationCheck.h"
#include "control/diagnostics/frmMessageWindow.h"

namespace scriven {
namespace {

using Params = std::vector<std::pair<std::string, std::string>>;

// Holds the two values the check insists on, domain and port; leaving out either one leads to the
// error page. DebugMode is 1 because the tests compare the log.
const Params complete = {{"domain", "127.0.0.1"}, {"port", "80"}, {"DebugMode", "1"}};

// What a start-up that gets through the check logs before its requests: the interface it builds.
const std::string shown = "_Show\r\nset font arrays\r\nmcMenuBar1.Visible = mcMenuBar1.isVisible\r\nTrue\r\nTrue\r\n";

// The two flags go to configurationErrorPage, which builds the text the window is expected to show
// for that combination.
struct MissingCase {
    const char* what;
    Params params;
    bool domainMissing, portMissing;
};

TEST_F(EditorTest, AnIncompleteConfigurationShowsTheErrorPageThenLoadedAndBuildsNothing)
{
    const MissingCase cases[] = {
        {"port missing", {{"domain", "127.0.0.1"}}, false, true},
        {"domain missing", {{"port", "80"}}, true, false},
        {"both missing", {}, true, true},
    };
    for (const MissingCase& k : cases) {
        SCOPED_TRACE(k.what);
        // The log is compared as a whole, so a case must not start with the lines of the one
        // before it.
        std::filesystem::remove_all(temp / "state");
        HostedEditor editor(ui);
        Params params = k.params;
        params.push_back({"DebugMode", "1"});
        // The content and style sheet paths are set so that a request made despite the failed
        // check would have something to ask for.
        params.push_back({"pathToContent", "/content.htm"});
        params.push_back({"PathToStyleSheet", "/style.css"});
        editor.readParams(params);
        state().currentFrame = &panel;

        std::string page;
        // Starts at -1 so that a step that never ran cannot pass for a count of 0.
        int loadedWhileOpen = -1;
        // The steps are queued before the showing because site.show does not return until the
        // modal window is closed.
        user.form("frmMessageWindow")
            .then("read the page", [&](ModalThing& t) {
                page = dynamic_cast<frmMessageWindow&>(t).controls().Text1.text();
                loadedWhileOpen = editor.loadedCount();
            })
            .click("cmdOK");
        editor.site.show();
        user.finish();

        EXPECT_EQ(page, messageStyleBlock + configurationErrorPage(k.domainMissing, k.portMissing));
        EXPECT_EQ(loadedWhileOpen, 0);
        // Loaded is raised after the window closes even though the check failed, so a page cannot
        // take the event as proof that the editor is usable; configOK and editorShown stay false.
        EXPECT_EQ(editor.loadedCount(), 1);
        EXPECT_FALSE(state().configOK);
        EXPECT_FALSE(state().editorShown);
        EXPECT_EQ(state().frameSourceIndex, -1);
        EXPECT_TRUE(referencesReleased());
        // That is -450000, far outside the window: no layout has brought the surface into the tab
        // strip.
        EXPECT_EQ(editor.control.DHTMLSafe1.left(), -50 * 9000);
        EXPECT_FALSE(editor.control.tmrKeepAlive.enabled());
        // The progress timer runs even without a start-up, since the busy indicator has to move
        // while the error window is open. Only the keep-alive timer waits for a valid
        // configuration.
        EXPECT_TRUE(editor.control.tmrProgressBar.enabled());
        EXPECT_EQ(editor.control.mcMenuBar1.menuButtonCount(), 0);
        // The log was closed by the failed check: the paint that follows the showing is not written.
        EXPECT_EQ(logged(), "_Show\r\n");
    }
}

TEST_F(EditorTest, WhileTheErrorWindowIsOpenTheControlPaintsResizesAndShowsItsBusyIndicator)
{
    HostedEditor editor(ui);
    editor.readParams({{"domain", "127.0.0.1"}, {"DebugMode", "1"}});
    // The bar moves only while a request is marked as running, so the mark is set by hand here.
    state().httpBusy = true;
    double barValue = 0;
    user.form("frmMessageWindow")
        .then("resize and repaint the page", [&](ModalThing&) {
            editor.site.setWidth(10000);
            editor.site.paint();
        })
        .waitUntil("three ticks", [&] { return editor.control.ProgressBar1.value() >= 3; })
        .then("look", [&](ModalThing&) { barValue = editor.control.ProgressBar1.value(); })
        .click("cmdOK");
    editor.site.show();
    user.finish();
    // The bar advances by one a tick, from 0 to 3, and is read before a fourth tick comes.
    EXPECT_EQ(barValue, 3);
    EXPECT_EQ(editor.control.window().width(), 10000);
    EXPECT_FALSE(state().editorShown);
    // The resize and the paint come from inside the open window, when the log still accepts lines.
    EXPECT_EQ(logged(), "_Show\r\n_Resize\r\n_Paint\r\n");
}

TEST_F(EditorTest, ACompleteConfigurationStartsUpAndRaisesLoaded)
{
    HostedEditor editor(ui);
    editor.readParams(complete);
    // Leftover values: the start-up has to put viewMode back to 0 and frameSourceIndex to -1, but
    // must not touch httpBusy.
    state().viewMode = 1;
    state().frameSourceIndex = 7;
    state().httpBusy = true;
    editor.site.show();
    user.finish();

    EXPECT_EQ(editor.loadedCount(), 1);
    EXPECT_TRUE(state().configOK);
    EXPECT_TRUE(state().editorShown);
    EXPECT_EQ(state().viewMode, 0);
    EXPECT_EQ(state().frameSourceIndex, -1);
    EXPECT_TRUE(state().httpBusy); // left as the last request event set it
    // The shared state points straight into the control's own members, so these pointers must be
    // cleared before the control goes away.
    EXPECT_EQ(state().editorInstance, &editor.control.window());
    EXPECT_EQ(state().dhtmlControl, &editor.control.DHTMLSafe1);
    EXPECT_EQ(state().sourceView, &editor.control.rtHTML);
    EXPECT_TRUE(editor.control.tmrKeepAlive.enabled());
    EXPECT_EQ(editor.control.tmrKeepAlive.interval(), 1000);
    EXPECT_EQ(editor.control.mcMenuBar1.menuButtonCount(), 7);
    EXPECT_EQ(editor.control.tmrProgressBar.interval(), 50);
    // The caret is at the start of the document.
    EXPECT_TRUE(editor.control.DHTMLSafe1.selectedRange().collapsed());
    // No style sheet lines appear because these parameters name none, and the paint comes only
    // after the start-up.
    EXPECT_EQ(logged(), shown + "_Paint\r\n");
}

// The disable value is text, as a page passes it; any value here other than "0" switches the style
// sheet off, including -1.
struct StyleSheetCase {
    const char* what;
    const char* path;
    const char* disable;
    bool loads;
};

TEST_F(EditorTest, TheStyleSheetIsRequestedOnlyWhenSetAndNotSwitchedOff)
{
    const StyleSheetCase cases[] = {
        {"set", "/style.css", "0", true},
        {"switched off by a script's true", "/style.css", "-1", false},
        {"switched off", "/style.css", "1", false},
        {"not set", "", "0", false},
    };
    for (const StyleSheetCase& k : cases) {
        SCOPED_TRACE(k.what);
        std::filesystem::remove_all(temp / "state");
        HostedEditor editor(ui);
        Params params = complete;
        params.push_back({"PathToStyleSheet", k.path});
        params.push_back({"DisableCssStyles", k.disable});
        editor.readParams(params);
        editor.site.show();
        // Hiding closes the log and stops the timers before the next case removes the folder and
        // creates its own editor.
        editor.site.hide();
        std::string expected = shown;
        // These lines fall between the interface and the first paint, so the style sheet is dealt
        // with during the showing.
        if (k.loads)
            expected += "load Stylesheet\r\nload Stylesheet complete\r\n";
        EXPECT_EQ(logged(), expected + "_Paint\r\nhide\r\n");
        EXPECT_EQ(editor.loadedCount(), 1);
    }
    user.finish();
}

TEST_F(EditorTest, PaintAndResizeOnlyLogBeforeTheStartUp)
{
    HostedEditor editor(ui);
    editor.readParams(complete);
    // The window takes the new width and the event is logged before any showing, yet editorShown
    // stays false: resizing alone starts nothing.
    editor.site.setWidth(12000);
    EXPECT_EQ(editor.control.window().width(), 12000);
    EXPECT_FALSE(state().editorShown);
    editor.site.show();
    editor.site.setHeight(7000);
    EXPECT_EQ(logged(), "_Resize\r\n" + shown + "_Paint\r\n_Resize\r\n");
}

TEST_F(EditorTest, HidingStopsTheTimersReleasesTheReferencesAndClosesTheLog)
{
    HostedEditor editor(ui);
    editor.readParams(complete);
    editor.site.show();
    state().currentFrame = &panel;
    editor.site.hide();
    EXPECT_FALSE(state().editorShown);
    EXPECT_FALSE(editor.control.tmrKeepAlive.enabled());
    EXPECT_FALSE(editor.control.tmrProgressBar.enabled());
    EXPECT_TRUE(referencesReleased());
    // The log is closed by now, so no _Resize line may follow "hide".
    editor.site.setWidth(1000);
    EXPECT_EQ(logged(), shown + "_Paint\r\nhide\r\n");
}

TEST_F(EditorTest, ShowingAgainRunsTheStartUpAgainWithoutReloadingAndTheBusyIndicatorMovesAgain)
{
    HostedEditor editor(ui);
    Params params = complete;
    params.push_back({"PathToStyleSheet", "/style.css"});
    editor.readParams(params);
    editor.site.show();
    editor.site.hide();
    EXPECT_FALSE(editor.control.tmrProgressBar.enabled());

    // A control created meanwhile lets the log open again; it also resets the shared properties, which the
    // page then sets once more.
    HostedEditor other(ui);
    // The first editor starts up again from these shared properties; it does not read its own
    // parameters a second time.
    other.readParams(params);
    // Drops the first run's lines, so the comparison below sees the second start-up alone.
    std::filesystem::remove_all(temp / "state");

    editor.site.show();
    // One Loaded event for each showing, even though nothing is requested again.
    EXPECT_EQ(editor.loadedCount(), 2);
    EXPECT_TRUE(state().editorShown);
    EXPECT_EQ(state().dhtmlControl, &editor.control.DHTMLSafe1);
    EXPECT_TRUE(editor.control.tmrKeepAlive.enabled());
    EXPECT_TRUE(editor.control.tmrProgressBar.enabled());
    // The menus are not added again, nor is the style sheet (or the content) requested again.
    EXPECT_EQ(editor.control.mcMenuBar1.menuButtonCount(), 7);
    EXPECT_EQ(logged(), shown + "_Paint\r\n");

    state().httpBusy = true;
    // Three ticks of 50 ms take the bar from 0 to 3, which shows that the timer stopped by the
    // hiding runs again.
    wait(50 * 3);
    EXPECT_EQ(editor.control.ProgressBar1.value(), 3);
    user.finish();
}

// Menus and style sheet are skipped only after a start-up that completed. A failed check leaves
// them undone, so the next showing, with the port now in the shared properties, adds and requests
// them for the first time.
TEST_F(EditorTest, AStartUpAfterAFailedCheckRunsInFull)
{
    HostedEditor editor(ui);
    Params params = {{"domain", "127.0.0.1"}, {"DebugMode", "1"}, {"PathToStyleSheet", "/style.css"}};
    editor.readParams(params);
    user.form("frmMessageWindow").click("cmdOK");
    editor.site.show();
    editor.site.hide();

    HostedEditor other(ui);
    params.push_back({"port", "80"});
    other.readParams(params);
    std::filesystem::remove_all(temp / "state");
    editor.site.show();
    EXPECT_TRUE(state().editorShown);
    EXPECT_EQ(editor.control.mcMenuBar1.menuButtonCount(), 7);
    EXPECT_EQ(logged(), shown + "load Stylesheet\r\nload Stylesheet complete\r\n_Paint\r\n");
    user.finish();
}

TEST_F(EditorTest, TwoEditorsOnOneThreadShareTheirStateAndTheLastShownHoldsTheReferences)
{
    HostedEditor first(ui);
    first.readParams(complete);
    first.site.show();
    EXPECT_TRUE(state().editorShown);

    // Creating the second resets the properties and the shown flag the first one uses.
    HostedEditor second(ui);
    EXPECT_FALSE(state().editorShown);
    EXPECT_EQ(store().text(Property::domain), "");
    EXPECT_EQ(store().number(Property::DebugMode), 0);

    second.readParams(complete);
    second.site.show();
    // The second showing simply takes over the shared pointers; the first editor is still visible
    // but no longer referenced.
    EXPECT_EQ(state().editorInstance, &second.control.window());
    EXPECT_EQ(state().dhtmlControl, &second.control.DHTMLSafe1);

    // Hiding either one releases the shared references and closes the shared log for both.
    first.site.hide();
    EXPECT_TRUE(referencesReleased());
    EXPECT_FALSE(state().editorShown);
    // Must leave no line in the log, although this editor itself was never hidden.
    second.site.setWidth(5000);
    EXPECT_EQ(second.loadedCount(), 1);
    // Both wrote to one file until the first was hidden.
    EXPECT_EQ(logged(), shown + "_Paint\r\n" + shown + "_Paint\r\nhide\r\n");
    user.finish();
}

TEST_F(EditorTest, AnEditorDestroyedWhileShownLeavesNoReferenceBehind)
{
    {
        HostedEditor editor(ui);
        editor.readParams(complete);
        editor.site.show();
        // Makes sure a reference was really held, since the check after the scope would otherwise
        // prove nothing. The editor is destroyed without being hidden, and the shared state
        // outlives it.
        ASSERT_NE(state().dhtmlControl, nullptr);
    }
    EXPECT_TRUE(referencesReleased());
}

TEST_F(EditorTest, TheLoadedEventReachesThePageThroughTheDispatch)
{
    HostedEditor editor(ui);
    editor.readParams(complete);
    editor.site.show();
    // Stops the test here on a wrong count, because the next lines index the first event.
    ASSERT_EQ(editor.site.raisedEvents().size(), 1u);
    EXPECT_EQ(editor.site.raisedEvents()[0].name, "Loaded");
    EXPECT_TRUE(editor.site.raisedEvents()[0].arguments.empty());
    // The properties are reachable by name as well.
    editor.control.dispatch().put("HttpTimeout", Variant("45"));
    // Names are matched without regard to case, and the text "45" reads back as a number.
    EXPECT_EQ(editor.control.dispatch().get("httptimeout").toInt32(), 45);
}

} // namespace
} // namespace scriven
