#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/UiThread.h"
#include "platform/ui/UserDriver.h"

namespace scriven {

// The buttons of a message box (the low three bits of its style; icons and the default button may be
// added to them and change nothing here).
inline constexpr int vbOKOnly = 0;
inline constexpr int vbOKCancel = 1;
inline constexpr int vbAbortRetryIgnore = 2;
inline constexpr int vbYesNoCancel = 3;
inline constexpr int vbYesNo = 4;
inline constexpr int vbRetryCancel = 5;
// What the pressed button returns.
inline constexpr int vbOK = 1;
inline constexpr int vbCancel = 2;
inline constexpr int vbAbort = 3;
inline constexpr int vbRetry = 4;
inline constexpr int vbIgnore = 5;
inline constexpr int vbYes = 6;
inline constexpr int vbNo = 7;

// An open message box, as the user driver sees it.
class MessageBox : public ModalThing {
public:
    MessageBox(std::string prompt, int style, std::string title);

    const std::string& prompt() const { return prompt_; }
    const std::string& title() const { return title_; }
    // The results of its buttons, in the order they show.
    const std::vector<int>& buttons() const { return buttons_; }
    // 0 while no button was pressed.
    int result() const { return result_; }

    // What a person does: presses the button that returns `result`; UserDriverError when the box has none.
    void press(int result);

    std::string_view modalKind() const override { return modal::MessageBox; }
    std::string modalName() const override { return title_; }
    bool modalOpen() const override { return result_ == 0; }

private:
    std::string prompt_;
    std::string title_;
    std::vector<int> buttons_;
    int result_ = 0;
};

// Shows a message box modally and returns the pressed button's result. Without a title the box carries
// the application's title. Styles other than the six known ones show OK alone.
int msgBox(UiThread& thread, std::string_view prompt, int style = vbOKOnly, std::string_view title = {});

} // namespace scriven
