#include <benchmark/benchmark.h>

#include <curl/curl.h>
#include <iconv.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "BenchInputs.h"
#include "Measure.h"
#include "net/ctlHttpRequest.h"
#include "support/TempFolder.h"
#include "support/http/LoopbackHttpServer.h"

// A document saved to the loopback server end to end: the request built and sent, the server's answer
// read. curl posts the same document to the same endpoint, its body made in the timed part as ours is: the
// text turned into the code page's bytes by iconv and url-encoded by curl.

namespace {

using scriven::bench::documentSizes;
using scriven::bench::size;
using scriven::loopback::LoopbackHttpServer;

constexpr scriven::Millis kLimit = 60'000;

// A fresh server for every save, made outside the timed part: the server keeps each request it has read.
template <typename Save>
void measure(benchmark::State& state, Save save)
{
    std::string text = scriven::bench::documentText(size(state));
    TempFolder root;
    std::unique_ptr<LoopbackHttpServer> server;
    for (auto _ : state) {
        state.PauseTiming();
        server.reset();
        server = std::make_unique<LoopbackHttpServer>(root.path());
        state.ResumeTiming();
        save(text, server->port());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
    server.reset();
    server = std::make_unique<LoopbackHttpServer>(root.path());
    scriven::bench::recordHeapPeak(state, [&] { save(text, server->port()); });
    auto saved = server->savedContents();
    if (saved.size() != 1 || saved[0].content != scriven::toAnsiBytes(text, scriven::Unencodable::Drop))
        state.SkipWithError(("the server received " + std::to_string(saved.size()) + " documents").c_str());
}

void BM_SaveThroughCtlHttpRequest(benchmark::State& state)
{
    scriven::MessageLoop loop;
    scriven::ctlHttpRequest request(loop);
    bool done = false;
    request.complete.connect([&](std::string) { done = true; });
    request.parseError.connect([&](std::int16_t, std::string, std::string) { done = true; });
    request.error.connect([&](std::int16_t, std::string) { done = true; });
    measure(state, [&](const std::string& text, int port) {
        done = false;
        request.reset();
        request.addFormVariable("svContent", 0, text);
        request.http(1, "127.0.0.1", "/save", 0, port);
        if (!loop.runModalFor([&] { return done; }, kLimit))
            throw std::runtime_error("the save did not end");
    });
}

std::size_t collect(char* data, std::size_t size, std::size_t count, void* into)
{
    static_cast<std::string*>(into)->append(data, size * count);
    return size * count;
}

// The text in the code page, by iconv.
std::string codePageBytes(const std::string& text)
{
    iconv_t convert = iconv_open("WINDOWS-1252", "UTF-8");
    std::string bytes(text.size(), '\0');
    char* in = const_cast<char*>(text.data());
    char* out = bytes.data();
    std::size_t inLeft = text.size(), outLeft = bytes.size();
    std::size_t done = iconv(convert, &in, &inLeft, &out, &outLeft);
    iconv_close(convert);
    if (done == static_cast<std::size_t>(-1))
        throw std::runtime_error("iconv could not convert the document");
    bytes.resize(bytes.size() - outLeft);
    return bytes;
}

void BM_Peer_CurlSave(benchmark::State& state)
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
    measure(state, [&](const std::string& text, int port) {
        CURL* curl = curl_easy_init();
        std::string bytes = codePageBytes(text);
        char* encoded = curl_easy_escape(curl, bytes.data(), static_cast<int>(bytes.size()));
        std::string body = std::string("svContent=") + encoded;
        curl_free(encoded);
        std::string url = "http://127.0.0.1:" + std::to_string(port) + "/save";
        std::string reply;
        // Without this curl waits a second for a "100 Continue" the server never sends.
        curl_slist* headers = curl_slist_append(nullptr, "Expect:");
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
        CURLcode code = curl_easy_perform(curl);
        curl_slist_free_all(headers);
        curl_easy_cleanup(curl);
        if (code != CURLE_OK)
            throw std::runtime_error(curl_easy_strerror(code));
    });
}

} // namespace

BENCHMARK(BM_SaveThroughCtlHttpRequest)->Apply(documentSizes)->UseRealTime();
BENCHMARK(BM_Peer_CurlSave)->Apply(documentSizes)->UseRealTime();
