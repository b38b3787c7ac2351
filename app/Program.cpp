#include "Program.h"

#include "Container.h"
#include "EventPrinter.h"
#include "Session.h"
#include "SessionDriver.h"
#include "SessionScript.h"
#include "platform/host/PageReader.h"
#include "platform/system/Shell.h"

namespace scriven {

namespace {

// Answers at the top of the script are in place before the page opens, so that they meet what the start-up
// shows (the configuration error's window).
bool beforeThePage(const SessionCommand& command) { return command.verb == "answer"; }

constexpr Millis viewConnectLimit = 60'000;

// The container in the run's home folder; false, with the reason, when that folder cannot be used.
bool makeContainer(std::optional<Container>& container, const ProgramRun& run, std::ostream& err)
{
    try {
        container.emplace(run.home);
    } catch (const std::exception& e) {
        err << "scriven: the home folder cannot be used: " << e.what() << '\n';
        return false;
    }
    container->ui().state<Shell>().setRecording(run.recordAddresses);
    return true;
}

// The view served beside the container, its address printed first; false, with the reason, when it cannot be.
bool makeView(std::optional<View>& view, Container& container, const ProgramRun& run, bool interactive,
              std::ostream& out, std::ostream& err)
{
    try {
        view.emplace(container, run.page, *run.view, interactive, err);
    } catch (const std::exception& e) {
        err << "scriven: " << e.what() << '\n';
        return false;
    }
    out << "view: " << view->address() << '\n' << run.preamble << std::flush;
    return true;
}

// The person at the view works the editor until the view is closed.
int runInteractive(const ProgramRun& run, const ObjectElement& page, std::ostream& out, std::ostream& err)
{
    std::optional<Container> container;
    if (!makeContainer(container, run, err))
        return 2;
    EventPrinter printer(out, container->site(), container->ui().state<Shell>());
    std::optional<View> view;
    if (!makeView(view, *container, run, true, out, err))
        return 2;
    container->open(page);
    container->ui().loop().runModal([&] { return view->closed(); });
    container->close();
    view->finish();
    printer.takeNotices();
    return 0;
}

} // namespace

int runProgram(const ProgramRun& run, std::ostream& out, std::ostream& err)
{
    auto scriptError = [&](const ScriptError& e) {
        if (e.line() == 0)
            err << run.scriptName << ": while the page opened: " << e.message() << '\n';
        else
            err << run.scriptName << ":" << e.line() << ": " << e.message() << '\n';
        return 1;
    };

    std::vector<SessionCommand> commands;
    ObjectElement page;
    try {
        commands = parseSession(run.script);
        page = readObjectElement(run.page);
    } catch (const ScriptError& e) {
        return scriptError(e);
    } catch (const PageError& e) {
        err << "scriven: " << e.what() << '\n';
        return 2;
    }

    if (run.view && run.interactive)
        return runInteractive(run, page, out, err);
    if (!run.view)
        out << run.preamble;

    std::optional<Container> container;
    if (!makeContainer(container, run, err))
        return 2;
    EventPrinter printer(out, container->site(), container->ui().state<Shell>());
    SessionDriver driver(container->ui(), printer);
    Session session(*container, printer, driver);
    std::optional<View> view;
    if (run.view) {
        if (!makeView(view, *container, run, false, out, err))
            return 2;
        container->ui().loop().runModalFor([&] { return view->connectedOnce(); }, viewConnectLimit);
    }
    try {
        std::size_t next = 0;
        for (; next < commands.size() && beforeThePage(commands[next]); ++next)
            session.run(commands[next]);
        container->open(page);
        if (std::string failure = driver.takeFailure(); !failure.empty())
            throw ScriptError(0, failure);
        for (; next < commands.size(); ++next)
            session.run(commands[next]);
        session.finish(commands.empty() ? 0 : commands.back().line);
        if (view)
            view->finish();
        container->close();
        printer.takeNotices();
    } catch (const ScriptError& e) {
        int code = scriptError(e);
        if (view)
            view->finish();
        container->close();
        return code;
    }
    return 0;
}

} // namespace scriven
