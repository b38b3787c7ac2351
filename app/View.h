#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "Container.h"
#include "ViewServer.h"
#include "platform/display/Input.h"
#include "platform/display/ScreenPicture.h"
#include "platform/display/ViewUserDriver.h"
#include "platform/runtime/Timer.h"

namespace scriven {

struct ViewSettings {
    int port = 0;
};

// The editor shown in a browser: the view's server, the picture sent to every connected view after each
// turn of the loop in which something changed, and what the views send run on the UI thread. With
// `answersModal` the person at the view answers the modal things (else the session's script does).
class View {
public:
    View(Container& container, const std::string& page, const ViewSettings& settings, bool answersModal,
         std::ostream& log);
    ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    std::string address() const { return server_.address(); }
    // The person closed the view: its close button, or every view gone for a few seconds.
    bool closed() const;
    bool connectedOnce() const { return connectedOnce_; }
    // Sends the last changes and the end to the views, then stops serving.
    void finish();

private:
    void flush();
    void arrived();

    Container& container_;
    std::ostream& log_;
    ScreenPicture picture_;
    Input input_;
    ViewServer server_;
    std::optional<ViewUserDriver> driver_;
    Timer ticker_;
    MessageLoop::WatchId watch_ = 0;
    bool connectedOnce_ = false;
    Millis emptySince_ = 0;
    bool finished_ = false;
};

} // namespace scriven
