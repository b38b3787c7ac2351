#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "Measure.h"
#include "platform/runtime/CodePage.h"

namespace {

// Latin-1 body text as the wire carries it: mostly ASCII with accented letters and the odd typographic mark.
std::string sampleBytes(std::size_t size)
{
    std::mt19937 random(1234);
    const std::string alphabet = "abcdefghijklmnopqrstuvwxyz     ,.<>\"=/\xE9\xE8\xFC\xF1\x93\x94\x80";
    std::string bytes(size, ' ');
    for (auto& b : bytes)
        b = alphabet[random() % alphabet.size()];
    return bytes;
}

void BM_FromAnsiBytes(benchmark::State& state)
{
    std::string bytes = sampleBytes(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(scriven::fromAnsiBytes(bytes));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_ToAnsiBytes(benchmark::State& state)
{
    std::string text = scriven::fromAnsiBytes(sampleBytes(static_cast<std::size_t>(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(scriven::toAnsiBytes(text, scriven::Unencodable::CharacterReference));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_FromAnsiBytes)->Apply(scriven::bench::documentSizes);
BENCHMARK(BM_ToAnsiBytes)->Apply(scriven::bench::documentSizes);
