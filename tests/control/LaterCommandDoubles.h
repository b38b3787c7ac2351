#pragma once

#include <string>
#include <vector>

namespace scriven {

// What the dispatcher asked of the commands that the exchanges, views and local-file code provides, held
// once per thread (ui.state<LaterCommandCalls>()): each call's name and argument.
struct LaterCommandCalls {
    std::vector<std::string> calls;
};

} // namespace scriven
