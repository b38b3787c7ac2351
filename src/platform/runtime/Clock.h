#pragma once

#include <cstdint>

namespace scriven {

// Milliseconds on the loop's clock; only differences mean anything.
using Millis = std::int64_t;

// The loop's time source. The program uses the steady clock; tests use the virtual one and move it on
// themselves, so that hours of timers run in microseconds.
class Clock {
public:
    virtual ~Clock() = default;
    virtual Millis now() const = 0;
    virtual bool isVirtual() const = 0;
};

class SteadyClock final : public Clock {
public:
    Millis now() const override;
    bool isVirtual() const override { return false; }
};

class VirtualClock final : public Clock {
public:
    explicit VirtualClock(Millis start = 0) : now_(start) {}
    Millis now() const override { return now_; }
    bool isVirtual() const override { return true; }
    // Only the message loop moves it, so that timers due in between fire in order.
    void set(Millis t) { now_ = t; }

private:
    Millis now_;
};

} // namespace scriven
