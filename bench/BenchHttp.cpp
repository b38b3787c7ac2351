#include <benchmark/benchmark.h>

#include <http_parser.h>

#include <algorithm>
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

// The standalone HTTP parser reading the same pieces, the body's bytes collected as they come.
void peerParseReply(benchmark::State& state, const std::string& reply)
{
    constexpr std::size_t kPiece = 64 * 1024;
    http_parser_settings settings{};
    settings.on_body = [](http_parser* parser, const char* at, std::size_t length) {
        static_cast<std::string*>(parser->data)->append(at, length);
        return 0;
    };
    for (auto _ : state) {
        std::string body;
        http_parser parser;
        http_parser_init(&parser, HTTP_RESPONSE);
        parser.data = &body;
        for (std::size_t at = 0; at < reply.size(); at += kPiece) {
            std::size_t n = std::min(kPiece, reply.size() - at);
            if (http_parser_execute(&parser, &settings, reply.data() + at, n) != n)
                state.SkipWithError(http_errno_description(HTTP_PARSER_ERRNO(&parser)));
        }
        http_parser_execute(&parser, &settings, nullptr, 0); // the close
        benchmark::DoNotOptimize(body.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(reply.size()));
}

void BM_ParsePlainReply(benchmark::State& state) { parseReply(state, scriven::bench::plainReply(size(state))); }
void BM_ParseLengthReply(benchmark::State& state) { parseReply(state, scriven::bench::lengthReply(size(state))); }
void BM_ParseChunkedReply(benchmark::State& state)
{
    parseReply(state, scriven::bench::chunkedReply(size(state)));
}

void BM_Peer_HttpParserPlainReply(benchmark::State& state)
{
    peerParseReply(state, scriven::bench::plainReply(size(state)));
}
void BM_Peer_HttpParserLengthReply(benchmark::State& state)
{
    peerParseReply(state, scriven::bench::lengthReply(size(state)));
}
void BM_Peer_HttpParserChunkedReply(benchmark::State& state)
{
    peerParseReply(state, scriven::bench::chunkedReply(size(state)));
}

} // namespace

BENCHMARK(BM_UrlEncode)->Apply(documentSizes);
BENCHMARK(BM_ParsePlainReply)->Apply(documentSizes);
BENCHMARK(BM_ParseLengthReply)->Apply(documentSizes);
BENCHMARK(BM_ParseChunkedReply)->Apply(documentSizes);
BENCHMARK(BM_Peer_HttpParserPlainReply)->Apply(documentSizes);
BENCHMARK(BM_Peer_HttpParserLengthReply)->Apply(documentSizes);
BENCHMARK(BM_Peer_HttpParserChunkedReply)->Apply(documentSizes);
