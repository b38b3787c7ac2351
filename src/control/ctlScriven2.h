#pragma once

#include <string>

#include "menus/mcMenuBar.h"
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
};

} // namespace scriven
