#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "Container.h"
#include "EventPrinter.h"
#include "SessionDriver.h"
#include "SessionScript.h"

namespace scriven {

// Runs a session script's commands on the hosted editor, as the page's script and a person would.
class Session {
public:
    Session(Container& container, EventPrinter& printer, SessionDriver& driver);

    // ScriptError for a command that cannot be run, and for what the person could not do.
    void run(const SessionCommand& command);
    // The answers nobody asked for are an error too.
    void finish(int lastLine);

private:
    void pageScript(const SessionCommand& c);
    void chooseMenuItem(const SessionCommand& c);
    void openMenu(const SessionCommand& c);
    // Points at the title and presses the mouse on it; the actions answer its popup and those that follow.
    void openMenuTitle(const SessionCommand& c, std::int16_t title, std::vector<SessionDriver::PopupAction> actions);
    std::int16_t menuTitle(const SessionCommand& c, const std::string& word);
    // The captions leading to the item that the command's words from `first` on name.
    std::vector<std::string> menuCaptions(const SessionCommand& c, std::int16_t title, std::size_t first);
    void onSurface(const SessionCommand& c);
    void switchView(const SessionCommand& c);
    void clickToolbarButton(const SessionCommand& c);
    void pickInFontSelector(const SessionCommand& c);
    void actOnPanel(const SessionCommand& c);
    void answer(const SessionCommand& c);
    void answerForm(const SessionCommand& c, ScriptedUserDriver::Step& step);
    void wait(const SessionCommand& c);
    void print(const SessionCommand& c);
    // Lets what the command started run on: posted tasks and the popups' queue.
    void settle();
    void waitUntil(const SessionCommand& c, const std::string& what, const std::function<bool()>& condition);
    std::shared_ptr<Element> element(const SessionCommand& c, std::size_t first);

    Container& container_;
    EventPrinter& printer_;
    SessionDriver& driver_;
    std::size_t loadedWaitedFor_ = 0;
};

// The verbs, for the message that names what was expected.
extern const std::vector<std::string> sessionVerbs;

} // namespace scriven
