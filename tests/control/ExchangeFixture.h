#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "EditorFixture.h"
#include "control/NameTables.h"
#include "control/diagnostics/frmMessageWindow.h"
#include "support/http/LoopbackHttpServer.h"

namespace scriven {

using Params = std::vector<std::pair<std::string, std::string>>;

// What one message window showed.
struct ShownMessage {
    std::string caption;
    std::string label;
    std::string text; // the source tab: the style block and the message
};

// An editor talking to the loopback server, on the virtual clock.
class ExchangeTest : public EditorTest {
protected:
    Params pageParams() const { return {{"domain", "127.0.0.1"}, {"port", std::to_string(server.port())}}; }

    // Shows the editor with the page's PARAMs and those given.
    void startUp(HostedEditor& editor, const Params& more = {})
    {
        Params params = pageParams();
        params.insert(params.end(), more.begin(), more.end());
        editor.readParams(params);
        editor.site.show();
    }

    bool waitUntil(const std::function<bool()>& condition) { return ui.loop().runModalFor(condition, 60'000); }

    // The next modal thing is the message window: its texts are kept, then OK closes it.
    void expectMessage(ShownMessage& shown)
    {
        user.form("frmMessageWindow")
            .then("read it",
                  [&shown](ModalThing& t) {
                      auto& window = dynamic_cast<frmMessageWindow&>(t);
                      shown.caption = window.caption();
                      shown.label = window.controls().Label1.visible() ? window.controls().Label1.caption() : "";
                      shown.text = window.controls().Text1.text();
                  })
            .click("cmdOK");
    }

    // The style sheet's classes, once a style sheet has been read.
    std::optional<std::vector<std::string>>& cssClasses() { return ui.state<NameTables>().cssStyleNames; }

    TempFolder root;
    loopback::LoopbackHttpServer server{root.path()};
};

} // namespace scriven
