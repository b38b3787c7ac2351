#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/runtime/UiThread.h"

namespace scriven {

// The kinds of modal things of this layer; later layers announce kinds of their own ("find dialog",
// "context menu", ...).
namespace modal {
inline constexpr std::string_view Form = "form";
inline constexpr std::string_view MessageBox = "message box";
inline constexpr std::string_view FileDialog = "file dialog";
inline constexpr std::string_view ColorDialog = "colour dialog";
inline constexpr std::string_view PopupMenu = "popup menu";
} // namespace modal

// Something that waits for a person: a modal form, a message box, a chooser, a tracked popup. It says
// what it is and whether it is still open; what a person can do with it are the members of its own type.
class ModalThing {
public:
    virtual ~ModalThing() = default;
    virtual std::string_view modalKind() const = 0;
    virtual std::string modalName() const = 0;
    virtual bool modalOpen() const = 0;
    // "the message box "Save As"", for messages.
    std::string describe() const;
};

// A driver was asked for what a person could not or would not do: a modal thing that opened with no
// answer for it, an answer left over, an action on a disabled control, a wait that ran out. Not a run-time
// error, so that no error handler of the system takes it for one of its own.
class UserDriverError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Whoever answers the modal things: a person in the program, a script in the tests and sessions. When a
// modal thing opens it is handed to the thread's driver, which acts on it through its controls as a person
// would and so, sooner or later, closes it. Nothing in the system knows which driver runs.
class UserDriver {
public:
    virtual ~UserDriver() = default;
    // Called when the thing has opened, before its modal loop runs; may act at once, or wait inside
    // nested loops of its own before acting.
    virtual void opened(ModalThing& thing) = 0;
};

// The driver of the thread, nullptr when none is installed.
UserDriver* userDriver(UiThread& thread);
// Installs a driver (nullptr: none) and returns the one it replaces.
UserDriver* setUserDriver(UiThread& thread, UserDriver* driver);

// Shows a modal thing: hands it to the thread's driver, then runs the message loop (timers, sockets and
// posted events keep flowing) until it has closed. UserDriverError when no driver is installed.
void runModalThing(UiThread& thread, ModalThing& thing);

} // namespace scriven
