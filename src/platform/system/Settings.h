#pragma once

#include <string>
#include <string_view>

#include "platform/system/HostFolders.h"

namespace scriven {

// The per-user application settings store: one file per application in the configuration folder, with
// sections and keys of any text (matched ignoring case, as the registry matches them). A save replaces the
// file in one step (a new file, then a rename), so a reader sees the old file or the new one, never half of
// one. A damaged file is an error (75) and is never overwritten.

// The value, or `defaultValue` when the file, the section or the key is missing.
std::string getSetting(const HostFolders& folders, std::string_view app, std::string_view section,
                       std::string_view key, std::string_view defaultValue);
void saveSetting(const HostFolders& folders, std::string_view app, std::string_view section,
                 std::string_view key, std::string_view value);

// Where the settings of `app` are kept.
std::string settingsPath(const HostFolders& folders, std::string_view app);

} // namespace scriven
