#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "Measure.h"

namespace {

// A document's bytes copied into fresh memory: no path can be cheaper per byte, so the step this takes
// from one size to the next is the machine's own (caches, fresh pages), which scripts/check-linear takes
// out of every path's ratio.
void BM_MemoryCopy(benchmark::State& state)
{
    std::string bytes(scriven::bench::size(state), 'x');
    for (auto _ : state) {
        std::string copy = bytes;
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_MemoryCopy)->Apply(scriven::bench::documentSizes);
