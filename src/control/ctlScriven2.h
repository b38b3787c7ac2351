#pragma once

#include <string>

#include "menus/mcMenuBar.h"
#include "net/ctlHttpRequest.h"
#include "platform/editing/DHTMLSafe.h"
#include "platform/host/UserControl.h"
#include "platform/host/Variant.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Timer.h"
#include "platform/runtime/UiThread.h"
#include "platform/ui/Containers.h"
#include "platform/ui/EditText.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/TabStrip.h"
#include "properties/ControlProperties.h"
#include "properties/EditorState.h"
#include "properties/PropertyOwner.h"
#include "toolbars/FontSelector.h"
#include "toolbars/ToolbarStrip.h"

namespace scriven {

// The editor control the page holds: the menu bar, the editing surface, the HTML source view, the view
// tabs and the busy indicator on a window of its own, driven by the container's lifecycle. Its flags,
// references, properties and debug log are shared by every editor on the thread.
class ctlScriven2 : public UserControl, public PropertyOwner {
public:
    explicit ctlScriven2(UiThread& ui);
    ~ctlScriven2() override;

    void UserControl_Initialize() override;
    void UserControl_ReadProperties(PropertyBag& bag) override;
    void UserControl_Show() override;
    void UserControl_Paint() override;
    void UserControl_Resize() override;
    void UserControl_Hide() override;
    void UserControl_WriteProperties(PropertyBag& bag) override;

    // The body of the edited document in the control's HTML text format. No error handler: a surface
    // without a body raises to the caller.
    Variant getBodyHTML();
    // BodyHTML as getBodyHTML, BodyText as the surface gives the body's text; Empty for any other value
    // and after any error (which is logged).
    Variant getContent(lbContentMethod contentType) override;

    // PropertyOwner.
    void propertyChanged(std::string_view name) override;
    void enableInterface() override;
    void displayContent() override;
    std::string formatHTML(std::string html) override;

    // Lays out menus, toolbars, tabs and surface.
    void arrangeInterface();
    // Fill the name tables, and start the content and style-sheet requests.
    void setFontArrays();
    void loadContent();
    void loadStylesheet();

    void tmrProgressBar_Timer();

    ControlProperties& properties() { return properties_; }
    // The control's own window, which holds the child controls.
    Window& window() { return window_; }

    // Raised at the end of every start-up that does not end in its error handler.
    Event<> Loaded;

private:
    void startUp();
    void release();
    // The window takes the place and size the page gives the control.
    void followExtender();

    UiThread& ui_;
    EditorState& state_;
    ControlProperties properties_;
    // Set by the first start-up that got through the configuration check: later showings keep the menus,
    // the content and the style sheet they already have.
    bool startedUp_ = false;
    Window window_;

public:
    mcMenuBar mcMenuBar1;
    DHTMLSafe DHTMLSafe1;
    RichTextBox rtHTML;
    TabStrip TabStrip1;
    ProgressBar ProgressBar1;
    Timer tmrProgressBar;
    Timer tmrKeepAlive;

    // Server exchanges and views
public:
    void saveToServer();
    void tmrKeepAlive_Timer();
    // Fills the Style menu's classes from a style sheet.
    void loadCssClasses(std::string cssText, mcMenuBar& menuBar);

    void ctlHttpKeepAlive_started();
    void ctlHttpKeepAlive_complete(std::string body);
    void ctlHttpKeepAlive_error(std::int16_t Number, std::string Description);
    void ctlHttpKeepAlive_parseError(std::int16_t Number, std::string Description, std::string rawHttpResponse);
    void ctlHttpKeepAlive_timeout();
    void ctlHttpContent_started();
    void ctlHttpContent_complete(std::string body);
    void ctlHttpContent_error(std::int16_t Number, std::string Description);
    void ctlHttpContent_parseError(std::int16_t Number, std::string Description, std::string rawHttpResponse);
    void ctlHttpContent_timeout();
    void ctlHttpCSS_started();
    void ctlHttpCSS_complete(std::string body);
    void ctlHttpCSS_error(std::int16_t Number, std::string Description);
    void ctlHttpCSS_parseError(std::int16_t Number, std::string Description, std::string rawHttpResponse);
    void ctlHttpCSS_timeout();
    void ctlHttpSaveToServer_started();
    void ctlHttpSaveToServer_complete(std::string body);
    void ctlHttpSaveToServer_error(std::int16_t Number, std::string Description);
    void ctlHttpSaveToServer_parseError(std::int16_t Number, std::string Description, std::string rawHttpResponse);
    void ctlHttpSaveToServer_timeout();

    // "wysiwyg" or "html" switches to that view when it is not the active one; anything else does nothing.
    void setView(std::string& view);
    // Returns when the surface is no longer busy, processing the thread's messages meanwhile.
    void waitForEditor();
    void rtHTML_Change();
    void TabStrip1_Click();
    // Closes the open property panel.
    void hideAllFrames();

    ctlHttpRequest ctlHttpKeepAlive{ui_.loop()};
    ctlHttpRequest ctlHttpContent{ui_.loop()};
    ctlHttpRequest ctlHttpCSS{ui_.loop()};
    ctlHttpRequest ctlHttpSaveToServer{ui_.loop()};
    ctlTlbrStandard ctlTlbrStandard1{window_};
    ctlTlbrObjects ctlTlbrObjects1{window_};
    ctlTlbrTextFormat ctlTlbrTextFormat1{window_};
    ctlFontSelector ctlFontSelector1{window_};

private:
    void connectServerExchanges();
    void connectViews();
    // reset, then the cookies, URL variables and content identifier.
    void prepareRequest(ctlHttpRequest& request);
    // Sends to `documentRoot` followed by the path property, on `domain` and `port`, with `HttpTimeout`.
    void sendRequest(ctlHttpRequest& request, std::int32_t method, Property path);
    void reportHttpEvent(const std::string& title, const std::string& message, const std::string& detail,
                         Property path);
    void reportTimeout(Property path);
    void hideCssClasses();
    // What the HTML view disables: every menu item, the toolbar buttons and the font selector's lists.
    void enableEditing(bool isEnabled);

    // While set, the HTML view's changes are not copied into the document.
    bool suppressSourceSync = false;
};

} // namespace scriven
