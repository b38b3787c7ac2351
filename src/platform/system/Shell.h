#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace scriven {

// The shell's execute operation: opens an address with the desktop's default handler (xdg-open). One per
// user-interface thread (ui.state<Shell>()).
class Shell {
public:
    struct Outcome {
        bool started = false;
        std::string error; // why not, when not started
    };

    Shell() = default;
    ~Shell();
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    // Starts xdg-open with the address as its one argument; no shell ever sees it. The handler runs on its
    // own, and what it does with the address is not waited for. An address that xdg-open would take for an
    // option (a leading "-") is refused.
    Outcome execute(std::string_view address);

    // Recording: execute() only notes the address. The tests use it, and the program can turn it on.
    void setRecording(bool on) { recording_ = on; }
    bool recording() const { return recording_; }
    const std::vector<std::string>& recorded() const { return recorded_; }

private:
    void reapFinished();

    bool recording_ = false;
    std::vector<std::string> recorded_;
    std::vector<int> running_; // process ids not reaped yet
};

} // namespace scriven
