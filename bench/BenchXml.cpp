#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <string>

#include "BenchInputs.h"
#include "Measure.h"
#include "net/SimpleDOMParser.h"

namespace {

using scriven::bench::documentSizes;
using scriven::bench::size;

template <typename Reader>
void measure(benchmark::State& state, Reader read)
{
    std::string xml = scriven::bench::imageList(size(state));
    for (auto _ : state)
        read(xml);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(xml.size()));
    scriven::bench::recordHeapPeak(state, [&] { read(xml); });
}

void BM_ParseXmlList(benchmark::State& state)
{
    measure(state, [](const std::string& xml) {
        scriven::SimpleDOMParser parser([](std::string_view) {});
        benchmark::DoNotOptimize(parser.Parse(xml));
    });
}

// pugixml loading the same text into its own tree, from a copy of the buffer as our reader's input stays
// the caller's.
void BM_Peer_PugixmlLoad(benchmark::State& state)
{
    measure(state, [](const std::string& xml) {
        pugi::xml_document document;
        benchmark::DoNotOptimize(document.load_buffer(xml.data(), xml.size()));
    });
}

} // namespace

BENCHMARK(BM_ParseXmlList)->Apply(documentSizes);
BENCHMARK(BM_Peer_PugixmlLoad)->Apply(documentSizes);
