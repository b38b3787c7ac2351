#include <functional>
#include <string>

#include "ExchangeFixture.h"
#include "control/diagnostics/ReplyFormatErrorPage.h"
#include "platform/dom/TextRange.h"
#include "platform/runtime/CharacterReferences.h"
#include "platform/runtime/CodePage.h"
#include "platform/runtime/Text.h"
#include "support/RefusedPort.h"

namespace scriven {
namespace {

using loopback::HttpReply;
using loopback::HttpRequest;

// Gives the first request with exactly this path, or null when there is none. The pointer leads
// into the caller's vector, so that vector must outlive it and stay unchanged meanwhile.
const loopback::HttpRequest* requestFor(const std::vector<HttpRequest>& requests, const std::string& path)
{
    for (const HttpRequest& r : requests) {
        if (r.path == path)
            return &r;
    }
    return nullptr;
}

// One start-up: the settings and the page served, with the markup that has to end up in the store.
struct ContentCase {
    const char* what;
    const char* styleSheet;
    const char* disableCss;
    const char* reply;
    const char* shown; // the stored content
};

// Runs a full start-up per case and follows it from the Loaded event, through the one or two
// requests, to the store, the source box and the editing surface.
TEST_F(ExchangeTest, TheStartUpRequestsContentAndStyleSheetAndShowsTheReplyAfterLoaded)
{
    const char* page = "<html><head><link rel=\"stylesheet\" href=\"own.css\"><style>p {}</style></head>"
                       "<body><p class=\"x\" style=\"color: red\">Hello</p></body></html>";
    // Class and style attributes are dropped only while a style sheet is in use: the same page
    // keeps them when the path is empty or DisableCssStyles is 1. The head and its style element
    // never reach the store, and a reply without body tags is taken whole except for its style
    // element.
    const ContentCase cases[] = {
        {"with a style sheet", "/style.css", "0", page, "<p>Hello</p>"},
        {"style sheet switched off", "/style.css", "1", page, "<p class=\"x\" style=\"color: red\">Hello</p>"},
        {"without a style sheet", "", "0", page, "<p class=\"x\" style=\"color: red\">Hello</p>"},
        {"no body tags", "/style.css", "0", "<style>p {}</style><p class=\"a\">Hi</p> <b>there</b>",
         "<p>Hi</p> <b>there</b>"},
    };
    for (const ContentCase& k : cases) {
        SCOPED_TRACE(k.what);
        server.clearReplies();
        server.replyFor("/site/content.htm", HttpReply::ok(k.reply));
        server.replyFor("/site/style.css", HttpReply::ok(".intro { color: red }", "text/css"));
        // The server counts on across the cases, so this mark separates the requests of this case
        // from earlier ones.
        std::size_t before = server.requestCount();
        // Classes left from an earlier case would make the wait below take the style sheet for
        // loaded before its reply had come.
        cssClasses().reset();
        HostedEditor editor(ui);
        // Requests go to documentRoot plus the path, as in /site/content.htm. CookieValue2 has no
        // matching name and UrlName1 does have its value, which the header and query checks below
        // rely on.
        startUp(editor, {{"documentRoot", "/site"},
                         {"pathToContent", "/content.htm"},
                         {"PathToStyleSheet", k.styleSheet},
                         {"DisableCssStyles", k.disableCss},
                         {"CookieName1", "session"},
                         {"CookieValue1", "a b"},
                         {"CookieValue2", "no name"},
                         {"UrlName1", "lang"},
                         {"UrlValue1", "en"},
                         {"ContentID", "5"}});
        // Decides how many requests to expect: two when a path is given and styles are not
        // disabled, otherwise the content request alone.
        bool styleSheet = std::string(k.styleSheet) != "" && std::string(k.disableCss) == "0";
        // Loaded comes before any reply.
        EXPECT_EQ(editor.loadedCount(), 1);
        EXPECT_EQ(store().text(Property::content), "");
        // Content and style sheet are separate requests, so neither result alone shows that
        // start-up has finished. The exact request count also fails a case that sends one too
        // many.
        ASSERT_TRUE(waitUntil([&] {
            return !store().text(Property::content).empty() && cssClasses().has_value() == styleSheet &&
                   server.requestCount() == before + (styleSheet ? 2 : 1) && !state().httpBusy;
        }));

        std::vector<HttpRequest> all = server.requests();
        // Copies only the requests of this case; the pointers from requestFor lead into this copy.
        std::vector<HttpRequest> requests(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
        for (const char* path : {"/site/content.htm", "/site/style.css"}) {
            const HttpRequest* r = requestFor(requests, path);
            if (!styleSheet && std::string(path) == "/site/style.css") {
                EXPECT_EQ(r, nullptr);
                continue;
            }
            ASSERT_NE(r, nullptr) << path;
            EXPECT_EQ(r->method, "GET");
            // The whole header is compared, so this shows two things: the blank in "a b" is sent
            // as %20, and the cookie value without a name is left out.
            EXPECT_EQ(r->header("Cookie"), "session=a%20b");
            EXPECT_EQ(r->queryValue("lang"), "en");
            EXPECT_EQ(r->queryValue("svContentID"), "5");
        }
        if (styleSheet) {
            EXPECT_EQ(*cssClasses(), std::vector<std::string>{".intro"});
        }
        EXPECT_EQ(store().text(Property::content), k.shown);
        DHTMLSafe& surface = editor.control.DHTMLSafe1;
        // The source box has to hold the formatted form of what the surface shows, not the raw
        // reply.
        EXPECT_EQ(editor.control.rtHTML.text(), editor.control.formatHTML(surface.documentHTML()));
        // The expected markup goes through a document of its own, so that both sides are written
        // out by the same serializer and differ only if the content does.
        std::shared_ptr<Document> expected = Document::create();
        expected->load(k.shown);
        EXPECT_EQ(surface.dom().body()->innerHTML(), expected->body()->innerHTML());
        EXPECT_TRUE(surface.selectedRange().collapsed());
        editor.site.hide();
    }
    user.finish();
}

// Sends a body of at least 100,000 characters, mostly outside the ANSI code page, and checks that
// neither its length nor its alphabet costs any of it.
TEST_F(ExchangeTest, ALongDocumentInGreekAndChineseReachesTheServerWhole)
{
    HostedEditor editor(ui);
    startUp(editor, {{"PathToSaveToServer", "/save"}});
    std::string html;
    while (charLength(html) < 100'000)
        html += "<p>Ελληνικά κείμενα και 中文字符 — café</p>";
    store().setText(Property::content, html);
    editor.control.displayContent();
    // Taken before the save, as the reference for what the server has to receive.
    std::string body = editor.control.getBodyHTML().toText();
    ASSERT_GE(charLength(body), 100'000u);

    editor.control.saveToServer();
    // The identifier is stored from the server's reply, so a value here means that the save made
    // the whole round trip.
    ASSERT_TRUE(waitUntil([&] { return !store().text(Property::ContentID).empty() && !state().httpBusy; }));
    std::vector<loopback::SavedContent> saved = server.savedContents();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(store().text(Property::ContentID), std::to_string(saved[0].id));
    // The server keeps the bytes as they arrived, in the ANSI code page, and they have to be
    // turned into text before searching.
    std::string received = fromAnsiBytes(saved[0].content);
    // Every character the code page lacks travels as a reference that reads back as itself.
    EXPECT_NE(received.find("&#949;"), std::string::npos);
    // The references are decimal code points: 949 is U+03B5, a letter of the Greek words, and
    // 20013 is U+4E2D, the first of the Chinese characters.
    EXPECT_NE(received.find("&#20013;"), std::string::npos);
    // Decoding both sides makes the comparison independent of which characters either of them
    // wrote as references.
    EXPECT_EQ(decodeCharacterReferences(received), decodeCharacterReferences(body));
    user.finish();
}

// A reply to a save, and whether the editor may take an identifier from it.
struct SaveReplyCase {
    const char* what;
    const char* reply;
    bool accepted;
};

TEST_F(ExchangeTest, OnlyASaveReplyRootedInSvContentIDGivesTheContentIdentifier)
{
    // The name must match in letter case and be the root element itself; a declaration and blanks
    // around it do no harm. Anything else, the empty reply included, counts as a format error.
    const SaveReplyCase cases[] = {
        {"the identifier", "<svContentID>17</svContentID>", true},
        {"with a declaration and blanks", "<?xml version=\"1.0\"?>\r\n  <svContentID>17</svContentID>\r\n", true},
        {"another letter case", "<svcontentid>17</svcontentid>", false},
        {"another root", "<reply><svContentID>17</svContentID></reply>", false},
        {"not XML", "saved, thank you", false},
        {"empty", "", false},
    };
    HostedEditor editor(ui);
    startUp(editor, {{"PathToSaveToServer", "/save"}});
    for (const SaveReplyCase& k : cases) {
        SCOPED_TRACE(k.what);
        // Clears the result of the case before, which would otherwise be sent with this request
        // and could pass for a new identifier.
        store().setText(Property::ContentID, "");
        server.replyFor("/save", HttpReply::ok(k.reply, "text/xml"));
        ShownMessage shown;
        // Only a refused reply opens a window, and its steps must be in place before the save
        // starts.
        if (!k.accepted)
            expectMessage(shown);
        std::size_t before = server.requestCount();
        editor.control.saveToServer();
        // Waiting for an identifier would never end for the refused replies. One more request and
        // a cleared busy mark fit both outcomes.
        ASSERT_TRUE(waitUntil([&] { return server.requestCount() == before + 1 && !state().httpBusy; }));
        // No identifier known: none is sent.
        EXPECT_EQ(server.requests().back().query.find("svContentID"), std::string::npos);
        if (k.accepted) {
            EXPECT_EQ(store().text(Property::ContentID), "17");
            continue;
        }
        EXPECT_EQ(store().text(Property::ContentID), "");
        std::string cleaned = k.reply;
        EXPECT_EQ(shown.caption, "HTTP Error");
        EXPECT_EQ(shown.label, "");
        // The error page is built from the trimmed reply and names the path, so the expected text
        // is put together in the same way.
        EXPECT_EQ(shown.text, messageStyleBlock + replyFormatErrorPage(XmlReply::SaveToServer, "/save",
                                                                       trim(cleaned)));
    }
    // Once known, every request carries it.
    store().setText(Property::ContentID, "17");
    // The reply carries a different number from the one stored, which tells the two directions
    // apart: 17 goes out with the request, and 18 replaces it once the reply is read.
    server.replyFor("/save", HttpReply::ok("<svContentID>18</svContentID>"));
    editor.control.saveToServer();
    ASSERT_TRUE(waitUntil([&] { return store().text(Property::ContentID) == "18"; }));
    EXPECT_EQ(server.requests().back().queryValue("svContentID"), "17");
    user.finish();
}

// One exchange that succeeds: the property holding its path, the call that starts it, the reply,
// and the caption, label and text the window has to show.
struct SuccessCase {
    const char* what;
    Property path;
    std::string pathText;
    std::function<void(ctlScriven2&)> start;
    std::string reply;
    std::string caption;
    std::string label;
    std::string detail;
};

// Looks at the editor's state from inside the open message window, the one moment when the reply
// has arrived but must not have been used yet.
TEST_F(ExchangeTest, InDebugModeEachSuccessIsShownBeforeTheReplyIsUsed)
{
    const SuccessCase cases[] = {
        {"content", Property::pathToContent, "/content.htm", [](ctlScriven2& c) { c.loadContent(); }, "<p>new</p>",
         "HTTP Success (/content.htm)", "Successfully retrieved content.", "<p>new</p>"},
        {"style sheet", Property::PathToStyleSheet, "/style.css", [](ctlScriven2& c) { c.loadStylesheet(); },
         ".a { }", "HTTP Success (/style.css)", "Successfully retrieved style sheet.", "<pre>.a { }</pre>"},
        {"save", Property::PathToSaveToServer, "/save", [](ctlScriven2& c) { c.saveToServer(); },
         "<svContentID>9</svContentID>", "HTTP Success (/save)", "Successfully saved to server.",
         "<svContentID>9</svContentID>"},
        {"keep-alive", Property::PathToKeepAlive, "/alive", [](ctlScriven2& c) { c.tmrKeepAlive_Timer(); },
         "alive", "HTTP Success (/alive)", "Successfully accessed keep-alive page.", "alive"},
    };
    HostedEditor editor(ui);
    // With a KeepAliveTimeout of 0 a single tick sends, so one direct call of the timer handler is
    // enough to start that exchange.
    startUp(editor, {{"KeepAliveTimeout", "0"}, {"DebugMode", "1"}});
    // With the timer itself off, the only keep-alive is the one the case starts.
    editor.control.tmrKeepAlive.setEnabled(false);
    for (const SuccessCase& k : cases) {
        SCOPED_TRACE(k.what);
        store().setText(k.path, k.pathText);
        server.replyFor(k.pathText, HttpReply::ok(k.reply));
        std::string seen;
        ShownMessage shown;
        // Registered before the exchange starts, since the window is modal and its contents can be
        // read only while it is open. The steps run in order: look, then click OK.
        user.form("frmMessageWindow")
            .then("look",
                  [&](ModalThing& t) {
                      // The cast to a reference throws if some other form turns up, so a wrong
                      // window cannot pass unnoticed.
                      auto& window = dynamic_cast<frmMessageWindow&>(t);
                      shown = {window.caption(), window.controls().Label1.caption(), window.controls().Text1.text()};
                      // Packs content, identifier, presence of style sheet classes and busy mark
                      // into one string. An untouched editor gives "||0|busy", or "||0|" when the
                      // exchange does not mark it busy.
                      seen = store().text(Property::content) + "|" + store().text(Property::ContentID) + "|" +
                             std::to_string(cssClasses().has_value()) + (state().httpBusy ? "|busy" : "|");
                  })
            .click("cmdOK");
        state().httpBusy = false;
        k.start(editor.control);
        // The caption is filled in by the look step. For the keep-alive it is the only sign of
        // progress, because that exchange leaves the busy mark clear throughout.
        ASSERT_TRUE(waitUntil([&] { return !shown.caption.empty() && !state().httpBusy; }));
        user.finish();
        EXPECT_EQ(shown.caption, k.caption);
        EXPECT_EQ(shown.label, k.label);
        EXPECT_EQ(shown.text, messageStyleBlock + k.detail);
        bool busy = k.path != Property::PathToKeepAlive;
        EXPECT_EQ(seen, std::string("||0") + (busy ? "|busy" : "|"));
        // Puts back the empty state that the next case expects to see while its window is open.
        store().setText(Property::content, "");
        store().setText(Property::ContentID, "");
        cssClasses().reset();
        store().setText(k.path, "");
    }
}

// First a save that fails before anything is sent, then one from the same editor that succeeds, to
// show that the failure leaves nothing behind that blocks saving.
TEST_F(ExchangeTest, ASaveWithNoDocumentToBeHadSendsNothing)
{
    HostedEditor editor(ui);
    startUp(editor, {{"PathToSaveToServer", "/save"}, {"DebugMode", "1"}, {"content", "<p>mine</p>"}});
    store().setNumber(Property::SaveContentMethod, 2);
    editor.control.saveToServer();
    // The condition is never true, so the loop runs for its full span and a request sent by
    // mistake has time to reach the server.
    ui.loop().runModalFor([] { return false; }, 1000);
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_FALSE(state().httpBusy);
    // The failure is written to the log with error number 5, and the busy mark is clear again
    // afterwards.
    EXPECT_NE(logged().find("Error in saveToServer\r\n 5\r\nThere is no document to save.\r\n"),
              std::string::npos);
    // Plain text goes as it is.
    store().setNumber(Property::DebugMode, 0);
    store().setNumber(Property::SaveContentMethod, 1);
    editor.control.saveToServer();
    ASSERT_TRUE(waitUntil([&] { return !state().httpBusy && !store().text(Property::ContentID).empty(); }));
    ASSERT_EQ(server.savedContents().size(), 1u);
    // The stored content was <p>mine</p>; with SaveContentMethod 1 only its text is sent. This is
    // also the only save the server has received, so the first attempt left none.
    EXPECT_EQ(server.savedContents()[0].content, "mine");
    user.finish();
}

// One of the four exchanges, to be combined with each FailureKind.
struct Exchange {
    const char* name;
    Property path;
    // Starts with a two-character "/x" that is cut off before use: "/x/save" is stored and
    // reported as "/save".
    const char* pathText;
    std::function<void(ctlScriven2&)> start;
    bool busy; // marks the editor busy
};

// One way to fail, with the window expected in debug mode. The reply counts only when refused is
// false.
struct FailureKind {
    const char* name;
    bool refused;
    HttpReply reply;
    std::string title;
    // "%P" stands for the path without its "/x".
    std::string label; // "%N" stands for "Error Number:" ("Network Number:" for the content)
    std::string detail;
};

TEST_F(ExchangeTest, EachFailureOfEachExchangeIsReportedInDebugModeOnlyAndEndsTheBusyMark)
{
    const Exchange exchanges[] = {
        {"content", Property::pathToContent, "/x/content.htm", [](ctlScriven2& c) { c.loadContent(); }, true},
        {"style sheet", Property::PathToStyleSheet, "/x/style.css", [](ctlScriven2& c) { c.loadStylesheet(); },
         true},
        {"save", Property::PathToSaveToServer, "/x/save", [](ctlScriven2& c) { c.saveToServer(); }, true},
        {"keep-alive", Property::PathToKeepAlive, "/x/alive", [](ctlScriven2& c) { c.tmrKeepAlive_Timer(); },
         false},
    };
    const FailureKind kinds[] = {
        {"refused", true, {}, "HTTP Error", "%N 10061", "Connection is forcefully rejected"},
        {"not found", false, HttpReply::withStatus(404, "Not Found", "<p>gone</p>"), "HTTP Error",
         "HTTP Error: /site%P was not found.", "<p>gone</p>"},
        // The part of a reply that came is shown, and used for nothing.
        {"cut short", false, HttpReply::rawBytes("HTTP/1.1 200 OK\r\nContent-length: 50\r\n\r\n<p>half"),
         "HTTP Error", "HTTP Error: the reply was cut short (HTTP/1.1 200 OK)",
         "HTTP/1.1 200 OK\r\nContent-length: 50\r\n\r\n<p>half"},
        {"time-out", false, HttpReply::never(), "HTTP Timeout", "A timeout occurred during an HTTP request.",
         "<p>The HTTP request exceeded the maximum time of  2 seconds.</p>"},
    };

    HostedEditor editor(ui);
    startUp(editor, {{"documentRoot", "/site"}, {"HttpTimeout", "2"}, {"KeepAliveTimeout", "0"},
                     {"content", "<p>kept</p>"}});
    editor.control.tmrKeepAlive.setEnabled(false);
    mcMenuBar& bar = editor.control.mcMenuBar1;
    std::int16_t style = bar.getMBbuttonIDbyName("style");
    std::int16_t cssClasses = bar.getMBitemIDbyName(style, "cssClasses");
    for (bool debug : {true, false}) {
        for (const Exchange& x : exchanges) {
            for (const FailureKind& k : kinds) {
                SCOPED_TRACE(std::string(x.name) + ", " + k.name + (debug ? ", debug mode" : ""));
                std::size_t logStart = logged().size();
                store().setNumber(Property::DebugMode, debug ? 1 : 0);
                store().setText(x.path, std::string(x.pathText).substr(2));
                store().setText(Property::port, std::to_string(k.refused ? refusedPort() : server.port()));
                server.clearReplies();
                server.replyFor("/site" + store().text(x.path), k.reply);
                bar.setVisibleMenuItem("style", "cssClasses", true);
                state().httpBusy = true;
                std::string document = editor.control.DHTMLSafe1.documentHTML();

                ShownMessage shown;
                if (debug)
                    expectMessage(shown);
                std::size_t before = server.requestCount();
                x.start(editor.control);
                if (x.busy)
                    ASSERT_TRUE(waitUntil([&] { return !state().httpBusy; }));
                else if (debug)
                    ASSERT_TRUE(waitUntil([&] { return !shown.caption.empty(); }));
                else
                    ui.loop().runModalFor([] { return false; }, 5000);
                if (!k.refused) {
                    EXPECT_EQ(server.requestCount(), before + 1);
                }
                store().setNumber(Property::DebugMode, 0);
                user.finish();

                if (!x.busy) {
                    EXPECT_TRUE(state().httpBusy); // the keep-alive leaves the mark alone
                }
                std::string errorNumber = x.path == Property::pathToContent ? "Network Number:" : "Error Number:";
                std::string title = k.refused && x.path == Property::pathToContent ? "Network Error" : k.title;
                std::string label = replaceAll(replaceAll(k.label, "%N", errorNumber), "%P", x.pathText + 2);
                std::string caption = title + " (" + (x.pathText + 2) + ")";
                if (debug) {
                    EXPECT_EQ(shown.caption, caption);
                    EXPECT_EQ(shown.label, label);
                    EXPECT_EQ(shown.text, messageStyleBlock + k.detail);
                    EXPECT_NE(logged().find(caption + "\r\n" + label + "\r\n" + k.detail + "\r\n", logStart), std::string::npos);
                } else {
                    EXPECT_EQ(logged().size(), logStart);
                }
                EXPECT_EQ(editor.control.DHTMLSafe1.documentHTML(), document);
                bool hidden = !bar.menuButton(style).menuItems[static_cast<std::size_t>(cssClasses)].mbiShowItem;
                EXPECT_EQ(hidden, x.path == Property::PathToStyleSheet);
            }
        }
    }
}

TEST_F(ExchangeTest, AStyleTitleThePageDisabledStaysHiddenWhateverTheStyleSheetDoes)
{
    struct Case {
        const char* what;
        const char* styleSheet;
        HttpReply reply;
    } cases[] = {
        {"no style sheet", "", {}},
        {"a style sheet with classes", "/style.css", HttpReply::ok(".a { }", "text/css")},
        {"a style sheet without classes", "/style.css", HttpReply::ok("p { }", "text/css")},
        {"a style sheet not found", "/style.css", HttpReply::withStatus(404, "Not Found", "gone")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        server.clearReplies();
        server.replyFor("/site/style.css", k.reply);
        cssClasses().reset();
        std::size_t before = server.requestCount();
        HostedEditor editor(ui);
        startUp(editor, {{"documentRoot", "/site"}, {"PathToStyleSheet", k.styleSheet}, {"DisableStyleMenu", "1"}});
        ASSERT_TRUE(waitUntil([&] {
            return !state().httpBusy && server.requestCount() == before + (*k.styleSheet ? 1 : 0);
        }));
        mcMenuBar& bar = editor.control.mcMenuBar1;
        EXPECT_FALSE(bar.menuButtonVisible(bar.getMBbuttonIDbyName("style")));
        EXPECT_TRUE(bar.menuButtonVisible(bar.getMBbuttonIDbyName("format")));
    }
}

// No KeepAliveTimeout is given here, so this pins the default: 300 ticks pass in silence and the
// next one sends.
TEST_F(ExchangeTest, TheKeepAliveGoesOutOnThe301stTickThenEvery301Ticks)
{
    server.replyFor("/site/alive", HttpReply::never());
    HostedEditor editor(ui);
    startUp(editor, {{"documentRoot", "/site"}, {"PathToKeepAlive", "/alive"}, {"DebugMode", "1"},
                     {"HttpTimeout", "0"}, {"UrlName1", "u"}, {"UrlValue1", "1"}});
    // Counts attempts by their log entries, which need debug mode. The request itself reaches the
    // server only later, so its arrival is awaited separately.
    auto sent = [&] {
        std::string log = logged();
        std::size_t n = 0;
        for (std::size_t at = log.find("Accessing PathToKeepAlive"); at != std::string::npos;
             at = log.find("Accessing PathToKeepAlive", at + 1))
            ++n;
        return n;
    };
    wait(300'000);
    EXPECT_EQ(sent(), 0u);
    wait(1000);
    EXPECT_EQ(sent(), 1u);
    ASSERT_TRUE(waitUntil([&] { return server.requestCount() == 1; }));
    EXPECT_EQ(server.requests()[0].method, "GET");
    EXPECT_EQ(server.requests()[0].queryValue("u"), "1");

    std::size_t at = sent();
    wait(300'000);
    EXPECT_EQ(sent(), at);
    wait(1000);
    EXPECT_EQ(sent(), at + 1);

    // Without a path the count stands still; at 0 every tick sends.
    store().setText(Property::PathToKeepAlive, "");
    // One tick with an empty path. Had it been counted, the 300 ticks after the path returns would
    // include the 301st and send too early.
    wait(1000);
    EXPECT_EQ(sent(), at + 1);
    store().setText(Property::PathToKeepAlive, "/alive");
    wait(300'000);
    EXPECT_EQ(sent(), at + 1);
    wait(1000);
    EXPECT_EQ(sent(), at + 2);
    store().setText(Property::KeepAliveTimeout, "0");
    wait(3000);
    // Three ticks at a time-out of 0 give three sends, from at + 2 to at + 5.
    EXPECT_EQ(sent(), at + 5);
    editor.site.hide();
    user.finish();
}

// 32767 is the largest signed 16-bit value. The tick after it still has to send, so a count
// standing at that limit must neither wrap round nor fail.
TEST_F(ExchangeTest, TheLargestKeepAliveTimeOutIsStillReached)
{
    server.replyFor("/alive", HttpReply::never());
    HostedEditor editor(ui);
    startUp(editor, {{"PathToKeepAlive", "/alive"}, {"KeepAliveTimeout", "32767"}, {"DebugMode", "1"},
                     {"HttpTimeout", "0"}});
    // The ticks themselves, without the thousands of other timers a real half day would fire.
    editor.control.tmrKeepAlive.setEnabled(false);
    for (int tick = 1; tick <= 32767; ++tick)
        editor.control.tmrKeepAlive_Timer();
    EXPECT_EQ(logged().find("Accessing PathToKeepAlive"), std::string::npos);
    // Tick 32768, the first one past the time-out.
    editor.control.tmrKeepAlive_Timer();
    EXPECT_NE(logged().find("Accessing PathToKeepAlive"), std::string::npos);
    editor.site.hide();
    user.finish();
}

} // namespace
} // namespace scriven
