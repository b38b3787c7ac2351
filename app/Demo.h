#pragma once

#include <optional>
#include <ostream>
#include <string>

namespace scriven {

// Copies examples/demo/site into the home folder (a new temporary folder when none is given, removed
// afterwards), serves it with the loopback server, writes the demo page with the server's port, runs
// examples/demo/session.txt on it, prints what the server was sent to save, and stops the server.
int runDemo(const std::optional<std::string>& home, std::ostream& out, std::ostream& err);

} // namespace scriven
