#include <benchmark/benchmark.h>

#include <string>

#include "platform/editing/DHTMLSafe.h"
#include "platform/ui/Form.h"

namespace {

using namespace scriven;

// A document of `paragraphs` paragraphs with some inline markup in each.
std::string sampleBody(std::int64_t paragraphs)
{
    std::string html;
    for (std::int64_t i = 0; i < paragraphs; ++i)
        html += "<P>Paragraph " + std::to_string(i) + " with <STRONG>bold</STRONG> and <A href=\"/x\">a link</A>.</P>";
    return html;
}

struct Host {
    UiThread thread{ClockKind::Virtual};
    Form form{thread, "frmHost"};
    DHTMLSafe surface{form};
    explicit Host(std::int64_t paragraphs)
    {
        form.show();
        surface.dom().body()->setInnerHTML(sampleBody(paragraphs));
    }
};

// One typed character: a whole undo step, so it costs what the document's size costs.
void BM_TypeCharacter(benchmark::State& state)
{
    Host host(state.range(0));
    host.surface.placeCaret(5);
    for (auto _ : state)
        host.surface.typeText("x");
    state.SetComplexityN(state.range(0));
}

// Bold over the whole document, then back.
void BM_BoldAll(benchmark::State& state)
{
    Host host(state.range(0));
    host.surface.execCommand(DECMD_SELECTALL);
    for (auto _ : state)
        host.surface.execCommand(DECMD_BOLD);
    state.SetComplexityN(state.range(0));
}

// The status checks that follow every display change.
void BM_QueryStatus(benchmark::State& state)
{
    Host host(state.range(0));
    host.surface.placeCaret(20);
    for (auto _ : state) {
        for (long id : {DECMD_BOLD, DECMD_JUSTIFYLEFT, DECMD_UNORDERLIST, DECMD_UNLINK, DECMD_INSERTROW})
            benchmark::DoNotOptimize(host.surface.queryStatus(id));
    }
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BM_TypeCharacter)->Arg(100)->Arg(1000)->Arg(10000)->Complexity();
BENCHMARK(BM_BoldAll)->Arg(100)->Arg(1000)->Complexity();
BENCHMARK(BM_QueryStatus)->Arg(100)->Arg(1000)->Arg(10000)->Complexity();
