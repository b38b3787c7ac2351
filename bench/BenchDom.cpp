#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "Measure.h"
#include "platform/dom/Document.h"
#include "platform/dom/TextRange.h"

namespace {

// A body as the editor sees one: paragraphs of words with inline formatting, links, images, lists, tables
// and character references, from a fixed seed.
std::string sampleBody(std::size_t size)
{
    std::mt19937 random(4711);
    const char* const words[] = {"the", "editor", "keeps", "caf&eacute;", "a&nbsp;b", "&lt;tag&gt;", "x&amp;y",
                                 "r\xC3\xA9sum\xC3\xA9", "line", "of", "text", "with", "words"};
    std::string html;
    html.reserve(size + 256);
    auto paragraphWords = [&] {
        for (int n = 2 + static_cast<int>(random() % 12); n > 0; --n) {
            html += words[random() % std::size(words)];
            html += ' ';
        }
    };
    while (html.size() < size) {
        switch (random() % 6) {
        case 0:
        case 1:
            html += "<P>";
            paragraphWords();
            html += "<STRONG>";
            paragraphWords();
            html += "</STRONG><A href=\"/page.html\">link</A></P>";
            break;
        case 2:
            html += "<UL><LI>one<LI>two <EM>three</EM></UL>";
            break;
        case 3:
            html += "<TABLE border=1 cellPadding=2><TR><TD>a<TD width=\"50%\">b<TR><TD colSpan=2>";
            paragraphWords();
            html += "</TABLE>";
            break;
        case 4:
            html += "<P align=center><IMG src=\"/img/a.gif\" width=10 height=20><BR><FONT face=Arial size=2>";
            paragraphWords();
            html += "</FONT>";
            break;
        default:
            html += "<!-- note --><DIV class=box>";
            paragraphWords();
            html += "<br>\r\n</DIV>";
            break;
        }
    }
    return html;
}

void BM_ParseDocument(benchmark::State& state)
{
    std::string html = sampleBody(static_cast<std::size_t>(state.range(0)));
    auto document = scriven::Document::create();
    for (auto _ : state)
        document->load(html);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(html.size()));
    // The heap of a fresh document's tree, with what reading it takes on the way.
    scriven::bench::recordHeapPeak(state, [&] {
        auto fresh = scriven::Document::create();
        fresh->load(html);
    });
}

void BM_SerializeBody(benchmark::State& state)
{
    auto document = scriven::Document::create();
    document->load(sampleBody(static_cast<std::size_t>(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(document->body()->innerHTML());
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_BodyText(benchmark::State& state)
{
    auto document = scriven::Document::create();
    document->load(sampleBody(static_cast<std::size_t>(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(document->body()->innerText());
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// The walk of the spelling check: collapse to the end, take the next word, to the end of the body. Half
// the body is the sample's paragraphs, half one long paragraph of plain text (a letter pasted in).
void BM_WalkWordByWord(benchmark::State& state)
{
    const auto size = static_cast<std::size_t>(state.range(0));
    std::string html = sampleBody(size / 2) + "<P>";
    while (html.size() < size)
        html += "a r\xC3\xA9sum\xC3\xA9 of the letter, pasted in as one text ";
    html += "</P>";
    auto document = scriven::Document::create();
    document->load(html);
    for (auto _ : state) {
        auto range = document->createTextRange();
        range->collapse();
        while (range->moveEnd("word", 1) == 1)
            range->collapse(false);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// A word at each level of `levels` nested bold elements, going in and coming out.
std::string nestedWords(std::size_t levels)
{
    std::string html = "<P>";
    for (std::size_t i = 0; i < levels; ++i)
        html += "<B>x ";
    html += "deep";
    for (std::size_t i = 0; i < levels; ++i)
        html += " y</B>";
    html += "</P>";
    return html;
}

// Ranges whose ends lie `levels` apart: the markup of one from the deepest word out to the last, read (which
// looks for the element holding both ends, from the deepest up), then a paste over one from just after the
// first word to the deepest. The deletion cuts every level between them once, so it costs what it removes.
void BM_PasteAcrossLevels(benchmark::State& state)
{
    const auto levels = static_cast<std::size_t>(state.range(0));
    const std::string html = nestedWords(levels);
    auto document = scriven::Document::create();
    for (auto _ : state) {
        state.PauseTiming();
        document->load(html);
        auto range = document->createTextRange();
        const std::size_t length = range->text().size();
        auto outward = document->createTextRange();
        outward->setPositions(length - 2 * levels - 2, length); // from inside "deep" to the end
        range->setPositions(1, length - 2 * levels);             // from after the first x to after "deep"
        state.ResumeTiming();
        benchmark::DoNotOptimize(outward->htmlText());
        range->pasteHTML("-");
    }
}

// The spelling check's walk over a word at each of `levels` levels: each step asks whether the range is
// still in the body, which in a tree this deep must not be a walk to the body each time.
void BM_WalkAcrossLevels(benchmark::State& state)
{
    auto document = scriven::Document::create();
    document->load(nestedWords(static_cast<std::size_t>(state.range(0))));
    for (auto _ : state) {
        auto range = document->createTextRange();
        range->collapse();
        while (range->moveEnd("word", 1) == 1)
            range->collapse(false);
    }
}

} // namespace

BENCHMARK(BM_WalkWordByWord)->Apply(scriven::bench::documentSizes);
BENCHMARK(BM_WalkAcrossLevels)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteAcrossLevels)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseDocument)->Apply(scriven::bench::documentSizes);
BENCHMARK(BM_SerializeBody)->Apply(scriven::bench::documentSizes);
BENCHMARK(BM_BodyText)->Apply(scriven::bench::documentSizes);
