#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <string>

#include "BenchInputs.h"
#include "Measure.h"
#include "control/html/CleanWhitespace.h"
#include "net/SimpleDOMParser.h"

namespace {

using scriven::bench::documentSizes;
using scriven::bench::size;

template <typename Reader>
void measure(benchmark::State& state, const std::string& xml, Reader read)
{
    for (auto _ : state)
        read(xml);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(xml.size()));
    scriven::bench::recordHeapPeak(state, [&] { read(xml); });
}

// What the control does with a list's reply, which it is handed as a constant: a copy cleaned of line ends
// and indentation, then read in place.
void readList(const std::string& reply)
{
    std::string given = reply;
    scriven::cleanWhitespaceTrimmed(given);
    scriven::SimpleDOMParser parser([](std::string_view) {});
    benchmark::DoNotOptimize(parser.ParseTakingText(given));
}

// pugixml loading the same reply into its own tree, from a copy of the buffer as ours is, dropping the
// blank texts between elements and trimming the others, which is what the cleaning does for ours.
void pugixmlLoad(const std::string& reply)
{
    pugi::xml_document document;
    benchmark::DoNotOptimize(
        document.load_buffer(reply.data(), reply.size(), pugi::parse_default | pugi::parse_trim_pcdata));
}

void BM_ParseXmlList(benchmark::State& state)
{
    measure(state, scriven::bench::imageList(size(state)), readList);
}
void BM_Peer_PugixmlLoad(benchmark::State& state)
{
    measure(state, scriven::bench::imageList(size(state)), pugixmlLoad);
}
void BM_ParseXmlLinkList(benchmark::State& state)
{
    measure(state, scriven::bench::linkList(size(state)), readList);
}
void BM_Peer_PugixmlLinkList(benchmark::State& state)
{
    measure(state, scriven::bench::linkList(size(state)), pugixmlLoad);
}

} // namespace

BENCHMARK(BM_ParseXmlList)->Apply(documentSizes);
BENCHMARK(BM_Peer_PugixmlLoad)->Apply(documentSizes);
BENCHMARK(BM_ParseXmlLinkList)->Apply(documentSizes);
BENCHMARK(BM_Peer_PugixmlLinkList)->Apply(documentSizes);
