// Test doubles of the commands that the server exchanges, the views and the local files provide: they
// record each call. Remove each one once its code is linked into the control's library.
#include "LaterCommandDoubles.h"
#include "control/ctlScriven2.h"

namespace scriven {

void ctlScriven2::saveToServer() { ui_.state<LaterCommandCalls>().calls.push_back("saveToServer"); }
void ctlScriven2::setView(std::string& view) { ui_.state<LaterCommandCalls>().calls.push_back("setView " + view); }
void ctlScriven2::openLocal() { ui_.state<LaterCommandCalls>().calls.push_back("openLocal"); }
void ctlScriven2::saveLocal() { ui_.state<LaterCommandCalls>().calls.push_back("saveLocal"); }
void ctlScriven2::saveLocalAs(const std::string& fileName)
{
    ui_.state<LaterCommandCalls>().calls.push_back("saveLocalAs [" + fileName + "]");
}
void ctlScriven2::openRecentFiles(std::int16_t index)
{
    ui_.state<LaterCommandCalls>().calls.push_back("openRecentFiles " + std::to_string(index));
}

} // namespace scriven
