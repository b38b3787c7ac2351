/*
 * Turns the text of a session script into commands, each with its line number, verb, arguments and
 * steps. parseSession goes line by line and has splitWords cut each one into words. An unindented
 * line starts a command, and an indented one becomes a step of the command before it. Text that
 * breaks these rules ends the parse with a ScriptError naming the line.
 */
#include "SessionScript.h"

#include "platform/system/Lines.h"

namespace scriven {

ScriptError::ScriptError(int line, const std::string& message)
    : std::runtime_error("line " + std::to_string(line) + ": " + message), line_(line), message_(message)
{
}

std::vector<std::string> splitWords(std::string_view text, int line)
{
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ' || text[i] == '\t') {
            ++i;
            continue;
        }
        std::string word;
        // A quote is special only at the start of a word: ab"c d" gives ab"c and d", while ""
        // gives an empty word.
        if (text[i] != '"') {
            while (i < text.size() && text[i] != ' ' && text[i] != '\t')
                word += text[i++];
            words.push_back(std::move(word));
            continue;
        }
        ++i;
        bool closed = false;
        while (i < text.size()) {
            char c = text[i++];
            if (c == '"') {
                closed = true;
                break;
            }
            // A backslash that ends the text has nothing to escape and is kept, but the word is
            // then unclosed and throws.
            if (c != '\\' || i == text.size()) {
                word += c;
                continue;
            }
            char escaped = text[i++];
            switch (escaped) {
            case 'n': word += '\n'; break;
            case 'r': word += '\r'; break;
            case 't': word += '\t'; break;
            default: word += escaped; break;
            }
        }
        if (!closed)
            throw ScriptError(line, "a quoted word is not closed; expected a \" before the end of the line");
        words.push_back(std::move(word));
    }
    return words;
}

std::vector<SessionCommand> parseSession(std::string_view script)
{
    std::vector<SessionCommand> commands;
    int number = 0;
    for (std::string_view text : splitLines(script)) {
        // Counted before blank and comment lines are skipped, so errors name the real line.
        ++number;
        std::size_t first = text.find_first_not_of(" \t");
        if (first == std::string::npos || text[first] == '#')
            continue;
        std::vector<std::string> words = splitWords(text, number);
        // The line has a character that is not blank, so there is at least one word for the verb.
        SessionCommand command{number, words.front(), {words.begin() + 1, words.end()}, {}};
        if (first == 0) {
            commands.push_back(std::move(command));
            continue;
        }
        // Steps are one level deep: however far a line is indented, it joins the last unindented
        // command.
        bool takesSteps = !commands.empty() && (commands.back().verb == "answer" || commands.back().verb == "menu-open" ||
                                                commands.back().verb == "panel");
        if (!takesSteps)
            throw ScriptError(number, "an indented line belongs to an answer, a menu or a panel; expected \"answer form "
                                      "NAME\", \"menu-open TITLE\" or \"panel\" before it");
        commands.back().steps.push_back(std::move(command));
    }
    return commands;
}

} // namespace scriven
