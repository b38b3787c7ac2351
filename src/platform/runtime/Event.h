#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace scriven {

// A control's event: its owner connects handlers, raising it calls them synchronously in connection order.
// A handler may connect or disconnect handlers (its own included) while the event is being raised.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Connection = std::size_t;

    Connection connect(Handler handler)
    {
        slots_.push_back(std::make_shared<Slot>(Slot{++lastId_, std::move(handler)}));
        return lastId_;
    }

    void disconnect(Connection id)
    {
        for (auto it = slots_.begin(); it != slots_.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->handler = nullptr;
                slots_.erase(it);
                return;
            }
        }
    }

    void disconnectAll()
    {
        for (auto& slot : slots_)
            slot->handler = nullptr;
        slots_.clear();
    }

    bool connected() const { return !slots_.empty(); }

    void operator()(Args... args) const
    {
        // A copy, so that handlers may change the connections; a slot disconnected meanwhile is skipped.
        // The last handler is given the arguments themselves: a large text is not copied for it.
        auto snapshot = slots_;
        for (std::size_t i = 0; i < snapshot.size(); ++i) {
            if (!snapshot[i]->handler)
                continue;
            if (i + 1 == snapshot.size())
                snapshot[i]->handler(std::forward<Args>(args)...);
            else
                snapshot[i]->handler(args...);
        }
    }

private:
    struct Slot {
        Connection id;
        Handler handler;
    };
    std::vector<std::shared_ptr<Slot>> slots_;
    Connection lastId_ = 0;
};

} // namespace scriven
