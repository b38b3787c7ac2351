#pragma once

#include <optional>
#include <string>
#include <vector>

#include "EventPrinter.h"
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
    // The captions that the next popup is to be answered with.
    void chooseInNextPopup(std::vector<std::string> captionPath) { menuChoice_ = std::move(captionPath); }
    bool menuChoicePending() const { return menuChoice_.has_value(); }
    void dropMenuChoice() { menuChoice_.reset(); }

    // The first thing the driver could not do since the last look, "" when none.
    std::string takeFailure();

    void opened(ModalThing& thing) override;

private:
    void print(ModalThing& thing);

    UiThread& ui_;
    EventPrinter& printer_;
    ScriptedUserDriver answers_;
    UserDriver* replaced_;
    std::optional<std::vector<std::string>> menuChoice_;
    std::string failure_;
};

} // namespace scriven
