#pragma once

#include <memory>

#include "platform/runtime/Event.h"
#include "platform/runtime/MessageLoop.h"

namespace scriven {

// The Timer control: `Tick` is raised every `interval` milliseconds while enabled. Enabling (or changing the
// interval) restarts the interval; an interval of 0 never ticks; a tick never re-enters its own handler, and
// disabling inside the handler stops the timer. The Timer control's own event is named Timer; C++ does not
// allow a member named like its class, hence Tick.
class Timer {
public:
    explicit Timer(MessageLoop& loop, Millis interval = 0, bool enabled = false);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    Millis interval() const;
    void setInterval(Millis ms);
    bool enabled() const;
    void setEnabled(bool on);

    Event<> Tick;

private:
    void restart();

    MessageLoop* loop_;
    std::weak_ptr<bool> loopAlive_;
    std::shared_ptr<MessageLoop::TimerCore> core_;
};

} // namespace scriven
