#include "FailingAllocation.h"

#include <atomic>
#include <cstdlib>
#include <limits>
#include <new>

namespace {

constexpr std::size_t kNever = std::numeric_limits<std::size_t>::max();
std::atomic<std::size_t> untilFailure{kNever};
std::atomic<std::size_t> failingSize{kNever};
std::atomic<bool> hasFailed{false};

void* allocate(std::size_t bytes) noexcept
{
    std::size_t left = untilFailure.load(std::memory_order_relaxed);
    if (left != kNever && left > 0 && untilFailure.fetch_sub(1) == 1) {
        hasFailed = true;
        return nullptr;
    }
    if (bytes >= failingSize.load(std::memory_order_relaxed)) {
        hasFailed = true;
        return nullptr;
    }
    return std::malloc(bytes == 0 ? 1 : bytes);
}

void* allocateOrThrow(std::size_t bytes)
{
    void* p = allocate(bytes);
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}

} // namespace

void* operator new(std::size_t bytes) { return allocateOrThrow(bytes); }
void* operator new[](std::size_t bytes) { return allocateOrThrow(bytes); }
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept { return allocate(bytes); }
void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept { return allocate(bytes); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace scriven {

FailingAllocation::FailingAllocation(std::size_t nth, std::size_t bytes)
{
    hasFailed = false;
    failingSize = bytes == 0 ? kNever : bytes;
    untilFailure = nth == 0 ? kNever : nth;
}

FailingAllocation::~FailingAllocation()
{
    untilFailure = kNever;
    failingSize = kNever;
}

bool FailingAllocation::failed() { return hasFailed; }

} // namespace scriven
