#include "platform/runtime/MessageLoop.h"

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <stdexcept>
#include <thread>

#include "platform/runtime/Timer.h"

namespace scriven {

namespace {
constexpr Millis kForever = std::numeric_limits<Millis>::max();
}

Millis SteadyClock::now() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

struct MessageLoop::TimerCore {
    Timer* owner = nullptr;
    Millis interval = 0;
    bool enabled = false;
    bool firing = false;
    bool scheduled = false;
    TimerKey key{};
};

MessageLoop::MessageLoop(ClockKind kind) : alive_(std::make_shared<bool>(true))
{
    if (kind == ClockKind::Virtual)
        clock_ = std::make_unique<VirtualClock>();
    else
        clock_ = std::make_unique<SteadyClock>();
}

MessageLoop::~MessageLoop()
{
    // A pending task may own controls whose destructors still unwatch or unschedule: drop the tasks while
    // the loop is whole, including any that those destructors post.
    while (!tasks_.empty()) {
        std::deque<Task> pending = std::move(tasks_);
        tasks_.clear();
    }
}

void MessageLoop::post(Task task) { tasks_.push_back(std::move(task)); }

MessageLoop::WatchId MessageLoop::watch(int fd, unsigned events, std::function<void(unsigned)> onReady)
{
    watches_.emplace(++lastWatch_, Watch{fd, events, std::move(onReady)});
    return lastWatch_;
}

void MessageLoop::changeWatch(WatchId id, unsigned events)
{
    if (auto it = watches_.find(id); it != watches_.end())
        it->second.events = events;
}

void MessageLoop::unwatch(WatchId id) { watches_.erase(id); }

void MessageLoop::schedule(const std::shared_ptr<TimerCore>& core, Millis due)
{
    unschedule(*core);
    core->key = {due, ++timerSeq_};
    core->scheduled = true;
    timers_.emplace(core->key, core);
}

void MessageLoop::unschedule(TimerCore& core)
{
    if (!core.scheduled)
        return;
    timers_.erase(core.key);
    core.scheduled = false;
}

const MessageLoop::TimerKey* MessageLoop::nextTimer() const
{
    return timers_.empty() ? nullptr : &timers_.begin()->first;
}

bool MessageLoop::hasSources() const { return !tasks_.empty() || !watches_.empty() || !timers_.empty(); }

bool MessageLoop::runTasks()
{
    // Only what was posted before this turn; tasks posted now wait for the next turn, so a task that posts
    // itself again cannot starve timers and descriptors.
    std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count && !tasks_.empty(); ++i) {
        Task task = std::move(tasks_.front());
        tasks_.pop_front();
        task();
    }
    return count > 0;
}

bool MessageLoop::pollDescriptors(Millis realTimeout)
{
    if (watches_.empty()) {
        if (realTimeout > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(realTimeout));
        return false;
    }
    std::vector<pollfd> fds;
    std::vector<WatchId> ids;
    fds.reserve(watches_.size());
    for (const auto& [id, w] : watches_) {
        short ev = 0;
        if (w.events & Readable)
            ev |= POLLIN;
        if (w.events & Writable)
            ev |= POLLOUT;
        fds.push_back(pollfd{w.fd, ev, 0});
        ids.push_back(id);
    }
    int timeout = realTimeout > std::numeric_limits<int>::max() ? -1 : static_cast<int>(realTimeout);
    int n = ::poll(fds.data(), fds.size(), timeout);
    if (n <= 0)
        return false;
    bool any = false;
    for (std::size_t i = 0; i < fds.size(); ++i) {
        if (fds[i].revents == 0)
            continue;
        auto it = watches_.find(ids[i]); // an earlier callback may have removed it
        if (it == watches_.end())
            continue;
        unsigned happened = 0;
        if (fds[i].revents & POLLIN)
            happened |= Readable;
        if (fds[i].revents & POLLOUT)
            happened |= Writable;
        if (fds[i].revents & POLLHUP)
            happened |= Hangup;
        if (fds[i].revents & (POLLERR | POLLNVAL))
            happened |= IoError;
        auto callback = it->second.onReady; // the callback may unwatch itself
        callback(happened);
        any = true;
    }
    return any;
}

bool MessageLoop::fireDueTimers()
{
    bool any = false;
    Millis now = clock_->now();
    // One pass over what is due now; a timer rescheduled by its own tick at `now` waits for the next turn.
    std::uint64_t seqLimit = timerSeq_;
    while (!timers_.empty()) {
        auto it = timers_.begin();
        if (it->first.first > now || it->first.second > seqLimit)
            break;
        auto core = it->second;
        unschedule(*core);
        if (core->firing) { // its handler is running further up: no re-entry, try again an interval later
            schedule(core, now + std::max<Millis>(core->interval, 1));
            continue;
        }
        core->firing = true;
        std::uint64_t restartBefore = core->key.second;
        core->owner->Tick();
        core->firing = false;
        any = true;
        // The owner may be gone, or the handler may have disabled or restarted it.
        if (core->owner && core->enabled && core->interval > 0 && !core->scheduled &&
            core->key.second == restartBefore)
            schedule(core, now + core->interval);
        now = clock_->now();
    }
    return any;
}

bool MessageLoop::turn(Millis deadline, bool mayWait)
{
    bool busy = runTasks();
    busy |= pollDescriptors(0);
    busy |= fireDueTimers();
    if (busy || !mayWait)
        return busy;

    Millis now = clock_->now();
    Millis wake = deadline;
    if (const TimerKey* next = nextTimer())
        wake = std::min(wake, next->first);

    if (clock_->isVirtual()) {
        // Real descriptors first get a short real wait; then virtual time jumps to what is due next.
        if (!watches_.empty() && pollDescriptors(virtualIdleWait_))
            return true;
        if (wake != kForever && wake > now)
            static_cast<VirtualClock&>(*clock_).set(wake);
        return fireDueTimers();
    }
    Millis wait = wake == kForever ? -1 : std::max<Millis>(0, wake - now);
    if (wait < 0 && watches_.empty())
        return false;
    bool ready = pollDescriptors(wait < 0 ? std::numeric_limits<int>::max() : wait);
    return fireDueTimers() || ready;
}

void MessageLoop::doEvents() { turn(kForever, false); }

void MessageLoop::runModal(const std::function<bool()>& until) { runModalFor(until, kForever); }

bool MessageLoop::runModalFor(const std::function<bool()>& until, Millis limit)
{
    Millis deadline = limit == kForever ? kForever : clock_->now() + limit;
    ++modalDepth_;
    struct Depth {
        int& depth;
        ~Depth() { --depth; }
    } depth{modalDepth_};
    while (!until()) {
        if (clock_->now() >= deadline)
            return false;
        if (!hasSources() && deadline == kForever)
            throw std::logic_error("the message loop would wait forever: nothing left that could end the wait");
        if (!hasSources() && clock_->isVirtual()) {
            static_cast<VirtualClock&>(*clock_).set(deadline);
            return until();
        }
        turn(deadline, true);
    }
    return true;
}

void MessageLoop::advance(Millis ms)
{
    if (!clock_->isVirtual())
        throw std::logic_error("advance() needs the virtual clock");
    auto& clock = static_cast<VirtualClock&>(*clock_);
    Millis target = clock.now() + ms;
    for (;;) {
        settle();
        const TimerKey* next = nextTimer();
        if (!next || next->first > target)
            break;
        clock.set(std::max(clock.now(), next->first));
    }
    clock.set(target);
    settle();
}

void MessageLoop::settle()
{
    // Something that is ready on every turn (a task that posts itself, a descriptor nobody reads) would
    // keep a test in here for ever; fail it instead.
    for (int turns = 0; turn(kForever, false); ++turns) {
        if (turns > 1'000'000)
            throw std::logic_error("the message loop never settles: something is ready on every turn");
    }
}

Timer::Timer(MessageLoop& loop, Millis interval, bool enabled)
    : loop_(&loop), loopAlive_(loop.alive_), core_(std::make_shared<MessageLoop::TimerCore>())
{
    core_->owner = this;
    core_->interval = interval;
    core_->enabled = enabled;
    restart();
}

Timer::~Timer()
{
    core_->owner = nullptr;
    core_->enabled = false;
    if (!loopAlive_.expired())
        loop_->unschedule(*core_);
}

Millis Timer::interval() const { return core_->interval; }

void Timer::setInterval(Millis ms)
{
    core_->interval = std::max<Millis>(ms, 0);
    restart();
}

bool Timer::enabled() const { return core_->enabled; }

void Timer::setEnabled(bool on)
{
    if (on == core_->enabled)
        return;
    core_->enabled = on;
    restart();
}

void Timer::restart()
{
    if (loopAlive_.expired())
        return;
    loop_->unschedule(*core_);
    if (core_->enabled && core_->interval > 0)
        loop_->schedule(core_, loop_->now() + core_->interval);
    else
        core_->key.second = 0; // tells a running tick that it was stopped and must not reschedule
}

} // namespace scriven
