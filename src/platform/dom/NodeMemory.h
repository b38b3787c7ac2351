#pragma once

#include <cstddef>
#include <memory>
#include <utility>

namespace scriven {

// Memory for the nodes of the tree. A large document is tens of thousands of small nodes made and freed
// together, so they are cut in turn from blocks of their own instead of one heap call each. A block goes
// back to the heap once the last node cut from it is freed, on whatever thread, however long a node is
// held after its tree is gone.
void* allocateNodeMemory(std::size_t bytes);
void releaseNodeMemory(void* memory, std::size_t bytes) noexcept;

template <typename T>
struct NodeAllocator {
    using value_type = T;
    static_assert(alignof(T) <= alignof(void*), "node memory is aligned for pointers only");

    NodeAllocator() = default;
    template <typename U>
    NodeAllocator(const NodeAllocator<U>&) noexcept
    {
    }
    T* allocate(std::size_t count) { return static_cast<T*>(allocateNodeMemory(count * sizeof(T))); }
    void deallocate(T* memory, std::size_t count) noexcept { releaseNodeMemory(memory, count * sizeof(T)); }
    template <typename U>
    bool operator==(const NodeAllocator<U>&) const noexcept
    {
        return true;
    }
};

// A node and its reference count in one piece of node memory.
template <typename T, typename... Args>
std::shared_ptr<T> makeNode(Args&&... args)
{
    return std::allocate_shared<T>(NodeAllocator<T>(), std::forward<Args>(args)...);
}

} // namespace scriven
