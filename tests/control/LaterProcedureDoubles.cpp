// Test doubles of `loadCssClasses` (the style-sheet classes) and `hideAllFrames` (the panel frames), which
// the editor's command and panel code provides: they record each call. Remove this file once that code is
// linked into the control's library.
#include "LaterProcedureDoubles.h"
#include "control/ctlScriven2.h"

namespace scriven {

void ctlScriven2::loadCssClasses(std::string cssText, mcMenuBar&)
{
    ui_.state<LaterProcedureCalls>().cssTexts.push_back(std::move(cssText));
}

void ctlScriven2::hideAllFrames() { ++ui_.state<LaterProcedureCalls>().hideAllFrames; }

} // namespace scriven
