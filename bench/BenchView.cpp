#include <benchmark/benchmark.h>

#include <string>

#include "platform/display/Input.h"
#include "platform/display/ScreenPicture.h"
#include "platform/editing/DHTMLSafe.h"
#include "platform/ui/Form.h"

namespace {

using namespace scriven;

struct ViewHost {
    UiThread thread{ClockKind::Virtual};
    Form form{thread, "frmHost"};
    DHTMLSafe surface{form};
    ScreenPicture picture{thread};
    Input input{thread, picture};
    std::string typed;
    explicit ViewHost(std::int64_t paragraphs)
    {
        form.show();
        std::string html;
        for (std::int64_t i = 0; i < paragraphs; ++i)
            html += "<P>Paragraph " + std::to_string(i) + " with <STRONG>bold</STRONG> and a few words.</P>";
        surface.dom().body()->setInnerHTML(html);
        surface.placeCaret(5);
        picture.whole();
        std::string id = std::to_string(picture.idOf(surface));
        typed = R"({"k":"stype","i":)" + id + R"(,"text":"x"})";
        // The first keystroke after a load builds what later ones keep; it is not what is measured.
        Node& text = *surface.dom().body()->child(0)->child(0);
        const std::string original = text.data();
        roundTrip(typed);
        text.setData(original);
        DomPoint caret{handle(text), 5};
        surface.select(PointRange{caret, caret});
        picture.changes();
    }
    // A message from the view in, the picture's change out, as the view's server would carry them.
    std::size_t roundTrip(const std::string& message)
    {
        if (!input.run(nlohmann::json::parse(message)).empty())
            throw std::runtime_error("the message was refused");
        return picture.changes().dump().size();
    }
};

// One keystroke through the view: the typed character in, the picture's change out. The change holds the
// paragraph's text and the selection, whatever the document's size; the text and the caret are put back
// after each round (not timed), so every round changes the same.
void BM_ViewKeystroke(benchmark::State& state)
{
    ViewHost host(state.range(0));
    Node& text = *host.surface.dom().body()->child(0)->child(0);
    const std::string original = text.data();
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = host.roundTrip(host.typed);
        state.PauseTiming();
        text.setData(original);
        DomPoint caret{handle(text), 5};
        host.surface.select(PointRange{caret, caret});
        host.picture.changes();
        state.ResumeTiming();
    }
    state.counters["change_bytes"] = static_cast<double>(bytes);
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BM_ViewKeystroke)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
