#pragma once

#include <cstdlib>

namespace scriven::fuzz {

// A property of the target does not hold: stop here, so that the fuzzer keeps the input that broke it.
inline void check(bool holds)
{
    if (!holds)
        std::abort();
}

} // namespace scriven::fuzz
