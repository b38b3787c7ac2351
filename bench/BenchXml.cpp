#include <benchmark/benchmark.h>

#include <string>

#include "net/SimpleDOMParser.h"

namespace {

// An image list as the server sends it, grown to about `size` bytes.
std::string imageList(std::size_t size)
{
    std::string xml = "<?xml version=\"1.0\"?><images>";
    for (int i = 0; xml.size() < size; ++i) {
        std::string n = std::to_string(i);
        xml += "<image><name>picture " + n + ".gif</name><path>/images/picture" + n +
               ".gif</path><size>1234</size></image>";
    }
    return xml + "</images>";
}

void BM_ParseXmlList(benchmark::State& state)
{
    std::string xml = imageList(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        scriven::SimpleDOMParser parser([](std::string_view) {});
        benchmark::DoNotOptimize(parser.Parse(xml));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(xml.size()));
}

} // namespace

BENCHMARK(BM_ParseXmlList)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);
