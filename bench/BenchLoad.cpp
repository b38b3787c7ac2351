#include <benchmark/benchmark.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "BenchInputs.h"
#include "Measure.h"
#include "control/ctlScriven2.h"
#include "platform/host/ControlSite.h"
#include "platform/host/PropertyBag.h"
#include "platform/system/HostFolders.h"
#include "support/TempFolder.h"
#include "support/http/LoopbackHttpServer.h"

// A page loaded by the control from the loopback server, as at its start-up, and its body handed out once
// through getBodyHTML: the reply read and made text, the body taken out, the document built and shown,
// and the body formatted.

namespace {

using scriven::bench::size;

// A field of the process's memory, in bytes: "VmRSS:" what is resident now, "VmHWM:" the most that was
// since the last reset (Linux keeps it per process).
long residentBytes(std::string_view field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(field.size())) * 1024;
    }
    return 0;
}

void resetResidentPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

void BM_LoadAndHandOut(benchmark::State& state)
{
    std::string page = scriven::toAnsiBytes(scriven::bench::DocumentWriter().page(size(state)),
                                            scriven::Unencodable::Drop);
    TempFolder root;
    scriven::loopback::LoopbackHttpServer server(root.path());
    server.replyFor("/site/content.htm", scriven::loopback::HttpReply::ok(page));
    auto loadOnce = [&] {
        TempFolder temp;
        scriven::UiThread ui{scriven::ClockKind::Steady};
        ui.state<scriven::HostFolders>() =
            scriven::HostFolders(temp / "state", temp / "config", temp / "tmp");
        scriven::ctlScriven2 control(ui);
        scriven::ControlSite site(control);
        site.setWidth(9000);
        site.setHeight(6000);
        site.create();
        scriven::PropertyBag bag;
        for (const auto& [key, value] : {std::pair<std::string, std::string>{"domain", "127.0.0.1"},
                                         {"port", std::to_string(server.port())},
                                         {"documentRoot", "/site"},
                                         {"pathToContent", "/content.htm"}})
            bag.writeProperty(key, value);
        site.readProperties(bag);
        site.show();
        auto& store = ui.state<scriven::PropertyStore>();
        auto& editor = ui.state<scriven::EditorState>();
        auto loaded = [&] { return !store.text(scriven::Property::content).empty() && !editor.httpBusy; };
        if (!ui.loop().runModalFor(loaded, 60'000))
            throw std::runtime_error("the page did not load");
        benchmark::DoNotOptimize(control.getBodyHTML());
    };
    for (auto _ : state)
        loadOnce();
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(page.size()));
    long before = residentBytes("VmRSS:");
    resetResidentPeak();
    scriven::bench::recordHeapPeak(state, loadOnce);
    auto grown = static_cast<double>(residentBytes("VmHWM:") - before);
    state.counters["resident_peak_MB"] = grown / (1 << 20);
    auto pageSize = static_cast<double>(page.size());
    state.counters["peak_per_byte"] = state.counters["peak_MB"] * (1 << 20) / pageSize;
    state.counters["resident_per_byte"] = grown / pageSize;
}

} // namespace

BENCHMARK(BM_LoadAndHandOut)->Apply(scriven::bench::documentSizes)->UseRealTime();
