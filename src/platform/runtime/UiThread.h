#pragma once

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/runtime/MessageLoop.h"
#include "platform/runtime/RuntimeError.h"

namespace scriven {

// What is held once per user-interface thread: the message loop, and the module state of the controls
// created on the thread (the property store, the editor flags, the debug log, ...). Each of those is one
// object of its own type, made on first use and shared by every control that holds this UiThread. Tests
// make one per test, so tests never share state.
class UiThread {
public:
    explicit UiThread(ClockKind clock = ClockKind::Steady) : loop_(std::make_unique<MessageLoop>(clock)) {}
    ~UiThread()
    {
        // Module state may hold timers and watches of the loop: it goes first, newest first.
        while (!state_.empty())
            state_.pop_back();
    }
    UiThread(const UiThread&) = delete;
    UiThread& operator=(const UiThread&) = delete;

    MessageLoop& loop() { return *loop_; }

    // The one T of this thread; made with T(UiThread&) when it has such a constructor, else T().
    template <typename T>
    T& state()
    {
        for (auto& [type, object] : state_) {
            if (type == std::type_index(typeid(T)))
                return *static_cast<T*>(object.get());
        }
        std::shared_ptr<T> made;
        if constexpr (std::is_constructible_v<T, UiThread&>)
            made = std::make_shared<T>(*this);
        else
            made = std::make_shared<T>();
        state_.emplace_back(std::type_index(typeid(T)), made);
        return *made;
    }

    // Where error handlers write their lines; the debug log replaces it. Writes nothing until then.
    const LogSink& log() const { return log_; }
    void setLog(LogSink sink) { log_ = std::move(sink); }

private:
    std::unique_ptr<MessageLoop> loop_;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> state_;
    LogSink log_ = [](std::string_view) {};
};

} // namespace scriven
