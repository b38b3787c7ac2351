#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/display/ScreenPicture.h"

namespace scriven {

// What a person does in the view, run on the UI thread through the same calls a session's actions use. A
// message names the control by its id in the picture; anything else in it is checked like outside input.
//
// Messages ("k" is the kind): move {x, y} (screen pixels); click {i, b}; dblclick {i}; down / up {i, b, x, y};
// button {i, ix} (a toolbar's button); tab {i, ix}; pick {i, ix} (a list's entry); type {i, text} and
// textkey {i, key: backspace|delete} and textsel {i, ss, sl} (a text box); closebox {i} (a form); on a
// surface: sclick / sdblclick {i, p: {i, o}, node} (a point, or an element clicked as a whole), sselect {i,
// a, f} (anchor and focus), sright {i, p, node, x, y}, stype {i, text}, skey {i, key: enter|shift-enter|backspace|delete};
// for the innermost modal thing: popup {choose: id} or {escape: true}, msgbox {r}, file {path, fi} or
// {cancel: true}, colour {color: "#rrggbb"} or {cancel: true}; close {}.
class Input {
public:
    Input(UiThread& ui, ScreenPicture& picture) : ui_(ui), picture_(picture) {}

    // Runs the message; "" when it ran, else why it was refused (nothing of it ran then).
    std::string run(const nlohmann::json& message);
    bool closeAsked() const { return closeAsked_; }

private:
    std::string runChecked(const nlohmann::json& message);
    std::string onSurface(const std::string& kind, const nlohmann::json& message);
    std::string onModal(const std::string& kind, const nlohmann::json& message);

    UiThread& ui_;
    ScreenPicture& picture_;
    bool closeAsked_ = false;
};

} // namespace scriven
