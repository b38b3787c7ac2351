#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/UiThread.h"
#include "platform/system/FileSystemObject.h"
#include "platform/system/TextStream.h"
#include "properties/PropertyStore.h"

namespace scriven {

// The debug log: progress lines, request outcomes and the lines of every trapped error, written only while
// `DebugMode` is yes to a text file in the state folder. Held once per user-interface thread
// (ui.state<DebugLog>()), so every editor control on the thread writes to one file; making it plugs it in as
// the thread's log, through which every error trap writes.
class DebugLog {
public:
    explicit DebugLog(UiThread& ui);
    ~DebugLog();
    DebugLog(const DebugLog&) = delete;
    DebugLog& operator=(const DebugLog&) = delete;

    // Appends msg and CR LF when `DebugMode` holds exactly 1. The first such message after a control's
    // creation opens the file, creating it or continuing one of the same name; if that fails, no new attempt
    // is made before a control is created anew. Never raises.
    void debugLog(std::string_view msg);

    // On hiding and on a failed configuration check. Messages after it are lost until a control is created
    // anew.
    void close();

    // A control is created: its first message in debug mode opens a file named for that moment.
    void resetOpened() { debugLogOpened_ = false; }

private:
    void open();

    UiThread& ui_;
    PropertyStore& store_;
    std::optional<FileSystemObject> debugFileSystem_;
    std::optional<TextStream> debugLogStream_;
    bool debugLogOpened_ = false;
};

// The thread's debug log.
void debugLog(UiThread& ui, std::string_view msg);

// Month, day, four-digit year, hour (0 to 23), minute and second, each without leading zeros, joined without
// separators: 9 seconds past 14:07 on 5 March 2026 is "3520261479".
std::string debugTimeStamp(const std::tm& localTime);

// "scriven_debuglog_", the time stamp and ".txt".
std::string debugLogFileName(const std::tm& localTime);

} // namespace scriven
