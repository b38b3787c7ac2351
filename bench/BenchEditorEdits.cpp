#include <benchmark/benchmark.h>

#include <string>

#include "control/ctlScriven2.h"
#include "platform/display/ScreenPicture.h"
#include "platform/editing/DHTMLSafe.h"
#include "platform/host/ControlSite.h"
#include "platform/host/PropertyBag.h"
#include "platform/system/HostFolders.h"
#include "support/TempFolder.h"

// A person's edits in the whole editor as the view carries them: the surface's edit, the control's status
// tracking on the display change that follows (menus, toolbars, font and size lists, panels), and the
// picture's change sent to the view. Each costs what it changes, not the document.

namespace {

using namespace scriven;

// The editor's folders are in place before the editor is made.
struct Folders {
    TempFolder temp;
    UiThread ui{ClockKind::Virtual};
    Folders() { ui.state<HostFolders>() = HostFolders(temp / "state", temp / "config", temp / "tmp"); }
};

struct Editor : Folders {
    ctlScriven2 control{ui};
    ControlSite site{control};
    ScreenPicture picture{ui};
    explicit Editor(std::int64_t paragraphs)
    {
        site.setWidth(9000);
        site.setHeight(6000);
        site.create();
        PropertyBag bag;
        bag.writeProperty("domain", "127.0.0.1");
        bag.writeProperty("port", "9");
        site.readProperties(bag);
        site.show();
        std::string html;
        for (std::int64_t i = 0; i < paragraphs; ++i)
            html += "<P>Paragraph " + std::to_string(i) + " with <STRONG>bold</STRONG> and a few words.</P>";
        ui.state<PropertyStore>().setText(Property::content, html);
        control.displayContent();
        ui.loop().doEvents();
        control.DHTMLSafe1.placeCaret(5);
        ui.loop().doEvents();
        picture.whole();
        // The first edit after a load builds what later ones keep (the body's text, the order of the
        // elements): made here, so that a short run measures the edits that follow, not the first.
        surface().typeText("x");
        settle();
        surface().pressBackspace();
        settle();
    }
    DHTMLSafe& surface() { return control.DHTMLSafe1; }
    // What follows an edit before the next one: the display change's handlers, then the picture's change.
    void settle()
    {
        ui.loop().doEvents();
        benchmark::DoNotOptimize(picture.changes());
    }
};

void BM_EditorKeystroke(benchmark::State& state)
{
    Editor editor(state.range(0));
    for (auto _ : state) {
        editor.surface().typeText("x");
        editor.settle();
        state.PauseTiming();
        editor.surface().pressBackspace();
        editor.settle();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

void BM_EditorEnterAndBackspace(benchmark::State& state)
{
    Editor editor(state.range(0));
    for (auto _ : state) {
        editor.surface().pressEnter();
        editor.settle();
        editor.surface().pressBackspace();
        editor.settle();
    }
    state.SetComplexityN(state.range(0));
}

// Bold on a word from the toolbar's command, then a bulleted list made of its paragraph, each taken back by
// Undo, as a person's commands of the Format menu and the toolbars run.
void BM_EditorCommandsAndUndo(benchmark::State& state)
{
    Editor editor(state.range(0));
    Node& text = *editor.surface().dom().body()->child(0)->child(0);
    for (auto _ : state) {
        editor.surface().select(PointRange{DomPoint{handle(text), 0}, DomPoint{handle(text), 9}});
        editor.settle();
        editor.control.setBold();
        editor.settle();
        editor.control.bulletList();
        editor.settle();
        editor.control.undo();
        editor.settle();
        editor.control.undo();
        editor.settle();
    }
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BM_EditorCommandsAndUndo)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditorKeystroke)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditorEnterAndBackspace)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
