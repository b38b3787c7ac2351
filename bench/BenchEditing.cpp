#include <benchmark/benchmark.h>

#include <string>

#include "Measure.h"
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
    Element& middleParagraph()
    {
        Element& body = *surface.dom().body();
        return static_cast<Element&>(*body.child(body.childCount() / 2));
    }
    // The caret in the first word of the middle paragraph.
    void caretInTheMiddle() { surface.placeCaretIn(middleParagraph()); }
    // The first word of the middle paragraph selected.
    void wordInTheMiddle()
    {
        DomPoint start = pointAtStart(*middleParagraph().child(0));
        surface.select({start, {start.container, 9}});
    }
    // Lets the display change that an edit posts go out, as the loop would between two keys.
    void settle() { thread.loop().doEvents(); }
};

// The editing paths are measured at these document sizes; scripts/check-linear compares the first and the
// last.
void paragraphCounts(benchmark::internal::Benchmark* b)
{
    b->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
}

// One typed character in the middle of the document (the run of typing goes on, as a person types).
void BM_EditTypeCharacter(benchmark::State& state)
{
    Host host(state.range(0));
    host.caretInTheMiddle();
    for (auto _ : state) {
        host.surface.typeText("x");
        host.settle();
    }
    state.SetComplexityN(state.range(0));
}

// Measures `edit`, each time after `back` (not measured) has put the document back as it was before.
template <typename Edit, typename Back>
void measureAgainAndAgain(benchmark::State& state, Host& host, Edit edit, Back back)
{
    for (auto _ : state) {
        edit();
        host.settle();
        state.PauseTiming();
        back();
        host.settle();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

// Enter in the middle of a paragraph: a new paragraph in the body.
void BM_EditEnter(benchmark::State& state)
{
    Host host(state.range(0));
    host.caretInTheMiddle();
    host.surface.typeText("Para");
    measureAgainAndAgain(state, host, [&] { host.surface.pressEnter(); },
                         [&] { host.surface.execCommand(DECMD_UNDO); });
}

// Backspace after a typed character.
void BM_EditBackspace(benchmark::State& state)
{
    Host host(state.range(0));
    host.caretInTheMiddle();
    host.surface.typeText("Para");
    measureAgainAndAgain(state, host, [&] { host.surface.pressBackspace(); }, [&] { host.surface.typeText("x"); });
}

// Bold on a word in the middle of the document, and off again.
void BM_EditBoldSelection(benchmark::State& state)
{
    Host host(state.range(0));
    host.wordInTheMiddle();
    for (auto _ : state) {
        host.surface.execCommand(DECMD_BOLD);
        host.settle();
    }
    state.SetComplexityN(state.range(0));
}

// Undo and redo of bold on a word in the middle of the document.
void BM_EditUndo(benchmark::State& state)
{
    Host host(state.range(0));
    host.wordInTheMiddle();
    host.surface.execCommand(DECMD_BOLD);
    measureAgainAndAgain(state, host, [&] { host.surface.execCommand(DECMD_UNDO); },
                         [&] { host.surface.execCommand(DECMD_REDO); });
}

void BM_EditRedo(benchmark::State& state)
{
    Host host(state.range(0));
    host.wordInTheMiddle();
    host.surface.execCommand(DECMD_BOLD);
    host.surface.execCommand(DECMD_UNDO);
    measureAgainAndAgain(state, host, [&] { host.surface.execCommand(DECMD_REDO); },
                         [&] { host.surface.execCommand(DECMD_UNDO); });
}

// Backspace over a selection from deep in one block to deep in the next, `levels` levels down in each, and
// back: the cut works through every level and joins the blocks, so it costs what it changes, not the square
// of the depth.
void BM_DeleteAcrossLevels(benchmark::State& state)
{
    const auto levels = static_cast<std::size_t>(state.range(0));
    std::string open, close;
    for (std::size_t i = 0; i < levels; ++i) {
        open += "<I>x";
        close += "y</I>";
    }
    Host host(0);
    host.surface.dom().body()->setInnerHTML("<DIV>" + open + "ab" + close + "</DIV><DIV>" + open + "cd" + close +
                                            "</DIV>");
    // The text: x.. a b y.. CR LF x.. c d y..; from between a and b to between c and d.
    host.surface.selectText(levels + 1, 3 * levels + 5);
    measureAgainAndAgain(state, host, [&] { host.surface.pressBackspace(); },
                         [&] { host.surface.execCommand(DECMD_UNDO); });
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

// 100 typed characters and 100 bold commands on a document of about 10 MB: the heap they need at most,
// the undo history included, is "peak_MB".
void BM_EditingHeap(benchmark::State& state)
{
    std::string html = sampleBody(1);
    const std::int64_t paragraphs = static_cast<std::int64_t>((10 << 20) / html.size());
    for (auto _ : state) {
        state.PauseTiming();
        auto host = std::make_unique<Host>(paragraphs);
        host->caretInTheMiddle();
        state.ResumeTiming();
        bench::recordHeapPeak(state, [&] {
            for (int i = 0; i < 100; ++i) {
                host->surface.typeText("x");
                host->settle();
            }
            host->wordInTheMiddle();
            for (int i = 0; i < 100; ++i) {
                host->surface.execCommand(DECMD_BOLD);
                host->settle();
            }
        });
        state.PauseTiming();
        host.reset();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_EditTypeCharacter)->Apply(paragraphCounts);
BENCHMARK(BM_EditEnter)->Apply(paragraphCounts);
BENCHMARK(BM_EditBackspace)->Apply(paragraphCounts);
BENCHMARK(BM_EditBoldSelection)->Apply(paragraphCounts);
BENCHMARK(BM_EditUndo)->Apply(paragraphCounts);
BENCHMARK(BM_EditRedo)->Apply(paragraphCounts);
BENCHMARK(BM_DeleteAcrossLevels)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoldAll)->Arg(100)->Arg(1000)->Complexity();
BENCHMARK(BM_QueryStatus)->Arg(100)->Arg(1000)->Arg(10000)->Complexity();
BENCHMARK(BM_EditingHeap)->Unit(benchmark::kMillisecond)->Iterations(1);
