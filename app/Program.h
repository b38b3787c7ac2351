#pragma once

#include <optional>
#include <ostream>
#include <string>

namespace scriven {

struct ProgramRun {
    std::string page;       // the page's HTML
    std::string script;     // the session script
    std::string scriptName; // for the messages: the file's name, or "standard input"
    std::optional<std::string> home;
    bool recordAddresses = false; // the shell records the addresses it is asked to open
};

// Opens the page in the container, runs the session on it, hides the control and prints everything on
// `out`; a script error goes to `err`. 0 when the session ran to its end, 1 after a script error, 2 when
// the page cannot be used.
int runProgram(const ProgramRun& run, std::ostream& out, std::ostream& err);

} // namespace scriven
