#pragma once

#include <string>
#include <vector>

namespace scriven {

// What the editor asked of the two procedures that the command and panel code provides, held once per
// thread (ui.state<LaterProcedureCalls>()).
struct LaterProcedureCalls {
    std::vector<std::string> cssTexts; // each loadCssClasses, its style sheet
    int hideAllFrames = 0;
};

} // namespace scriven
