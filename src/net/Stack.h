#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "net/SimpleElement.h"

namespace scriven {

// The open elements while a document is read. The store grows and shrinks in steps of growBy places.
template <typename Entry>
class BasicStack {
public:
    void Push(Entry se)
    {
        if (count_ == places_)
            resize(places_ + growBy);
        store_[static_cast<std::size_t>(count_++)] = std::move(se);
    }
    // No entry (the value of an empty one) when the stack is empty.
    Entry Pop()
    {
        if (count_ == 0)
            return Entry{};
        Entry top = std::move(store_[static_cast<std::size_t>(--count_)]);
        store_[static_cast<std::size_t>(count_)] = Entry{};
        shrinkWhenSparse();
        return top;
    }
    Entry Peek()
    {
        if (count_ == 0)
            return Entry{};
        Entry top = store_[static_cast<std::size_t>(count_ - 1)];
        shrinkWhenSparse();
        return top;
    }
    std::int32_t Count() const { return count_; }

private:
    void shrinkWhenSparse()
    {
        std::int32_t highestIndex = places_ - 1;
        if (count_ < highestIndex - growBy)
            resize(places_ - growBy);
    }
    void resize(std::int32_t places)
    {
        store_.resize(static_cast<std::size_t>(places));
        places_ = places;
    }

    static constexpr std::int32_t growBy = 100;
    std::vector<Entry> store_;
    std::int32_t count_ = 0;
    std::int32_t places_ = 0; // the size of store_, kept apart as it is asked for on every step
};

using Stack = BasicStack<SimpleElementRef>;

} // namespace scriven
