#pragma once

#include <cstdint>
#include <string>

#include "control/diagnostics/MessageWindow.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/EditText.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/Pictures.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/WebBrowser.h"

namespace scriven {

// The controls of the message window in their design state.
struct MessageWindowControls {
    explicit MessageWindowControls(Form& form);

    PictureBox Picture1;
    WebBrowser WebBrowser1;
    TabStrip TabStrip1;
    TextBox Text1;
    Label Label1;
    CommandButton cmdOK;
};

// The modal message window: an HTML text rendered in a browser, in the tabbed layout also shown as source,
// and an OK button. One instance per user-interface thread (Form::defaultInstance); closing it unloads it,
// so every showing starts from the design state. The browser's document is a plain document: nothing in a
// message runs, loads or fetches anything.
class frmMessageWindow : public DesignedForm<MessageWindowControls>, public MessageWindow {
public:
    static constexpr int designWidth = 5025;
    static constexpr int designHeight = 2880;

    explicit frmMessageWindow(UiThread& ui);

    bool isShowing() const override;
    void showMessage(const std::string& messageToShow, const std::string& windowcaption,
                     const std::string& labelCaption, std::int16_t windowWidth, std::int16_t windowHeight,
                     bool enableHTMLSource) override;

    // What a person does: the window's own handlers.
    void cmdOK_Click();
    void TabStrip1_Click();

private:
    void layOut(MessageWindowControls& c, const std::string& labelCaption, int windowWidth, int windowHeight,
                bool enableHTMLSource);
};

// Put in front of every message shown.
extern const std::string messageStyleBlock;

} // namespace scriven
