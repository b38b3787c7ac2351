#include "Measure.h"

#include <malloc.h>

#include <atomic>
#include <cerrno>

// The peers allocate with malloc, and so does operator new: replacing the malloc family in the program
// counts them all alike. The sanitizer build brings an allocator of its own and counts nothing here.
#ifndef SCRIVEN_NO_HEAP_COUNT

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);
}

namespace {

std::atomic<bool> counting{false};
std::atomic<std::int64_t> held{0};
std::atomic<std::int64_t> most{0};

void gained(void* p)
{
    if (p == nullptr || !counting.load(std::memory_order_relaxed))
        return;
    std::int64_t now = held.fetch_add(static_cast<std::int64_t>(malloc_usable_size(p))) +
                       static_cast<std::int64_t>(malloc_usable_size(p));
    std::int64_t seen = most.load(std::memory_order_relaxed);
    while (now > seen && !most.compare_exchange_weak(seen, now)) {
    }
}

void lost(void* p)
{
    if (p != nullptr && counting.load(std::memory_order_relaxed))
        held.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(p)));
}

} // namespace

extern "C" {

void* malloc(std::size_t n)
{
    void* p = __libc_malloc(n);
    gained(p);
    return p;
}

void* calloc(std::size_t count, std::size_t n)
{
    void* p = __libc_calloc(count, n);
    gained(p);
    return p;
}

void* realloc(void* old, std::size_t n)
{
    lost(old);
    void* p = __libc_realloc(old, n);
    // A failed realloc leaves the old block in place.
    gained(p != nullptr || n == 0 ? p : old);
    return p;
}

void free(void* p)
{
    lost(p);
    __libc_free(p);
}

void* memalign(std::size_t alignment, std::size_t n)
{
    void* p = __libc_memalign(alignment, n);
    gained(p);
    return p;
}

void* aligned_alloc(std::size_t alignment, std::size_t n) { return memalign(alignment, n); }

int posix_memalign(void** out, std::size_t alignment, std::size_t n)
{
    void* p = memalign(alignment, n);
    if (p == nullptr)
        return ENOMEM;
    *out = p;
    return 0;
}

} // extern "C"

namespace scriven::bench {

void startHeapPeak()
{
    counting = false;
    held = 0;
    most = 0;
    counting = true;
}

std::int64_t stopHeapPeak()
{
    counting = false;
    return most.load();
}

} // namespace scriven::bench

#else

namespace scriven::bench {

void startHeapPeak() {}
std::int64_t stopHeapPeak() { return 0; }

} // namespace scriven::bench

#endif
