/*
 * Starts the program under test as a child process and collects its exit code, standard output and
 * standard error. runScriven() sends both streams to files in the caller's folder, waits for the
 * child and reads them back with fileText(). A second run in the same folder overwrites those
 * files.
 */
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace scriven::testing {

struct ProgramOutput {
    int exitCode = -1;
    std::string out;
    std::string err;

    // Matches whole lines only, at the start of the output or after a newline; a last line without
    // its newline is not found.
    bool hasLine(const std::string& line) const { return out == line + "\n" || out.starts_with(line + "\n") ||
                                                         out.find("\n" + line + "\n") != std::string::npos; }
};

inline std::string fileText(const std::string& path)
{
    // A file that cannot be opened reads as empty text, not as an error.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Runs the scriven program with these arguments, standard input from /dev/null, and waits for its end
// (every session it runs ends by itself: its waits have limits of their own).
inline ProgramOutput runScriven(const std::vector<std::string>& arguments, const TempFolder& folder)
{
    std::string outPath = folder / "stdout.txt";
    std::string errPath = folder / "stderr.txt";
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> all = {SCRIVEN_PROGRAM};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of `all`, which must not change from here until the
    // spawn.
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, SCRIVEN_PROGRAM, &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (rc != 0)
        throw std::runtime_error("cannot start " + std::string(SCRIVEN_PROGRAM));
    int status = 0;
    waitpid(pid, &status, 0);
    ProgramOutput output;
    // A child ended by a signal gives 128 plus the signal number, so signal 11 becomes 139.
    output.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    output.out = fileText(outPath);
    output.err = fileText(errPath);
    return output;
}

inline std::string session(const std::string& name) { return std::string(SCRIVEN_APP_TESTS) + "/sessions/" + name; }

} // namespace scriven::testing
