// Test doubles of the commands that the server exchanges and the views provide: they
// record each call. Remove each one once its code is linked into the control's library.
#include "LaterCommandDoubles.h"
#include "control/ctlScriven2.h"

namespace scriven {

void ctlScriven2::saveToServer() { ui_.state<LaterCommandCalls>().calls.push_back("saveToServer"); }
void ctlScriven2::setView(std::string& view) { ui_.state<LaterCommandCalls>().calls.push_back("setView " + view); }
} // namespace scriven
