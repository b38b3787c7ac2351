/*
 * Keeps element references last in, first out, in a store resized by growBy places at a time.
 */
#include "net/Stack.h"

#include <utility>

namespace scriven {

void Stack::Push(SimpleElementRef se)
{
    if (static_cast<std::size_t>(count_) == store_.size())
        store_.resize(store_.size() + growBy);
    store_[static_cast<std::size_t>(count_++)] = std::move(se);
}

SimpleElementRef Stack::Pop()
{
    if (count_ == 0)
        return nullptr;
    SimpleElementRef top = std::move(store_[static_cast<std::size_t>(--count_)]);
    store_[static_cast<std::size_t>(count_)] = nullptr;
    shrinkWhenSparse();
    return top;
}

SimpleElementRef Stack::Peek()
{
    if (count_ == 0)
        return nullptr;
    SimpleElementRef top = store_[static_cast<std::size_t>(count_ - 1)];
    shrinkWhenSparse();
    return top;
}

// Slack of more than one step is kept so that pushes and pops around a boundary do not resize each
// time: 300 places shrink to 200 once the count is below 199.
void Stack::shrinkWhenSparse()
{
    auto highestIndex = static_cast<std::int32_t>(store_.size()) - 1;
    if (count_ < highestIndex - growBy)
        store_.resize(store_.size() - growBy);
}

} // namespace scriven
