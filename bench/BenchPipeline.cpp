#include <benchmark/benchmark.h>

#include <libxml/HTMLparser.h>
#include <libxml/HTMLtree.h>
#include <tidy/tidy.h>
#include <tidy/tidybuffio.h>

#include <string>

#include "BenchInputs.h"
#include "Measure.h"
#include "control/html/FormatHTML.h"
#include "platform/dom/Document.h"

// What the user waits for when switching to the HTML view: the body parsed into the document, serialized
// again and formatted; and two well-known HTML libraries parsing and pretty-printing the same text.

namespace {

using scriven::bench::documentSizes;
using scriven::bench::recordHeapPeak;
using scriven::bench::size;

std::string body(const benchmark::State& state) { return scriven::bench::DocumentWriter().body(size(state)); }

std::string ourPipeline(const std::string& html)
{
    auto document = scriven::Document::create();
    document->load(html);
    std::string serialized = document->body()->innerHTML();
    return scriven::formatHTML(serialized);
}

std::string tidyPipeline(const std::string& html)
{
    TidyDoc tidy = tidyCreate();
    TidyBuffer output;
    TidyBuffer messages;
    tidyBufInit(&output);
    tidyBufInit(&messages);
    tidySetErrorBuffer(tidy, &messages);
    tidyOptSetBool(tidy, TidyQuiet, yes);
    tidyOptSetBool(tidy, TidyShowWarnings, no);
    tidyOptSetBool(tidy, TidyForceOutput, yes);
    tidyOptSetInt(tidy, TidyBodyOnly, TidyYesState);
    tidyOptSetInt(tidy, TidyIndentContent, TidyYesState);
    tidyOptSetInt(tidy, TidyIndentSpaces, 2);
    tidyOptSetInt(tidy, TidyWrapLen, 60);
    tidySetCharEncoding(tidy, "utf8");
    tidyParseString(tidy, html.c_str());
    tidySaveBuffer(tidy, &output);
    std::string result(reinterpret_cast<const char*>(output.bp), output.size);
    tidyBufFree(&output);
    tidyBufFree(&messages);
    tidyRelease(tidy);
    return result;
}

std::string libxml2Pipeline(const std::string& html)
{
    htmlDocPtr document = htmlReadMemory(html.data(), static_cast<int>(html.size()), nullptr, "UTF-8",
                                         HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
    xmlChar* output = nullptr;
    int length = 0;
    htmlDocDumpMemoryFormat(document, &output, &length, 1);
    std::string result(reinterpret_cast<const char*>(output), static_cast<std::size_t>(length));
    xmlFree(output);
    xmlFreeDoc(document);
    return result;
}

template <typename Pipeline>
void measure(benchmark::State& state, Pipeline pipeline)
{
    std::string html = body(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(pipeline(html));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(html.size()));
    recordHeapPeak(state, [&] { benchmark::DoNotOptimize(pipeline(html)); });
}

void BM_HtmlPipeline(benchmark::State& state) { measure(state, ourPipeline); }
void BM_Peer_TidyPipeline(benchmark::State& state) { measure(state, tidyPipeline); }
void BM_Peer_Libxml2Pipeline(benchmark::State& state) { measure(state, libxml2Pipeline); }

} // namespace

BENCHMARK(BM_HtmlPipeline)->Apply(documentSizes);
BENCHMARK(BM_Peer_TidyPipeline)->Apply(documentSizes);
BENCHMARK(BM_Peer_Libxml2Pipeline)->Apply(documentSizes);
