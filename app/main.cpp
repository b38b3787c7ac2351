// scriven PAGE.html [--session FILE] [--home DIR] [--record-addresses]: hosts the editor on the page and runs
// a session on it (the script from FILE, else from standard input). scriven demo [--home DIR]: the example
// page against the loopback server.
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "Demo.h"
#include "Program.h"

namespace {

constexpr const char* usage =
    "usage: scriven PAGE.html [--session FILE] [--home DIR] [--record-addresses]\n"
    "       scriven demo [--home DIR]\n";

std::optional<std::string> readWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

int main(int argc, char** argv)
{
    std::optional<std::string> page;
    std::optional<std::string> session;
    std::optional<std::string> home;
    bool recordAddresses = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if ((arg == "--session" || arg == "--home") && i + 1 < argc) {
            (arg == "--session" ? session : home) = argv[++i];
            continue;
        }
        if (arg == "--record-addresses") {
            recordAddresses = true;
            continue;
        }
        if (!arg.starts_with("-") && !page) {
            page = std::string(arg);
            continue;
        }
        std::cerr << usage;
        return 2;
    }
    if (!page) {
        std::cerr << usage;
        return 2;
    }
    if (*page == "demo") {
        if (session || recordAddresses) {
            std::cerr << usage;
            return 2;
        }
        return scriven::runDemo(home, std::cout, std::cerr);
    }

    scriven::ProgramRun run;
    run.home = home;
    run.recordAddresses = recordAddresses;
    std::optional<std::string> pageText = readWhole(*page);
    if (!pageText) {
        std::cerr << "scriven: cannot read the page " << *page << '\n';
        return 2;
    }
    run.page = *pageText;
    if (session) {
        std::optional<std::string> script = readWhole(*session);
        if (!script) {
            std::cerr << "scriven: cannot read the session " << *session << '\n';
            return 2;
        }
        run.script = *script;
        run.scriptName = *session;
    } else {
        run.script = std::string(std::istreambuf_iterator<char>(std::cin), {});
        run.scriptName = "standard input";
    }
    return scriven::runProgram(run, std::cout, std::cerr);
}
