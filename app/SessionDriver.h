#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "EventPrinter.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/ScriptedUserDriver.h"

namespace scriven {

// The session's person. Every modal thing that opens is printed; a popup opened by the session's own
// menu choice is answered with that choice; every other thing gets the next answer of the script.
class SessionDriver : public UserDriver {
public:
    SessionDriver(UiThread& ui, EventPrinter& printer);
    ~SessionDriver() override;
    SessionDriver(const SessionDriver&) = delete;
    SessionDriver& operator=(const SessionDriver&) = delete;

    ScriptedUserDriver& answers() { return answers_; }
    // What a person does to each of the next popups, in turn: a menu choice of the session's own.
    using PopupAction = std::function<void(TrackedPopup&)>;
    void answerNextPopups(std::vector<PopupAction> actions) { menuChoice_.assign(actions.begin(), actions.end()); }
    bool menuChoicePending() const { return !menuChoice_.empty(); }
    void dropMenuChoice() { menuChoice_.clear(); }

    // The first thing the driver could not do since the last look, "" when none.
    std::string takeFailure();

    void opened(ModalThing& thing) override;

private:
    void print(ModalThing& thing);

    UiThread& ui_;
    EventPrinter& printer_;
    ScriptedUserDriver answers_;
    UserDriver* replaced_;
    std::deque<PopupAction> menuChoice_;
    std::string failure_;
};

} // namespace scriven
