#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "control/ctlScriven2.h"
#include "control/diagnostics/DebugLog.h"
#include "control/diagnostics/HttpOutcomeReport.h"
#include "control/diagnostics/ReplyFormatErrorPage.h"
#include "control/exchanges/RequestVariables.h"
#include "control/diagnostics/frmMessageWindow.h"
#include "control/html/CleanWhitespace.h"
#include "control/html/ContentFilters.h"
#include "menus/modMenuBar.h"
#include "net/SimpleDOMParser.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/RuntimeError.h"
#include "properties/PropertyStore.h"
#include "properties/SwitchTests.h"

namespace scriven {

namespace {

// Seconds counted since the last keep-alive request, shared by the editors of the thread. Wide, so that
// the largest time-out a page can set is still passed.
struct KeepAliveCount {
    std::int64_t keepAliveTicks = 0;
};

// A final handler without an error handler of its own still ends the busy mark, also when it is stopped.
struct ClearsBusy {
    EditorState& state;
    ~ClearsBusy() { state.httpBusy = false; }
};

// The five handlers of one request control.
struct RequestHandlers {
    void (ctlScriven2::*started)();
    void (ctlScriven2::*complete)(std::string);
    void (ctlScriven2::*error)(std::int16_t, std::string);
    void (ctlScriven2::*parseError)(std::int16_t, std::string, std::string);
    void (ctlScriven2::*timeout)();
};

void connectRequest(ctlScriven2& editor, ctlHttpRequest& request, const RequestHandlers& h)
{
    request.started.connect([&editor, h] { (editor.*h.started)(); });
    request.complete.connect([&editor, h](std::string body) { (editor.*h.complete)(std::move(body)); });
    request.error.connect([&editor, h](std::int16_t n, std::string d) { (editor.*h.error)(n, std::move(d)); });
    request.parseError.connect([&editor, h](std::int16_t n, std::string d, std::string raw) {
        (editor.*h.parseError)(n, std::move(d), std::move(raw));
    });
    request.timeout.connect([&editor, h] { (editor.*h.timeout)(); });
}

} // namespace

void ctlScriven2::connectServerExchanges()
{
    tmrKeepAlive.Tick.connect([this] { tmrKeepAlive_Timer(); });
    connectRequest(*this, ctlHttpKeepAlive,
                   {&ctlScriven2::ctlHttpKeepAlive_started, &ctlScriven2::ctlHttpKeepAlive_complete,
                    &ctlScriven2::ctlHttpKeepAlive_error, &ctlScriven2::ctlHttpKeepAlive_parseError,
                    &ctlScriven2::ctlHttpKeepAlive_timeout});
    connectRequest(*this, ctlHttpContent,
                   {&ctlScriven2::ctlHttpContent_started, &ctlScriven2::ctlHttpContent_complete,
                    &ctlScriven2::ctlHttpContent_error, &ctlScriven2::ctlHttpContent_parseError,
                    &ctlScriven2::ctlHttpContent_timeout});
    connectRequest(*this, ctlHttpCSS,
                   {&ctlScriven2::ctlHttpCSS_started, &ctlScriven2::ctlHttpCSS_complete,
                    &ctlScriven2::ctlHttpCSS_error, &ctlScriven2::ctlHttpCSS_parseError,
                    &ctlScriven2::ctlHttpCSS_timeout});
    connectRequest(*this, ctlHttpSaveToServer,
                   {&ctlScriven2::ctlHttpSaveToServer_started, &ctlScriven2::ctlHttpSaveToServer_complete,
                    &ctlScriven2::ctlHttpSaveToServer_error, &ctlScriven2::ctlHttpSaveToServer_parseError,
                    &ctlScriven2::ctlHttpSaveToServer_timeout});
}

void ctlScriven2::sendRequest(ctlHttpRequest& request, std::int32_t method, Property path)
{
    scriven::sendRequest(ui_, request, method, ui_.state<PropertyStore>().text(path));
}

void ctlScriven2::reportHttpEvent(const std::string& title, const std::string& message, const std::string& detail,
                                  Property path)
{
    scriven::reportHttpEvent(ui_, Form::defaultInstance<frmMessageWindow>(ui_), title, message, detail,
                             ui_.state<PropertyStore>().text(path));
}

void ctlScriven2::reportTimeout(Property path)
{
    reportHttpTimeout(ui_, Form::defaultInstance<frmMessageWindow>(ui_), ui_.state<PropertyStore>().text(path));
}

void ctlScriven2::reportError(std::int16_t number, const std::string& description, Property path)
{
    reportHttpError(ui_, Form::defaultInstance<frmMessageWindow>(ui_), number, description,
                    ui_.state<PropertyStore>().text(path));
}

void ctlScriven2::hideCssClasses() { setVisibleItemAfterSetup(mcMenuBar1, "style", "cssClasses", false); }

void ctlScriven2::loadContent()
{
    trap(ui_.log(), "loadContent", [&] {
        setRequestVariables(ui_, ctlHttpContent);
        sendRequest(ctlHttpContent, 0, Property::pathToContent);
    });
}

void ctlScriven2::loadStylesheet()
{
    trap(ui_.log(), "loadStylesheet", [&] {
        setRequestVariables(ui_, ctlHttpCSS);
        sendRequest(ctlHttpCSS, 0, Property::PathToStyleSheet);
    });
}

void ctlScriven2::saveToServer()
{
    trap(ui_.log(), "saveToServer", [&] {
        setRequestVariables(ui_, ctlHttpSaveToServer);
        Variant content = savedContent();
        // No document to be had (an unknown content method, an unreadable surface) must not overwrite the
        // server's copy with nothing.
        if (content.isEmpty())
            throw RuntimeError(err::InvalidProcedureCall, "There is no document to save.", "saveToServer");
        std::string document = std::move(content).toText();
        ctlHttpSaveToServer.addFormVariable("svContent", 0, std::move(document));
        sendRequest(ctlHttpSaveToServer, 1, Property::PathToSaveToServer);
    });
}

void ctlScriven2::tmrKeepAlive_Timer()
{
    trap(ui_.log(), "tmrKeepAlive_Timer", [&] {
        const PropertyStore& store = ui_.state<PropertyStore>();
        if (store.text(Property::PathToKeepAlive).empty())
            return;
        std::int64_t& ticks = ui_.state<KeepAliveCount>().keepAliveTicks;
        ++ticks;
        if (static_cast<double>(ticks) <= toDouble(store.text(Property::KeepAliveTimeout)))
            return;
        setRequestVariables(ui_, ctlHttpKeepAlive);
        debugLog(ui_, "Accessing PathToKeepAlive");
        sendRequest(ctlHttpKeepAlive, 0, Property::PathToKeepAlive);
        ticks = 0;
    });
}

// The keep-alive reply is only reported; it never marks the editor busy.

void ctlScriven2::ctlHttpKeepAlive_started() { debugLog(ui_, "Get Keep-alive page."); }

void ctlScriven2::ctlHttpKeepAlive_complete(std::string body)
{
    reportHttpEvent("HTTP Success", "Successfully accessed keep-alive page.", body, Property::PathToKeepAlive);
}

void ctlScriven2::ctlHttpKeepAlive_error(std::int16_t Number, std::string Description)
{
    trap(ui_.log(), "ctlHttpKeepAlive_error", [&] {
        reportError(Number, Description, Property::PathToKeepAlive);
    });
}

void ctlScriven2::ctlHttpKeepAlive_parseError(std::int16_t, std::string Description, std::string rawHttpResponse)
{
    trap(ui_.log(), "ctlHttpKeepAlive_parseError",
         [&] { reportHttpEvent("HTTP Error", Description, rawHttpResponse, Property::PathToKeepAlive); });
}

void ctlScriven2::ctlHttpKeepAlive_timeout()
{
    trap(ui_.log(), "ctlHttpKeepAlive_timeout", [&] { reportTimeout(Property::PathToKeepAlive); });
}

void ctlScriven2::ctlHttpContent_started()
{
    trap(ui_.log(), "ctlHttpContent_started", [&] { state_.httpBusy = true; });
}

void ctlScriven2::ctlHttpContent_complete(std::string body)
{
    trap(ui_.log(), "ctlHttpContent_complete", [&] {
        PropertyStore& store = ui_.state<PropertyStore>();
        reportHttpEvent("HTTP Success", "Successfully retrieved content.", body, Property::pathToContent);
        if (styleSheetInUse(store))
            stripStyles(body);
        extractBodyHTML(body);
        store.setText(Property::content, std::move(body));
        // The local file last opened or saved no longer holds what is shown.
        state_.currentLocalFile.clear();
        displayContent();
    });
    state_.httpBusy = false;
}

void ctlScriven2::ctlHttpContent_error(std::int16_t Number, std::string Description)
{
    trap(ui_.log(), "ctlHttpContent_error", [&] {
        reportHttpEvent("Network Error", "Network Number:" + str(Number), Description, Property::pathToContent);
    });
    state_.httpBusy = false;
}

void ctlScriven2::ctlHttpContent_parseError(std::int16_t, std::string Description, std::string rawHttpResponse)
{
    trap(ui_.log(), "ctlHttpContent_parseError",
         [&] { reportHttpEvent("HTTP Error", Description, rawHttpResponse, Property::pathToContent); });
    state_.httpBusy = false;
}

void ctlScriven2::ctlHttpContent_timeout()
{
    trap(ui_.log(), "ctlHttpContent_timeout", [&] { reportTimeout(Property::pathToContent); });
    state_.httpBusy = false;
}

void ctlScriven2::ctlHttpCSS_started()
{
    trap(ui_.log(), "ctlHttpCSS_started", [&] { state_.httpBusy = true; });
}

void ctlScriven2::ctlHttpCSS_complete(std::string body)
{
    trap(ui_.log(), "ctlHttpCSS_complete", [&] {
        reportHttpEvent("HTTP Success", "Successfully retrieved style sheet.", "<pre>" + body + "</pre>",
                        Property::PathToStyleSheet);
        loadCssClasses(body, mcMenuBar1);
    });
    state_.httpBusy = false;
}

void ctlScriven2::ctlHttpCSS_error(std::int16_t Number, std::string Description)
{
    trap(ui_.log(), "ctlHttpCSS_error", [&] {
        reportError(Number, Description, Property::PathToStyleSheet);
        hideCssClasses();
    });
    state_.httpBusy = false;
}

void ctlScriven2::ctlHttpCSS_parseError(std::int16_t, std::string Description, std::string rawHttpResponse)
{
    ClearsBusy clearsBusy{state_};
    reportHttpEvent("HTTP Error", Description, rawHttpResponse, Property::PathToStyleSheet);
    hideCssClasses();
}

void ctlScriven2::ctlHttpCSS_timeout()
{
    trap(ui_.log(), "ctlHttpCSS_timeout", [&] {
        reportTimeout(Property::PathToStyleSheet);
        hideCssClasses();
    });
    state_.httpBusy = false;
}

void ctlScriven2::ctlHttpSaveToServer_started()
{
    trap(ui_.log(), "ctlHttpSaveToServer_started", [&] { state_.httpBusy = true; });
}

void ctlScriven2::ctlHttpSaveToServer_complete(std::string body)
{
    ClearsBusy clearsBusy{state_};
    PropertyStore& store = ui_.state<PropertyStore>();
    reportHttpEvent("HTTP Success", "Successfully saved to server.", body, Property::PathToSaveToServer);
    std::string cleaned = cleanWhitespace(body);
    SimpleDOMParser parser(ui_.log());
    SimpleElementRef root = parser.Parse(cleaned);
    if (root && root->name == "svContentID") {
        store.setText(Property::ContentID, root->Text.str());
        return;
    }
    showReplyFormatError(Form::defaultInstance<frmMessageWindow>(ui_), XmlReply::SaveToServer,
                         store.text(Property::PathToSaveToServer), cleaned);
}

void ctlScriven2::ctlHttpSaveToServer_error(std::int16_t Number, std::string Description)
{
    trap(ui_.log(), "ctlHttpSaveToServer_error", [&] {
        reportError(Number, Description, Property::PathToSaveToServer);
    });
    state_.httpBusy = false;
}

void ctlScriven2::ctlHttpSaveToServer_parseError(std::int16_t, std::string Description,
                                                 std::string rawHttpResponse)
{
    trap(ui_.log(), "ctlHttpSaveToServer_parseError",
         [&] { reportHttpEvent("HTTP Error", Description, rawHttpResponse, Property::PathToSaveToServer); });
    state_.httpBusy = false;
}

void ctlScriven2::ctlHttpSaveToServer_timeout()
{
    trap(ui_.log(), "ctlHttpSaveToServer_timeout", [&] { reportTimeout(Property::PathToSaveToServer); });
    state_.httpBusy = false;
}

} // namespace scriven
