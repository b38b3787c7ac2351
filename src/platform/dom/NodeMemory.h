#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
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

// The bytes of the reference count that std::allocate_shared puts right before the object it makes: its
// table of functions and its two counts.
#if defined(_LIBCPP_VERSION)
inline constexpr std::size_t kCountBytes = 3 * sizeof(void*);
#else
inline constexpr std::size_t kCountBytes = 2 * sizeof(void*);
#endif

// A shared or a weak pointer is the address of its object, then that of its count.
struct PointerParts {
    const void* object;
    const void* count;
};

template <typename T>
PointerParts partsOf(const std::shared_ptr<T>& pointer)
{
    static_assert(sizeof(pointer) == sizeof(PointerParts) && sizeof(std::weak_ptr<T>) == sizeof(PointerParts));
    PointerParts parts;
    std::memcpy(&parts, static_cast<const void*>(&pointer), sizeof parts);
    return parts;
}

// A weak pointer to an object that makeCounted made, from the object's address alone. It holds no count of
// its own and is never destroyed: what it hands out, a copy or lock(), holds one.
template <typename T>
class BorrowedWeak {
public:
    explicit BorrowedWeak(T* object)
    {
        const PointerParts parts{object, reinterpret_cast<const char*>(object) - kCountBytes};
        std::memcpy(storage_, &parts, sizeof parts);
    }
    const std::weak_ptr<T>& get() const { return *std::launder(reinterpret_cast<const std::weak_ptr<T>*>(storage_)); }

private:
    alignas(std::weak_ptr<T>) unsigned char storage_[sizeof(std::weak_ptr<T>)];
};

// An object and its reference count in one piece of node memory, the count where BorrowedWeak finds it
// (checked on every one made, so that a library that lays them out otherwise fails at once).
template <typename Base, typename T, typename... Args>
std::shared_ptr<T> makeCounted(Args&&... args)
{
    std::shared_ptr<T> made = std::allocate_shared<T>(NodeAllocator<T>(), std::forward<Args>(args)...);
    const auto* object = static_cast<const Base*>(made.get());
    if (static_cast<const void*>(object) != static_cast<const void*>(made.get()) ||
        partsOf(made).count != reinterpret_cast<const char*>(object) - kCountBytes)
        throw std::logic_error("node memory: the reference count is not where it was looked for");
    return made;
}

class Node;

// A node of the tree; the document is the one node made otherwise.
template <typename T, typename... Args>
std::shared_ptr<T> makeNode(Args&&... args)
{
    return makeCounted<Node, T>(std::forward<Args>(args)...);
}

} // namespace scriven
