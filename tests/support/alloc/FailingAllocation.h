#pragma once

#include <cstddef>

namespace scriven {

// While one lives, operator new fails with std::bad_alloc: once, at the `nth` allocation from now (1 is the
// next), or every time it is asked for at least `bytes`.
class FailingAllocation {
public:
    static FailingAllocation nth(std::size_t nth) { return FailingAllocation(nth, 0); }
    static FailingAllocation ofAtLeast(std::size_t bytes) { return FailingAllocation(0, bytes); }
    ~FailingAllocation();
    FailingAllocation(const FailingAllocation&) = delete;
    FailingAllocation& operator=(const FailingAllocation&) = delete;

    // Whether an allocation has failed since it was made.
    static bool failed();

private:
    FailingAllocation(std::size_t nth, std::size_t bytes);
};

} // namespace scriven
