#pragma once

#include <string>
#include <vector>

namespace scriven {

// The commands the context menu and the status check call, as the test doubles in CommandDoubles.cpp
// record them (ui.state<CommandCalls>()).
struct CommandCalls {
    std::vector<std::string> names;
};

} // namespace scriven
