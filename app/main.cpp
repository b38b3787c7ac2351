// scriven PAGE.html [--session FILE] [--view [--port N]] [--home DIR] [--record-addresses]: hosts the editor on the page and runs
// a session on it (the script from FILE, else from standard input), or with --view and no session lets a
// person work it in a browser. scriven demo [--view [--port N]] [--session FILE] [--home DIR]: the example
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
    "usage: scriven PAGE.html [--session FILE] [--view [--port N]] [--home DIR] [--record-addresses]\n"
    "       scriven demo [--view [--port N]] [--session FILE] [--home DIR]\n";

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
    std::optional<std::string> port;
    bool view = false;
    bool recordAddresses = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--view") {
            view = true;
            continue;
        }
        if (arg == "--port" && i + 1 < argc) {
            port = argv[++i];
            continue;
        }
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
    std::optional<scriven::ViewSettings> settings;
    if (view)
        settings.emplace();
    if (port) {
        bool number = !port->empty() && port->size() <= 5 && port->find_first_not_of("0123456789") == std::string::npos;
        if (!view || !number || std::stoi(*port) < 1 || std::stoi(*port) > 65535) {
            std::cerr << usage;
            return 2;
        }
        settings->port = std::stoi(*port);
    }
    if (*page == "demo") {
        if (recordAddresses) {
            std::cerr << usage;
            return 2;
        }
        return scriven::runDemo({home, settings, session}, std::cout, std::cerr);
    }

    scriven::ProgramRun run;
    run.home = home;
    run.view = settings;
    run.interactive = view && !session;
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
    } else if (!run.interactive) {
        run.script = std::string(std::istreambuf_iterator<char>(std::cin), {});
        run.scriptName = "standard input";
    }
    return scriven::runProgram(run, std::cout, std::cerr);
}
