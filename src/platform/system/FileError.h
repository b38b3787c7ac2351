#pragma once

#include <string>

namespace scriven {

// Raises the host language's file error for a failed system call on `path` (its source names the path):
// 53 "File not found", 76 "Path not found" (a missing folder on the way), 70 "Permission denied",
// 58 "File already exists", 61 "Disk full", and 75 "Path/File access error" for everything else (a folder
// where a file belongs, a symbolic link that was refused, ...).
[[noreturn]] void raiseFileError(int error, const std::string& path);

} // namespace scriven
