#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>

namespace scriven::bench {

// The three document sizes every path is measured at; scripts/check-linear compares the first two.
inline void documentSizes(benchmark::internal::Benchmark* b)
{
    b->Arg(100 << 10)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);
}

inline std::size_t size(const benchmark::State& state) { return static_cast<std::size_t>(state.range(0)); }

// The heap of the whole process (every thread, every library) is counted while a measurement is on.
void startHeapPeak();
// The most bytes held at once since startHeapPeak(), above what was held then.
std::int64_t stopHeapPeak();

// Runs `once` one more time, outside the timed loop, and reports the heap it needed at most as "peak_MB".
template <typename Once>
void recordHeapPeak(benchmark::State& state, Once once)
{
    startHeapPeak();
    once();
    state.counters["peak_MB"] = static_cast<double>(stopHeapPeak()) / (1 << 20);
}

} // namespace scriven::bench
