#include <benchmark/benchmark.h>

#include <string>

#include "BenchInputs.h"
#include "Measure.h"
#include "net/HttpReplyParser.h"
#include "net/UrlEncode.h"

namespace {

using scriven::bench::documentSizes;
using scriven::bench::size;

void BM_UrlEncode(benchmark::State& state)
{
    std::string text = scriven::bench::documentText(size(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(scriven::urlEncode(text));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// The reply arrives in the pieces a socket read gives.
void parseReply(benchmark::State& state, const std::string& reply)
{
    constexpr std::size_t kPiece = 64 * 1024;
    for (auto _ : state) {
        scriven::HttpReplyParser parser;
        for (std::size_t at = 0; at < reply.size(); at += kPiece)
            parser.feed(std::string_view(reply).substr(at, kPiece));
        benchmark::DoNotOptimize(parser.finish("/page.htm"));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(reply.size()));
}

void BM_ParsePlainReply(benchmark::State& state) { parseReply(state, scriven::bench::plainReply(size(state))); }
void BM_ParseLengthReply(benchmark::State& state) { parseReply(state, scriven::bench::lengthReply(size(state))); }
void BM_ParseChunkedReply(benchmark::State& state)
{
    parseReply(state, scriven::bench::chunkedReply(size(state)));
}

} // namespace

BENCHMARK(BM_UrlEncode)->Apply(documentSizes);
BENCHMARK(BM_ParsePlainReply)->Apply(documentSizes);
BENCHMARK(BM_ParseLengthReply)->Apply(documentSizes);
BENCHMARK(BM_ParseChunkedReply)->Apply(documentSizes);
