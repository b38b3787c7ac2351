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
        if (static_cast<std::size_t>(count_) == store_.size())
            store_.resize(store_.size() + growBy);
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
        auto highestIndex = static_cast<std::int32_t>(store_.size()) - 1;
        if (count_ < highestIndex - growBy)
            store_.resize(store_.size() - growBy);
    }

    static constexpr std::int32_t growBy = 100;
    std::vector<Entry> store_;
    std::int32_t count_ = 0;
};

using Stack = BasicStack<SimpleElementRef>;

} // namespace scriven
