#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>

#include "net/HttpReplyParser.h"
#include "net/UrlEncode.h"
#include "platform/runtime/CodePage.h"

namespace {

// Document text as a save sends it: markup, blanks, punctuation and accented letters.
std::string documentText(std::size_t size)
{
    std::mt19937 random(42);
    const std::string alphabet = "abcdefghijklmnopqrstuvwxyz     <>/=\"&;.,ABC0123\xE9\xFC\x80";
    std::string bytes(size, ' ');
    for (auto& b : bytes)
        b = alphabet[random() % alphabet.size()];
    return scriven::fromAnsiBytes(bytes);
}

std::string plainReply(std::size_t size)
{
    return "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-length: " + std::to_string(size) + "\r\n\r\n" +
           scriven::toAnsiBytes(documentText(size), scriven::Unencodable::Drop).substr(0, size);
}

std::string chunkedReply(std::size_t size)
{
    std::string body = scriven::toAnsiBytes(documentText(size), scriven::Unencodable::Drop);
    std::string reply = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    constexpr std::size_t kChunk = 8192;
    for (std::size_t at = 0; at < body.size(); at += kChunk) {
        std::size_t n = std::min(kChunk, body.size() - at);
        char sizeLine[32];
        std::snprintf(sizeLine, sizeof sizeLine, "%zx\r\n", n);
        reply += sizeLine;
        reply.append(body, at, n);
        reply += "\r\n";
    }
    return reply + "0\r\n\r\n";
}

void BM_UrlEncode(benchmark::State& state)
{
    std::string text = documentText(static_cast<std::size_t>(state.range(0)));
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

void BM_ParsePlainReply(benchmark::State& state) { parseReply(state, plainReply(static_cast<std::size_t>(state.range(0)))); }
void BM_ParseChunkedReply(benchmark::State& state)
{
    parseReply(state, chunkedReply(static_cast<std::size_t>(state.range(0))));
}

} // namespace

BENCHMARK(BM_UrlEncode)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParsePlainReply)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseChunkedReply)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);
