/*
 * Checks the loop that runs timers, posted tasks, descriptor watches and modal waits, which may
 * nest inside handlers. Most cases use a virtual clock, moved on by advance and by modal waits, so
 * that tick counts and times can be compared exactly. The descriptor and steady clock cases use a
 * default loop, with a real pipe and real elapsed time. The last case covers the order in which a
 * loop and its pending tasks are destroyed.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/runtime/MessageLoop.h"
#include "platform/runtime/Timer.h"

using namespace scriven;

namespace {

// The framework makes a new fixture for each test, so each one starts with an empty loop at time
// 0.
struct VirtualLoop : testing::Test {
    MessageLoop loop{ClockKind::Virtual};
};

} // namespace

TEST_F(VirtualLoop, ThreeTimersRunForAThousandSecondsInOrderAndCountedExactly)
{
    Timer fast(loop, 50, true), second(loop, 1000, true), slow(loop, 300'000, true);
    std::vector<std::pair<Millis, char>> ticks;
    fast.Tick.connect([&] { ticks.emplace_back(loop.now(), 'f'); });
    second.Tick.connect([&] { ticks.emplace_back(loop.now(), 's'); });
    slow.Tick.connect([&] { ticks.emplace_back(loop.now(), 'k'); });

    auto started = std::chrono::steady_clock::now();
    loop.advance(1'000'000);
    auto took = std::chrono::steady_clock::now() - started;

    std::size_t f = 0, s = 0, k = 0;
    for (auto& [at, which] : ticks) {
        f += which == 'f', s += which == 's', k += which == 'k';
    }
    // The counts are the span divided by each interval: 1,000,000 / 50 = 20000 and 1,000,000 /
    // 1000 = 1000, while the slow timer fires at 300,000, 600,000 and 900,000.
    EXPECT_EQ(f, 20000u);
    EXPECT_EQ(s, 1000u);
    EXPECT_EQ(k, 3u);
    // Equal times are allowed, since several timers can be due at the same instant, as all three
    // are at 300,000.
    for (std::size_t i = 1; i < ticks.size(); ++i)
        ASSERT_LE(ticks[i - 1].first, ticks[i].first) << "tick " << i << " fired out of time order";
    // The end of the span is included: a tick due exactly then still runs within advance.
    EXPECT_EQ(ticks.back().first, 1'000'000);
    EXPECT_LT(took, std::chrono::seconds(1));
}

TEST_F(VirtualLoop, TimerControlSemantics)
{
    Timer timer(loop, 100);
    int ticks = 0;
    timer.Tick.connect([&] { ++ticks; });

    loop.advance(500);
    EXPECT_EQ(ticks, 0) << "a disabled timer must not tick";

    timer.setEnabled(true);
    // Ticks fall at 100 and 200 ms, leaving 50 ms of a third interval that the restart below must
    // discard.
    loop.advance(250);
    EXPECT_EQ(ticks, 2);

    // Enabling again restarts the interval from now.
    timer.setEnabled(false);
    timer.setEnabled(true);
    loop.advance(99);
    EXPECT_EQ(ticks, 2);
    loop.advance(1);
    EXPECT_EQ(ticks, 3);

    // So does a new interval.
    loop.advance(50);
    // The 50 ms already waited do not count, so the next tick is due a full 200 ms after this
    // call.
    timer.setInterval(200);
    loop.advance(199);
    EXPECT_EQ(ticks, 3);
    loop.advance(1);
    EXPECT_EQ(ticks, 4);

    timer.setInterval(0);
    loop.advance(10'000);
    EXPECT_EQ(ticks, 4) << "interval 0 never ticks";
}

TEST_F(VirtualLoop, TimerDisabledInsideItsHandlerDoesNotFireAgain)
{
    Timer timer(loop, 10, true);
    int ticks = 0;
    timer.Tick.connect([&] {
        ++ticks;
        // Left enabled, the timer would tick 100 times in the span below.
        timer.setEnabled(false);
    });
    loop.advance(1000);
    EXPECT_EQ(ticks, 1);
}

TEST_F(VirtualLoop, TickNeverReentersItsOwnHandler)
{
    Timer timer(loop, 10, true), other(loop, 10, true);
    int depth = 0, maxDepth = 0, ticks = 0, otherTicks = 0;
    other.Tick.connect([&] { ++otherTicks; });
    timer.Tick.connect([&] {
        ++ticks;
        // The depth goes up on entry and down on exit, so a nested call of this handler would show
        // as a maximum of 2.
        maxDepth = std::max(maxDepth, ++depth);
        if (ticks == 1) // a modal wait inside the handler keeps the other timers going
            loop.runModalFor([] { return false; }, 200);
        --depth;
    });
    loop.advance(300);
    EXPECT_EQ(maxDepth, 1);
    // The wait of 200 ms alone covers 20 intervals of the other timer.
    EXPECT_GE(otherTicks, 20);
    EXPECT_GT(ticks, 1) << "it resumes after its handler returned";
}

TEST_F(VirtualLoop, TimerDestroyedInsideItsHandler)
{
    auto timer = std::make_unique<Timer>(loop, 10, true);
    int ticks = 0;
    timer->Tick.connect([&] {
        ++ticks;
        // This destroys the Timer while its own Tick is calling the handler, so the dispatch must
        // finish without using the timer again, and no later tick may arrive.
        timer.reset();
    });
    loop.advance(100);
    EXPECT_EQ(ticks, 1);
}

TEST_F(VirtualLoop, PostedTasksRunInOrderAndDoEventsRunsWhatIsPendingOnce)
{
    std::string trace;
    loop.post([&] {
        trace += 'a';
        // A task posted by a running task waits for the next doEvents; a task that keeps posting
        // itself therefore cannot hold one call forever.
        loop.post([&] { trace += 'c'; });
    });
    loop.post([&] { trace += 'b'; });
    loop.doEvents();
    EXPECT_EQ(trace, "ab");
    loop.doEvents();
    EXPECT_EQ(trace, "abc");
}

TEST_F(VirtualLoop, NestedModalLoopsKeepEverythingFlowingAndReturnLastInFirstOut)
{
    Timer timer(loop, 100, true);
    int ticks = 0;
    timer.Tick.connect([&] { ++ticks; });
    bool outerDone = false, innerDone = false;
    std::vector<std::string> returns;

    loop.post([&] {
        // The inner wait begins after the outer one, and its condition comes later; the outer one's
        // condition holds first but it can only return after the inner one did.
        loop.runModal([&] { return innerDone; });
        returns.push_back("inner");
    });
    loop.post([&] { outerDone = true; });
    Timer finisher(loop, 1000, true);
    finisher.Tick.connect([&] {
        innerDone = true;
        finisher.setEnabled(false);
    });
    // This wait runs the first task, which starts the inner wait on top of it. The inner wait then
    // runs the second task and the timers until finisher ticks at 1000 ms, and returns before
    // control gets back here.
    loop.runModal([&] { return outerDone && innerDone; });
    returns.push_back("outer");

    EXPECT_EQ(returns, (std::vector<std::string>{"inner", "outer"}));
    // The tenth tick is due at 1000 ms, the same instant as finisher's, and still has to run
    // before the waits end.
    EXPECT_EQ(ticks, 10) << "timers keep running inside the nested wait";
    EXPECT_EQ(loop.modalDepth(), 0);
}

TEST_F(VirtualLoop, ModalLoopThatCouldNeverEndIsAnError)
{
    // With no timer, task or watch, nothing could ever change the condition, so an unlimited wait
    // throws instead of hanging. A limited one moves the clock to its limit and returns false.
    EXPECT_THROW(loop.runModal([] { return false; }), std::logic_error);
    EXPECT_FALSE(loop.runModalFor([] { return false; }, 5000));
    EXPECT_EQ(loop.now(), 5000);
}

TEST_F(VirtualLoop, ModalWaitWithTimeLimitOnTheLoopsClock)
{
    Timer timer(loop, 1000, true);
    int ticks = 0;
    timer.Tick.connect([&] { ++ticks; });
    EXPECT_TRUE(loop.runModalFor([&] { return ticks == 3; }, 10'000));
    EXPECT_EQ(loop.now(), 3000);
    // The limit counts from the current time: 3000 + 2500 = 5500, which leaves room for the ticks
    // at 4000 and 5000.
    EXPECT_FALSE(loop.runModalFor([&] { return ticks == 100; }, 2500));
    EXPECT_EQ(ticks, 5);
}

TEST(MessageLoopDescriptors, ReadinessIsDeliveredAndAWatchMayRemoveItself)
{
    MessageLoop loop;
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    std::string received;
    // The id is captured by reference because it is assigned only once watch has returned; the
    // handler reads it later, when the loop calls it.
    MessageLoop::WatchId id = loop.watch(fds[0], MessageLoop::Readable, [&](unsigned events) {
        ASSERT_TRUE(events & MessageLoop::Readable);
        char buffer[16];
        ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        // A failed read returns -1, which must not reach append as a length.
        received.append(buffer, n > 0 ? n : 0);
        loop.unwatch(id);
    });
    loop.post([&] { ASSERT_EQ(::write(fds[1], "ping", 4), 4); });
    loop.runModal([&] { return !received.empty(); });
    EXPECT_EQ(received, "ping");
    ::close(fds[0]);
    ::close(fds[1]);
}

TEST(MessageLoopRealClock, TimersFireOnTheSteadyClock)
{
    MessageLoop loop;
    // Before the timer starts counting, so that the three intervals lie inside what is measured.
    Millis start = loop.now();
    Timer timer(loop, 5, true);
    int ticks = 0;
    timer.Tick.connect([&] { ++ticks; });
    loop.runModal([&] { return ticks == 3; });
    // Three intervals of 5 ms give a lower bound only, since a busy machine may deliver ticks
    // late.
    EXPECT_GE(loop.now() - start, 15);
}

TEST(MessageLoopLifetime, PendingTasksAreDroppedWhileTheLoopIsWhole)
{
    // A task that owns a timer (as a form's controls do until their deferred release runs) is destroyed
    // with the loop; the timer must still find the loop intact when it unschedules itself.
    auto loop = std::make_unique<MessageLoop>(ClockKind::Virtual);
    auto owned = std::make_shared<Timer>(*loop, 10, true);
    std::weak_ptr<Timer> watch = owned;
    // The move leaves the task as the timer's only owner, so the weak pointer expires when the
    // task is destroyed.
    loop->post([keep = std::move(owned), &loop] { (void)keep; loop->post([] {}); });
    loop.reset();
    EXPECT_TRUE(watch.expired());
}
