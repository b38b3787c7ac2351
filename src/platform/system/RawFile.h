#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace scriven {

// Files as bytes, one byte a character, nothing converted.

// The whole file; an empty file gives an empty buffer.
std::string readFileBytes(const std::string& path);
// The same, but nothing when the file or its folder is missing.
std::optional<std::string> readFileBytesIfPresent(const std::string& path);
// Creates the file or replaces its content.
void writeFileBytes(const std::string& path, std::string_view bytes);

// Makes the bytes the file's whole content so that it is either all there or, at any failure, the old file
// is left as it was: they go to a new file in the same folder (the folder of the final target when the path
// is a symbolic link, which stays a link), flushed to the disk and then renamed over the old file, whose
// permissions it takes. Anything but a file there (a device, a pipe) is written in place.
void replaceFileBytes(const std::string& path, std::string_view bytes);

// The steps of replaceFileBytes, for a test that makes one fail.
enum class ReplaceStep { Create, Write, Flush, Rename };
// From now on `step` fails with the system error `error` (0: it works again).
void failReplaceStep(ReplaceStep step, int error);

// Creates a file that did not exist, private to the user (0600), never through a symbolic link, and writes
// the bytes: error 58 when anything (a file, a folder, a link) is already there.
void writeNewFile(const std::string& path, std::string_view bytes);

// Writes the bytes to a new file in `folder` named `prefix` and an unpredictable suffix, created as
// writeNewFile does (another name is drawn when one is taken), and returns its path. No other file of the
// folder is ever written.
std::string writeTemporaryFile(const std::string& folder, std::string_view prefix, std::string_view bytes);

} // namespace scriven
