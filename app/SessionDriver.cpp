/*
 * Prints each modal thing that opens in a session and has it answered. Construction installs the
 * driver on the UI thread, and destruction puts the former one back. In between, an opened thing
 * is printed first, then goes to the next queued popup action if it is a popup and one is waiting,
 * or else to the scripted answers. A refusal is both rethrown and kept until takeFailure collects
 * it.
 */
#include "SessionDriver.h"

#include "control/diagnostics/frmMessageWindow.h"
#include "platform/dom/Document.h"
#include "platform/system/Lines.h"
#include "platform/runtime/Text.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PopupMenu.h"

namespace scriven {

namespace {

// The lines of a text that show something, joined by " / ".
std::string oneLine(std::string_view text)
{
    // Blank lines vanish without leaving a separator: "a", "", " b " gives "a / b".
    std::string joined;
    for (std::string_view line : splitLines(text)) {
        std::string_view shown = trim(line);
        if (shown.empty())
            continue;
        if (!joined.empty())
            joined += " / ";
        joined += shown;
    }
    return joined;
}

// What a person reads in the message window: its message as the browser shows it.
std::string messageText(frmMessageWindow& window)
{
    // The text box holds markup, so it is loaded into a scratch document and read back as text;
    // without a body the result is empty.
    std::shared_ptr<Document> shown = Document::create();
    shown->load(window.controls().Text1.text());
    std::shared_ptr<Element> body = shown->body();
    return body ? oneLine(body->innerText()) : std::string();
}

} // namespace

SessionDriver::SessionDriver(UiThread& ui, EventPrinter& printer)
    : ui_(ui), printer_(printer), answers_(ui), replaced_(setUserDriver(ui, this))
{
}

SessionDriver::~SessionDriver() { setUserDriver(ui_, replaced_); }

std::string SessionDriver::takeFailure()
{
    // Swapping also empties failure_, which lets opened record the next failure.
    std::string failure;
    failure.swap(failure_);
    return failure;
}

void SessionDriver::print(ModalThing& thing)
{
    if (auto* window = dynamic_cast<frmMessageWindow*>(&thing)) {
        MessageWindowControls& c = window->controls();
        std::string text = "message window \"" + window->caption() + "\"";
        if (c.Label1.visible())
            text += " label \"" + c.Label1.caption() + "\"";
        return printer_.line(text + ": " + messageText(*window));
    }
    if (auto* box = dynamic_cast<MessageBox*>(&thing))
        return printer_.line("message box \"" + box->title() + "\": " + oneLine(box->prompt()));
    if (auto* popup = dynamic_cast<TrackedPopup*>(&thing))
        return printer_.line("popup menu: " + popup->modalName());
    printer_.line(std::string(thing.modalKind()) + " \"" + thing.modalName() + "\" opened");
}

void SessionDriver::opened(ModalThing& thing)
{
    print(thing);
    try {
        auto* popup = dynamic_cast<TrackedPopup*>(&thing);
        if (popup && !menuChoice_.empty()) {
            // The action leaves the queue before it runs, so a popup opened meanwhile gets the
            // following action.
            PopupAction action = std::move(menuChoice_.front());
            menuChoice_.pop_front();
            action(*popup);
            return;
        }
        answers_.opened(thing);
    } catch (const UserDriverError& e) {
        // Only the first failure is kept until it is taken; later ones are still thrown.
        if (failure_.empty())
            failure_ = e.what();
        throw;
    }
}

} // namespace scriven
