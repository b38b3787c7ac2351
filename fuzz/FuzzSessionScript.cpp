// The session-script parser on any text: it either refuses the script with an error that names one of its
// lines, or reads commands in line order, whose steps follow their command on later lines and belong
// to an answer, a menu or a panel; and the commands written out again (every word quoted, with the
// escapes) read back as the same commands.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "SessionScript.h"

namespace {

using namespace scriven;
using scriven::fuzz::check;

std::string quoted(const std::string& word)
{
    std::string out = "\"";
    for (char c : word) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
            break;
        }
    }
    return out + "\"";
}

std::string line(const SessionCommand& command, bool step)
{
    std::string out = step ? "  " : "";
    out += quoted(command.verb);
    for (const std::string& word : command.words) {
        out += ' ';
        out += quoted(word);
    }
    return out + "\n";
}

bool sameWords(const SessionCommand& a, const SessionCommand& b)
{
    return a.verb == b.verb && a.words == b.words;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view script(reinterpret_cast<const char*>(data), size);
    int lines = 0;
    for (std::size_t at = 0; at < script.size(); ++lines) {
        std::size_t end = script.find('\n', at);
        at = end == std::string_view::npos ? script.size() : end + 1;
    }

    std::vector<SessionCommand> commands;
    try {
        commands = parseSession(script);
    } catch (const ScriptError& error) {
        check(error.line() >= 1 && error.line() <= lines && !error.message().empty());
        return 0;
    }

    std::string written;
    int last = 0;
    for (const SessionCommand& command : commands) {
        check(command.line > last && command.line <= lines);
        last = command.line;
        written += line(command, false);
        check(command.steps.empty() || command.verb == "answer" || command.verb == "menu-open" ||
              command.verb == "panel");
        for (const SessionCommand& step : command.steps) {
            check(step.line > last && step.line <= lines && step.steps.empty());
            last = step.line;
            written += line(step, true);
        }
    }

    std::vector<SessionCommand> again = parseSession(written);
    check(again.size() == commands.size());
    for (std::size_t i = 0; i < commands.size(); ++i) {
        check(sameWords(again[i], commands[i]) && again[i].steps.size() == commands[i].steps.size());
        for (std::size_t j = 0; j < commands[i].steps.size(); ++j)
            check(sameWords(again[i].steps[j], commands[i].steps[j]));
    }
    return 0;
}
