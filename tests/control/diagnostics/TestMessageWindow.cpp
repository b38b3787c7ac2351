/*
 * Drives the real message form with a scripted user and checks its layout, its content and its
 * behaviour when messages overlap. Showing a message blocks until the window closes, so each test
 * queues the user's steps first, and those steps copy what they see into locals or a Seen record
 * for checking afterwards. The form is the thread's default instance, shared by all showings
 * within a test, which is why leftovers from an earlier message matter. Other tests cover tabs,
 * owner, logging and waiting reports.
 */
#include <gtest/gtest.h>

#include <string>

#include "control/diagnostics/DebugLog.h"
#include "control/diagnostics/HttpOutcomeReport.h"
#include "control/diagnostics/LogFiles.h"
#include "control/diagnostics/ReplyFormatErrorPage.h"
#include "control/diagnostics/frmMessageWindow.h"
#include "platform/dom/Document.h"
#include "platform/ui/ScriptedUserDriver.h"
#include "properties/EditorState.h"
#include "support/TempFolder.h"

namespace scriven {
namespace {

// Position and size in the form's own units; the defaulted equality lets a whole control be
// compared at once.
struct Rect {
    int left, top, width, height;
    bool operator==(const Rect&) const = default;
};

Rect rectOf(const Control& c) { return {c.left(), c.top(), c.width(), c.height()}; }

// Lets a failed comparison print the numbers of both rectangles.
std::ostream& operator<<(std::ostream& out, const Rect& r)
{
    return out << "(" << r.left << ", " << r.top << ", " << r.width << " x " << r.height << ")";
}

// What the window looked like while it was open.
struct Seen {
    std::string caption;
    Rect form{}, browser{}, tabs{}, text{}, label{}, ok{};
    bool browserVisible = false, tabsVisible = false, textVisible = false, labelVisible = false;
    std::string labelCaption, text1, rendered;
    const Control* owner = nullptr;
    std::vector<std::string> history;
};

class MessageWindowTest : public testing::Test {
protected:
    MessageWindowTest() { ui.state<HostFolders>() = HostFolders(temp / "state", temp / "config", temp / "tmp"); }

    // Must run while the form is open, from a scripted step. The dynamic_cast to a reference
    // throws if another kind of window is on top, instead of reading the wrong form.
    static Seen look(ModalThing& thing)
    {
        auto& form = dynamic_cast<frmMessageWindow&>(thing);
        MessageWindowControls& c = form.controls();
        Seen s;
        s.caption = form.caption();
        s.form = rectOf(form);
        s.browser = rectOf(c.WebBrowser1);
        s.tabs = rectOf(c.TabStrip1);
        s.text = rectOf(c.Text1);
        s.label = rectOf(c.Label1);
        s.ok = rectOf(c.cmdOK);
        s.browserVisible = c.WebBrowser1.visible();
        s.tabsVisible = c.TabStrip1.visible();
        s.textVisible = c.Text1.visible();
        s.labelVisible = c.Label1.visible();
        s.labelCaption = c.Label1.caption();
        s.text1 = c.Text1.text();
        auto document = c.WebBrowser1.document<Document>();
        // The message is expected in the last child of the document, which must be an element for
        // the cast to hold; its markup includes the style block.
        auto* appended = document->child(document->childCount() - 1);
        s.rendered = static_cast<Element*>(appended)->innerHTML();
        s.owner = form.owner();
        s.history = c.WebBrowser1.history();
        return s;
    }

    // Shows the message and closes the window with OK; what was seen while it was open.
    Seen showAndClose(const std::string& message, const std::string& caption, const std::string& label,
                      std::int16_t width, std::int16_t height, bool source)
    {
        Seen seen;
        // The capture by reference is sound because showMessage returns after the steps have run,
        // while seen is still in scope.
        user.form("frmMessageWindow").then("look", [&](ModalThing& t) { seen = look(t); }).click("cmdOK");
        window.showMessage(message, caption, label, width, height, source);
        EXPECT_FALSE(window.isShowing());
        // Closing must also unload the form, so that the next showing can start from the design
        // state.
        EXPECT_FALSE(window.loaded());
        return seen;
    }

    TempFolder temp;
    UiThread ui{ClockKind::Virtual};
    ScriptedUserDriver user{ui};
    frmMessageWindow& window = Form::defaultInstance<frmMessageWindow>(ui);
};

// One call of showMessage and the layout expected from it; caller just labels the failure trace.
// The browser rectangle counts only without the source view, the tabs rectangle only with it.
struct LayoutCase {
    const char* caller;
    std::string label;
    std::int16_t width, height;
    bool source;
    Rect form, browser, tabs;
    bool labelVisible;
    Rect ok;
};

TEST_F(MessageWindowTest, EachCallerGetsItsSizeAndLayout)
{
    // Sizes follow the form: the browser is 930 narrower and 1065 lower than it, so 7000 x 4000
    // gives 6070 x 2935. OK is centred under that area, 720 + (6070 - 975) / 2 = 3267.5, rounded
    // to 3268, and sits 840 above the bottom edge. A visible label pushes the tabs down by its
    // height, 255, from 120 to 375, and shortens them from 4935 to 4680. Zero for width and height
    // selects the design size, 5025 x 2880.
    const LayoutCase cases[] = {
        {"configuration error", "", 7000, 4000, false, {0, 0, 7000, 4000}, {720, 120, 6070, 2935}, {}, false,
         {3268, 3160, 975, 375}},
        {"reply-format error", "", 6000, 4000, false, {0, 0, 6000, 4000}, {720, 120, 5070, 2935}, {}, false,
         {2768, 3160, 975, 375}},
        {"design size", "", 0, 0, false, {0, 0, 5025, 2880}, {720, 120, 4095, 1815}, {}, false,
         {2280, 2040, 975, 375}},
        {"request outcome", "Successfully saved to server.", 8000, 6000, true, {0, 0, 8000, 6000}, {},
         {720, 375, 7070, 4680}, true, {3768, 5160, 975, 375}},
        {"request outcome without label", "", 8000, 6000, true, {0, 0, 8000, 6000}, {}, {720, 120, 7070, 4935},
         false, {3768, 5160, 975, 375}},
    };
    for (const LayoutCase& k : cases) {
        SCOPED_TRACE(k.caller);
        Seen s = showAndClose("<p><b>hi</b></p>", "HTTP Error", k.label, k.width, k.height, k.source);
        // Just the size is compared; left and top are replaced by 0 because the table does not fix
        // where the window appears.
        EXPECT_EQ(Rect({0, 0, s.form.width, s.form.height}), k.form);
        EXPECT_EQ(s.ok, k.ok);
        EXPECT_EQ(s.labelVisible, k.labelVisible);
        EXPECT_FALSE(s.textVisible);
        EXPECT_TRUE(s.browserVisible);
        EXPECT_EQ(s.tabsVisible, k.source);
        // Without the source view the browser takes the whole area itself, and the tab strip is
        // hidden, so its rectangle is not checked.
        if (!k.source) {
            EXPECT_EQ(s.browser, k.browser);
            continue;
        }
        EXPECT_EQ(s.tabs, k.tabs);
        // The label keeps its place and size even when its caption is empty and it is hidden.
        EXPECT_EQ(s.label, (Rect{720, 120, 7070, 255}));
        EXPECT_EQ(s.labelCaption, k.label);
        // The browser and the source text fill the strip's client area.
        EXPECT_EQ(s.browser, s.text);
        EXPECT_GT(s.browser.top, s.tabs.top);
        EXPECT_LE(s.browser.top + s.browser.height, s.tabs.top + s.tabs.height);
    }
    user.finish();
}

TEST_F(MessageWindowTest, TheMessageIsRenderedAndShownAsSourceBehindTheStyleBlock)
{
    Seen s = showAndClose("<p><b>42</b></p>", "HTTP Success (/save.asp)", "saved", 8000, 6000, true);
    const std::string displayed =
        "<style>\r\np{font-family: Verdana, Arial, Helvetica, sans-serif; font-size: 12px}\r\n</style>\r\n"
        "<p><b>42</b></p>";
    EXPECT_EQ(s.text1, displayed);
    // The rendering is read back from the parsed document, which writes tag names in capitals,
    // unlike the source text above.
    EXPECT_NE(s.rendered.find("<B>42</B>"), std::string::npos) << s.rendered;
    EXPECT_NE(s.rendered.find("<STYLE>"), std::string::npos) << s.rendered;
    EXPECT_EQ(s.caption, "HTTP Success (/save.asp)");
    // The message is put into the blank page and not navigated to, so the history keeps its single
    // entry.
    EXPECT_EQ(s.history, std::vector<std::string>{"about:blank"});
    user.finish();
}

TEST_F(MessageWindowTest, NothingInTheMessageLoadsOrRuns)
{
    // An image, a script and a frame would each act if the message were treated as a live page;
    // the history must still show nothing but the blank page.
    Seen s = showAndClose("<img src='http://127.0.0.1:1/x.gif' onerror='x()'><script>x()</script>"
                          "<iframe src='http://127.0.0.1:1/'></iframe>",
                          "", "", 0, 0, false);
    EXPECT_EQ(s.history, std::vector<std::string>{"about:blank"});
    EXPECT_NE(s.rendered.find("x()"), std::string::npos); // kept as inert markup
    user.finish();
}

TEST_F(MessageWindowTest, EveryShowingStartsFromTheDesignState)
{
    showAndClose("a", "HTTP Error (/x)", "label", 8000, 6000, true);
    // Empty texts and zero sizes after a fully filled showing reveal anything carried over: the
    // caption must fall back to the form's own and the label must disappear again.
    Seen s = showAndClose("b", "", "", 0, 0, true);
    EXPECT_EQ(s.caption, "Dorvan Scriven");
    EXPECT_FALSE(s.labelVisible);
    // Just the last character is compared, since the style block comes before the message.
    EXPECT_EQ(s.text1.substr(s.text1.size() - 1), "b");
    user.finish();
}

TEST_F(MessageWindowTest, TheTabsSwitchBetweenRenderingAndSourceAndTheCloseBoxCloses)
{
    bool sourceShown = false, renderingBack = false;
    user.form("frmMessageWindow")
        .clickTab("TabStrip1", "HTML Source")
        .then("source", [&](ModalThing& t) {
            // Visibility is recorded inside the step because the controls can be inspected there
            // while the window is still open.
            auto& c = dynamic_cast<frmMessageWindow&>(t).controls();
            sourceShown = c.Text1.visible() && !c.WebBrowser1.visible();
        })
        .clickTab("TabStrip1", "Message")
        .then("rendering", [&](ModalThing& t) {
            auto& c = dynamic_cast<frmMessageWindow&>(t).controls();
            renderingBack = !c.Text1.visible() && c.WebBrowser1.visible();
        })
        .closeBox();
    window.showMessage("m", "", "l", 8000, 6000, true);
    EXPECT_TRUE(sourceShown);
    EXPECT_TRUE(renderingBack);
    EXPECT_FALSE(window.loaded());
    user.finish();
}

TEST_F(MessageWindowTest, TheShownEditorOwnsTheWindow)
{
    Form editor(ui, "editor");
    // Set before showing; the owner is read while the window is open.
    ui.state<EditorState>().editorInstance = &editor;
    Seen s = showAndClose("m", "", "", 0, 0, false);
    EXPECT_EQ(s.owner, &editor);
    user.finish();
}

TEST_F(MessageWindowTest, ACallWhileShowingIsDroppedAndLogged)
{
    // The dropped call leaves its trace in the debug log, which is written only while this
    // property is 1.
    ui.state<PropertyStore>().setNumber(Property::DebugMode, 1);
    Seen before, after;
    user.form("frmMessageWindow")
        .then("look", [&](ModalThing& t) { before = look(t); })
        .then("show another", [&](ModalThing& t) {
            // Called from inside the first window's own step, so it must return at once without
            // waiting or touching the form; the step then looks again to prove that nothing
            // changed.
            window.showMessage("second", "Other", "other", 8000, 6000, true);
            after = look(t);
        })
        .click("cmdOK");
    window.showMessage("first", "HTTP Error", "", 6000, 4000, false);
    EXPECT_EQ(after.caption, before.caption);
    EXPECT_EQ(after.form, before.form);
    EXPECT_EQ(after.text1, before.text1);
    EXPECT_FALSE(after.tabsVisible);
    EXPECT_EQ(bytesOfAll(temp / "state"), "Already showing error msg.\r\n");
    user.finish();
}

TEST_F(MessageWindowTest, ReportsWaitingForTheWindowShowLastInFirstOut)
{
    ui.state<PropertyStore>().setNumber(Property::DebugMode, 1);
    std::vector<std::string> captions;
    auto report = [&](const char* title, const char* path) {
        // Title and path are copied into the task because it runs after this lambda has returned
        // and its parameters are gone.
        ui.loop().post([&, title, path] { reportHttpEvent(ui, window, title, "m", "d", path); });
    };
    auto closeAfterLooking = [&](ModalThing& t) { captions.push_back(dynamic_cast<Form&>(t).caption()); };
    // The person closes the first window from inside the innermost wait, the one of the later report.
    user.form("frmMessageWindow").then("two reports arrive, then OK", [&](ModalThing&) {
        // The reports are posted ahead of the click, so both are already waiting when the window
        // closes. The second waits inside the loop of the first, hence its wait ends first and it
        // takes the free window.
        report("HTTP Error", "/first");
        report("HTTP Timeout", "/second");
        ui.loop().post([&] { window.controls().cmdOK.click(); });
    });
    // One script for each report, queued in advance; the captions are collected in the order in
    // which the windows open.
    user.form("frmMessageWindow").then("look", closeAfterLooking).click("cmdOK");
    user.form("frmMessageWindow").then("look", closeAfterLooking).click("cmdOK");
    showReplyFormatError(window, XmlReply::SaveToServer, "/save.asp", "<x/>");
    // A caption is stored before OK is pressed, so the count alone would not prove that the last
    // window has closed.
    ui.loop().runModal([&] { return captions.size() == 2 && !window.isShowing(); });
    EXPECT_EQ(captions, (std::vector<std::string>{"HTTP Timeout (/second)", "HTTP Error (/first)"}));
    user.finish();
}

} // namespace
} // namespace scriven
