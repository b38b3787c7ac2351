/*
 * Keeps one driver pointer per UI thread, hands it each modal thing that is run, then loops until
 * that thing has closed.
 */
#include "platform/ui/UserDriver.h"

namespace scriven {

namespace {
struct DriverSlot {
    UserDriver* driver = nullptr;
};
} // namespace

std::string ModalThing::describe() const
{
    std::string text = "the ";
    text += modalKind();
    text += " \"";
    text += modalName();
    text += '"';
    return text;
}

UserDriver* userDriver(UiThread& thread) { return thread.state<DriverSlot>().driver; }

// The slot does not own the driver; the returned pointer lets a caller put the earlier one back.
UserDriver* setUserDriver(UiThread& thread, UserDriver* driver)
{
    auto& slot = thread.state<DriverSlot>();
    UserDriver* before = slot.driver;
    slot.driver = driver;
    return before;
}

void runModalThing(UiThread& thread, ModalThing& thing)
{
    UserDriver* driver = userDriver(thread);
    if (!driver)
        throw UserDriverError(thing.describe() + " opened, and no user driver is there to answer it");
    driver->opened(thing);
    // The driver may have closed the thing already, in which case the condition holds from the
    // start.
    thread.loop().runModal([&] { return !thing.modalOpen(); });
}

} // namespace scriven
