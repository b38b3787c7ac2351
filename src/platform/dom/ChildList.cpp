#include "platform/dom/ChildList.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <stdexcept>

#include "platform/dom/Node.h"

namespace scriven {

namespace {

using Allocator = std::allocator<ChildList::value_type>;

ChildList::value_type* allocateEmpty(std::size_t count)
{
    ChildList::value_type* slots = Allocator().allocate(count);
    std::uninitialized_value_construct_n(slots, count);
    return slots;
}

void release(ChildList::value_type* slots, std::size_t count)
{
    if (!slots)
        return;
    std::destroy_n(slots, count);
    Allocator().deallocate(slots, count);
}

} // namespace

ChildList::ChildList(ChildList&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)), gapStart_(std::exchange(other.gapStart_, 0))
{
}

ChildList& ChildList::operator=(ChildList&& other) noexcept
{
    if (this != &other) {
        release(data_, capacity_);
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
        gapStart_ = std::exchange(other.gapStart_, 0);
    }
    return *this;
}

ChildList::~ChildList() { release(data_, capacity_); }

void ChildList::openAt(std::size_t index, std::size_t room)
{
    if (room > gap()) {
        // Grows as a vector does, so that a list filled at its end costs the same; the gap lands at `index`.
        const std::size_t needed = size_ + room;
        if (needed > std::numeric_limits<std::uint32_t>::max())
            throw std::length_error("too many children");
        const std::size_t capacity =
            std::min<std::size_t>(std::max<std::size_t>(needed, 2 * std::size_t{capacity_}),
                                  std::numeric_limits<std::uint32_t>::max());
        value_type* slots = allocateEmpty(capacity);
        const std::size_t after = size_ - index;
        for (std::size_t i = 0; i < index; ++i)
            slots[i] = std::move((*this)[i]);
        for (std::size_t i = 0; i < after; ++i)
            slots[capacity - after + i] = std::move((*this)[index + i]);
        release(data_, capacity_);
        data_ = slots;
        capacity_ = static_cast<std::uint32_t>(capacity);
        gapStart_ = static_cast<std::uint32_t>(index);
        return;
    }
    const std::size_t length = gap();
    if (index < gapStart_)
        std::move_backward(data_ + index, data_ + gapStart_, data_ + gapStart_ + length);
    else if (index > gapStart_)
        std::move(data_ + gapStart_ + length, data_ + index + length, data_ + gapStart_);
    gapStart_ = static_cast<std::uint32_t>(index);
}

void ChildList::erase(const_iterator from, const_iterator to)
{
    const std::size_t count = to.index_ - from.index_;
    if (count == 0)
        return;
    // The erased children join the gap, which then starts where they did.
    openAt(from.index_, 0);
    value_type* first = data_ + gapStart_ + gap();
    for (std::size_t i = 0; i < count; ++i)
        first[i].reset();
    size_ -= static_cast<std::uint32_t>(count);
}

void ChildList::clear()
{
    release(data_, capacity_);
    data_ = nullptr;
    size_ = capacity_ = gapStart_ = 0;
}

ChildList::operator std::vector<value_type>() &&
{
    std::vector<value_type> nodes;
    nodes.reserve(size_);
    for (std::size_t i = 0; i < size_; ++i)
        nodes.push_back(std::move((*this)[i]));
    clear();
    return nodes;
}

} // namespace scriven
