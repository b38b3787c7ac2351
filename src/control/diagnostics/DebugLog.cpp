#include "control/diagnostics/DebugLog.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/RuntimeError.h"

namespace scriven {

DebugLog::DebugLog(UiThread& ui) : ui_(ui), store_(ui.state<PropertyStore>())
{
    ui_.setLog([this](std::string_view line) { debugLog(line); });
}

DebugLog::~DebugLog()
{
    ui_.setLog([](std::string_view) {});
}

void DebugLog::debugLog(std::string_view msg)
{
    ignoreErrors([&] {
        if (!store_.isYes(Property::DebugMode))
            return;
        if (!debugLogOpened_)
            open();
        if (debugLogStream_)
            debugLogStream_->writeLine(msg);
    });
}

void DebugLog::open()
{
    // One attempt per control: a folder or file that cannot be had leaves the log without a stream, and the
    // steps after a failed one are skipped, so a missing folder never sends the file elsewhere.
    debugLogOpened_ = true;
    debugLogStream_.reset();
    ignoreErrors([&] {
        if (!debugFileSystem_)
            debugFileSystem_.emplace(ui_.state<HostFolders>());
        std::string folder = debugFileSystem_->getSpecialFolder(FileSystemObject::WindowsFolder);
        std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        debugLogStream_.emplace(debugFileSystem_->openTextFile(folder + "/" + debugLogFileName(local),
                                                               FileSystemObject::ForAppending, true));
    });
}

void DebugLog::close()
{
    ignoreErrors([&] {
        if (debugLogStream_)
            debugLogStream_->close();
    });
    debugLogStream_.reset();
    debugFileSystem_.reset();
}

void debugLog(UiThread& ui, std::string_view msg) { ui.state<DebugLog>().debugLog(msg); }

std::string debugTimeStamp(const std::tm& localTime)
{
    return numberText(localTime.tm_mon + 1) + numberText(localTime.tm_mday) +
           numberText(localTime.tm_year + 1900) + numberText(localTime.tm_hour) +
           numberText(localTime.tm_min) + numberText(localTime.tm_sec);
}

std::string debugLogFileName(const std::tm& localTime)
{
    return "scriven_debuglog_" + debugTimeStamp(localTime) + ".txt";
}

} // namespace scriven
