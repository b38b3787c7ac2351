/*
 * Opens addresses by spawning xdg-open without waiting for it, and collects finished processes at
 * the next unrecorded execute() or on destruction.
 */
#include "platform/system/Shell.h"

#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace scriven {

Shell::~Shell()
{
    reapFinished();
}

void Shell::reapFinished()
{
    // With WNOHANG, waitpid gives 0 only while the child still runs. The process id (just reaped)
    // or -1 (nothing to wait for) takes the entry off the list.
    std::erase_if(running_, [](int pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

Shell::Outcome Shell::execute(std::string_view address)
{
    if (recording_) {
        recorded_.emplace_back(address);
        return {true, {}};
    }
    reapFinished();
    if (!address.empty() && address.front() == '-')
        return {false, "An address may not begin with \"-\""};

    std::string program = "xdg-open";
    std::string argument(address);
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns its error number instead of setting errno.
    int error = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error == ENOENT)
        return {false, "xdg-open was not found: install xdg-utils to open addresses"};
    if (error != 0)
        return {false, std::string("xdg-open could not be started: ") + std::strerror(error)};
    running_.push_back(pid);
    return {true, {}};
}

} // namespace scriven
