#include "platform/dom/NodeMemory.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// Pieces not yet cut and pieces freed are kept unaddressable, so that the sanitizer still catches a node
// used after it is freed, or written past its end.
#define SCRIVEN_POISON(memory, bytes) ASAN_POISON_MEMORY_REGION(memory, bytes)
#define SCRIVEN_UNPOISON(memory, bytes) ASAN_UNPOISON_MEMORY_REGION(memory, bytes)
#else
#define SCRIVEN_POISON(memory, bytes) ((void)(memory), (void)(bytes))
#define SCRIVEN_UNPOISON(memory, bytes) ((void)(memory), (void)(bytes))
#endif

namespace scriven {

namespace {

// Blocks are aligned to their size, so a node finds its block from its own address.
constexpr std::size_t kBlockBytes = 32 * 1024;
// Larger requests go to the heap as they are.
constexpr std::size_t kLargest = 512;

struct Block {
    // The nodes cut from the block and not yet freed, and one more while the block is the one cut from.
    std::atomic<std::size_t> holds{1};
};

constexpr std::size_t kFirstOffset = (sizeof(Block) + alignof(void*) - 1) & ~(alignof(void*) - 1);

void drop(Block* block) noexcept
{
    if (block->holds.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        block->~Block();
        SCRIVEN_UNPOISON(block, kBlockBytes);
        std::free(block);
    }
}

// The block this thread cuts from.
struct Cutter {
    Block* block = nullptr;
    std::size_t used = 0;

    ~Cutter()
    {
        if (block)
            drop(block);
    }

    void* cut(std::size_t bytes)
    {
        if (!block || used + bytes > kBlockBytes) {
            void* memory = std::aligned_alloc(kBlockBytes, kBlockBytes);
            if (!memory)
                throw std::bad_alloc();
            if (block)
                drop(block);
            block = new (memory) Block;
            used = kFirstOffset;
            SCRIVEN_POISON(reinterpret_cast<char*>(block) + used, kBlockBytes - used);
        }
        block->holds.fetch_add(1, std::memory_order_relaxed);
        void* memory = reinterpret_cast<char*>(block) + used;
        SCRIVEN_UNPOISON(memory, bytes);
        used += bytes;
        return memory;
    }
};

thread_local Cutter cutter;

std::size_t rounded(std::size_t bytes) { return (bytes + alignof(void*) - 1) & ~(alignof(void*) - 1); }

} // namespace

void* allocateNodeMemory(std::size_t bytes)
{
    if (bytes > kLargest)
        return ::operator new(bytes);
    return cutter.cut(rounded(bytes));
}

void releaseNodeMemory(void* memory, std::size_t bytes) noexcept
{
    if (bytes > kLargest) {
        ::operator delete(memory);
        return;
    }
    SCRIVEN_POISON(memory, rounded(bytes));
    auto address = reinterpret_cast<std::uintptr_t>(memory);
    drop(reinterpret_cast<Block*>(address & ~(kBlockBytes - 1)));
}

} // namespace scriven
