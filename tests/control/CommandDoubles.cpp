// Test doubles of the editing commands that the context menu and the status check call: each records its
// name, so the tests see which command an action reached.
#include "CommandDoubles.h"
#include "control/ctlScriven2.h"

namespace scriven {

void ctlScriven2::cut() { ui_.state<CommandCalls>().names.push_back("cut"); }
void ctlScriven2::copy() { ui_.state<CommandCalls>().names.push_back("copy"); }
void ctlScriven2::paste() { ui_.state<CommandCalls>().names.push_back("paste"); }
void ctlScriven2::pasteUnformatted() { ui_.state<CommandCalls>().names.push_back("pasteUnformatted"); }
void ctlScriven2::copyHTML() { ui_.state<CommandCalls>().names.push_back("copyHTML"); }
void ctlScriven2::pasteHTML() { ui_.state<CommandCalls>().names.push_back("pasteHTML"); }
void ctlScriven2::addLink() { ui_.state<CommandCalls>().names.push_back("addLink"); }
void ctlScriven2::removeLink() { ui_.state<CommandCalls>().names.push_back("removeLink"); }
void ctlScriven2::checkStyleInMenu() { ui_.state<CommandCalls>().names.push_back("checkStyleInMenu"); }

} // namespace scriven
