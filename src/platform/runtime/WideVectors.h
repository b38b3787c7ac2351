#pragma once

// The 64-byte vector instructions of newer x86-64 processors, with their byte shuffles and compression: a
// function marked SCRIVEN_WIDE_VECTORS is compiled for them and may run only where hasWideVectors() holds.
#define SCRIVEN_WIDE_VECTORS \
    __attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi,avx512vbmi2,bmi,bmi2,popcnt")))

#include <cstdlib>

namespace scriven {

// SCRIVEN_NO_WIDE_VECTORS in the environment takes the other code, so that it is tested where they exist.
inline bool hasWideVectors()
{
    static const bool has = std::getenv("SCRIVEN_NO_WIDE_VECTORS") == nullptr &&
                            __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                            __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi") &&
                            __builtin_cpu_supports("avx512vbmi2") && __builtin_cpu_supports("bmi2");
    return has;
}

} // namespace scriven
