/*
 * Lets tests of message-showing code run without a real form: showMessage records its arguments,
 * raises the showing flag and blocks in a nested modal loop until a task it posted itself lowers
 * the flag again. Tests read the records afterwards, or set the flag themselves to play a window
 * that is already open.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "control/diagnostics/MessageWindow.h"
#include "platform/runtime/UiThread.h"

namespace scriven {

// A message window whose user closes it on the loop's next turn; it records what it was asked to show.
class FakeMessageWindow : public MessageWindow {
public:
    struct Shown {
        std::string messageToShow, windowcaption, labelCaption;
        std::int16_t windowWidth, windowHeight;
        bool enableHTMLSource;
        bool operator==(const Shown&) const = default;
    };

    explicit FakeMessageWindow(UiThread& ui) : ui_(ui) {}

    bool isShowing() const override { return showing; }

    void showMessage(const std::string& messageToShow, const std::string& windowcaption,
                     const std::string& labelCaption, std::int16_t windowWidth, std::int16_t windowHeight,
                     bool enableHTMLSource) override
    {
        shown.push_back(
            {messageToShow, windowcaption, labelCaption, windowWidth, windowHeight, enableHTMLSource});
        showing = true;
        // Posted before the modal loop starts, since that loop ends only when the flag is down.
        ui_.loop().post([this] { showing = false; });
        ui_.loop().runModal([this] { return !showing; });
    }

    bool showing = false;
    std::vector<Shown> shown;

private:
    UiThread& ui_;
};

} // namespace scriven
