#include <benchmark/benchmark.h>

#include <string>

#include "BenchInputs.h"
#include "Measure.h"
#include "control/html/CleanWhitespace.h"
#include "control/html/ContentFilters.h"
#include "control/html/FormatHTML.h"

namespace {

using scriven::bench::DocumentWriter;
using scriven::bench::documentSizes;
using scriven::bench::size;

// Each run formats or filters a fresh copy of the document, made outside the timed part.
template <typename Subject>
void measure(benchmark::State& state, const std::string& document, Subject subject)
{
    std::string html;
    for (auto _ : state) {
        state.PauseTiming();
        html.assign(document);
        state.ResumeTiming();
        benchmark::DoNotOptimize(subject(html));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(document.size()));
    html.assign(document);
    scriven::bench::recordHeapPeak(state, [&] { benchmark::DoNotOptimize(subject(html)); });
}

void BM_FormatHTML(benchmark::State& state)
{
    measure(state, DocumentWriter().body(size(state)), scriven::formatHTML);
}

void BM_CleanWhitespace(benchmark::State& state)
{
    measure(state, DocumentWriter().body(size(state)), scriven::cleanWhitespace);
}

void BM_StripStyles(benchmark::State& state)
{
    measure(state, DocumentWriter().page(size(state)), scriven::stripStyles);
}

void BM_ExtractBodyHTML(benchmark::State& state)
{
    measure(state, DocumentWriter().page(size(state)), scriven::extractBodyHTML);
}

} // namespace

BENCHMARK(BM_FormatHTML)->Apply(documentSizes);
BENCHMARK(BM_CleanWhitespace)->Apply(documentSizes);
BENCHMARK(BM_StripStyles)->Apply(documentSizes);
BENCHMARK(BM_ExtractBodyHTML)->Apply(documentSizes);
