#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/runtime/Clock.h"

namespace scriven {

class Timer;

enum class ClockKind { Steady, Virtual };

// The one loop of a user-interface thread. Everything that the system calls an event (timer ticks, socket
// readiness, surface events, user input) runs as a task on it. Modal things nest with runModal(); nesting is
// last in, first out, and every timer, task and descriptor keeps flowing inside.
class MessageLoop {
public:
    using Task = std::function<void()>;
    using WatchId = std::uint64_t;
    enum IoEvents : unsigned { Readable = 1, Writable = 2, Hangup = 4, IoError = 8 };

    explicit MessageLoop(ClockKind kind = ClockKind::Steady);
    ~MessageLoop();
    MessageLoop(const MessageLoop&) = delete;
    MessageLoop& operator=(const MessageLoop&) = delete;

    Millis now() const { return clock_->now(); }
    bool usesVirtualClock() const { return clock_->isVirtual(); }

    // Runs after everything already posted, on a later turn of the loop.
    void post(Task task);

    // Calls onReady with the IoEvents that happened whenever fd is ready for one of `events`.
    WatchId watch(int fd, unsigned events, std::function<void(unsigned)> onReady);
    void changeWatch(WatchId id, unsigned events);
    void unwatch(WatchId id);

    // Runs what is pending once, without waiting: the tasks posted before the call, ready descriptors and
    // the timers that are due.
    void doEvents();

    // Runs the loop until `until` holds. Throws std::logic_error when nothing could ever make it hold (no
    // task, descriptor or timer left), since a real loop would then hang.
    void runModal(const std::function<bool()>& until);

    // Like runModal, but gives up when `limit` milliseconds of the loop's clock have passed; false then.
    bool runModalFor(const std::function<bool()>& until, Millis limit);

    // Virtual clock only: moves time on by `ms`, firing the due timers in time order and running the tasks
    // they post in between.
    void advance(Millis ms);

    // With the virtual clock, how long a waiting loop gives real descriptors (loopback sockets) to become
    // ready before it moves virtual time on to the next timer.
    void setVirtualIdleWait(Millis realMs) { virtualIdleWait_ = realMs; }

    int modalDepth() const { return modalDepth_; }

private:
    friend class Timer;
    struct TimerCore;
    using TimerKey = std::pair<Millis, std::uint64_t>;

    struct Watch {
        int fd;
        unsigned events;
        std::function<void(unsigned)> onReady;
    };

    void schedule(const std::shared_ptr<TimerCore>& core, Millis due);
    void unschedule(TimerCore& core);

    bool runTasks();
    bool pollDescriptors(Millis realTimeout);
    bool fireDueTimers();
    bool turn(Millis deadline, bool mayWait);
    bool hasSources() const;
    void settle();
    const TimerKey* nextTimer() const;

    std::unique_ptr<Clock> clock_;
    std::deque<Task> tasks_;
    std::map<WatchId, Watch> watches_;
    WatchId lastWatch_ = 0;
    std::map<TimerKey, std::shared_ptr<TimerCore>> timers_;
    std::uint64_t timerSeq_ = 0;
    int modalDepth_ = 0;
    Millis virtualIdleWait_ = 20;
    std::shared_ptr<bool> alive_;
};

} // namespace scriven
