#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "View.h"

namespace scriven {

struct ProgramRun {
    std::string page;       // the page's HTML
    std::string script;     // the session script
    std::string scriptName; // for the messages: the file's name, or "standard input"
    std::optional<std::string> home;
    // Served as a view in a browser. Without a script the person at the view works the editor until the
    // view is closed; with one the script runs once a view has connected (or a minute has passed).
    std::optional<ViewSettings> view;
    bool interactive = false;
    // Printed first, or right after the view's address.
    std::string preamble;
    bool recordAddresses = false; // the shell records the addresses it is asked to open
};

// Opens the page in the container, runs the session on it, hides the control and prints everything on
// `out`; a script error goes to `err`. 0 when the session ran to its end, 1 after a script error, 2 when
// the page cannot be used. With a view its address is the first line printed.
int runProgram(const ProgramRun& run, std::ostream& out, std::ostream& err);

} // namespace scriven
