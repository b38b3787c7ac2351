#pragma once

#include <cstdint>
#include <string>

#include "platform/system/HostFolders.h"
#include "platform/system/TextStream.h"

namespace scriven {

// The file-system object: special folders, text files in the code page, and what a file's existence,
// size and deletion take. Paths are this system's own ("/" between folders). Failures raise the file
// errors (FileError.h).
class FileSystemObject {
public:
    enum SpecialFolder : int { WindowsFolder = 0, TemporaryFolder = 2 };
    enum IOMode : int { ForReading = 1, ForAppending = 8 };

    explicit FileSystemObject(HostFolders folders);

    // The folder's path, without a "/" at its end. The "Windows folder" is the state folder, made private
    // to the user (0700) when missing; any other number is error 5.
    std::string getSpecialFolder(int folder) const;

    // Appending is how logs are written: never through a symbolic link (error 75), and a file it creates
    // is private to the user (0600). Without `create` a missing file is error 53.
    TextStream openTextFile(const std::string& path, IOMode mode, bool create = false) const;
    // Creates the file, or replaces the content of an existing one.
    TextStream createTextFile(const std::string& path) const;
    // Makes the text the file's whole content, all or nothing: a failure leaves the old file as it was
    // (replaceFileBytes).
    void replaceTextFile(const std::string& path, std::string_view text) const;

    // True for a file (through links); a folder does not count.
    bool fileExists(const std::string& path) const;
    // The size in bytes; error 53 for anything but a file.
    std::int64_t fileSize(const std::string& path) const;
    // Deletes the file, also a read-only one; a link goes, not what it points to. Error 53 when there is
    // no such file (a folder counts as none).
    void deleteFile(const std::string& path) const;

private:
    HostFolders folders_;
};

} // namespace scriven
