#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "View.h"

namespace scriven {

// Copies examples/demo/site into the home folder (a new temporary folder when none is given, removed
// afterwards), serves it with the loopback server, writes the demo page with the server's port, runs
// examples/demo/session.txt on it, prints what the server was sent to save, and stops the server.
// With a view, the person at it works the demo page instead, unless a session is given.
struct DemoRun {
    std::optional<std::string> home;
    std::optional<ViewSettings> view;
    std::optional<std::string> session; // a session script's path, in place of the demo's own
};
int runDemo(const DemoRun& demo, std::ostream& out, std::ostream& err);

} // namespace scriven
