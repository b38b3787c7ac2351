#pragma once

#include <functional>

#include "platform/display/ScreenPicture.h"
#include "platform/ui/UserDriver.h"

namespace scriven {

// The person at the view answers the modal things: each one that opens joins the picture's modal stack and
// waits in its nested loop, where the view's input keeps flowing, until the person has closed it. When the
// person has gone (`gone` holds), what is open is dismissed as a person would: the close box, Escape, Cancel.
// Installs itself as the thread's driver for its lifetime.
class ViewUserDriver : public UserDriver {
public:
    ViewUserDriver(UiThread& ui, ScreenPicture& picture, std::function<bool()> gone);
    ~ViewUserDriver() override;
    ViewUserDriver(const ViewUserDriver&) = delete;
    ViewUserDriver& operator=(const ViewUserDriver&) = delete;

    void opened(ModalThing& thing) override;

private:
    UiThread& ui_;
    ScreenPicture& picture_;
    std::function<bool()> gone_;
    UserDriver* replaced_;
};

} // namespace scriven
