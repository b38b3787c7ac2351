#pragma once

#include <string>

namespace scriven {

// Where the program keeps its files on this machine. One per user-interface thread
// (ui.state<HostFolders>()), read from the environment at first use; the program and the tests replace it
// to point everything at folders of their own.
struct HostFolders {
    // The debug logs: $XDG_STATE_HOME/scriven2, else ~/.local/state/scriven2.
    std::string state;
    // The settings files and the user lexicons: $XDG_CONFIG_HOME/scriven2, else ~/.config/scriven2.
    std::string config;
    // Temporary files: $TMPDIR, else /tmp.
    std::string temp;

    HostFolders();
    HostFolders(std::string stateFolder, std::string configFolder, std::string tempFolder);

    static HostFolders fromEnvironment();
};

// Makes the folder and any missing parents, each new one private to the user (0700). An existing folder is
// left as it is. Raises the file errors.
void makeFolders(const std::string& path);

} // namespace scriven
