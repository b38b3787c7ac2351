#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace scriven {

// One command of a session script: its verb and its words, and for an answer to a form the indented
// lines that follow it.
struct SessionCommand {
    int line = 0;
    std::string verb;
    std::vector<std::string> words;
    std::vector<SessionCommand> steps;
};

// A script that cannot be run: "session.txt:7: ..." names the line and what was expected there.
class ScriptError : public std::runtime_error {
public:
    ScriptError(int line, const std::string& message);
    int line() const { return line_; }
    const std::string& message() const { return message_; }

private:
    int line_;
    std::string message_;
};

// One command a line. Words are separated by blanks; a word in double quotes may hold blanks and the
// escapes \" \\ \n \r \t. Blank lines and lines starting with "#" are skipped; a line that starts with a
// blank belongs to the answer before it.
std::vector<SessionCommand> parseSession(std::string_view script);

// The words of one line; ScriptError when a quote is not closed.
std::vector<std::string> splitWords(std::string_view text, int line);

} // namespace scriven
