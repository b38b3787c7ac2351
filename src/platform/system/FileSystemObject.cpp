#include "platform/system/FileSystemObject.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "platform/runtime/CodePage.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/system/FileError.h"
#include "platform/system/RawFile.h"

namespace scriven {

FileSystemObject::FileSystemObject(HostFolders folders) : folders_(std::move(folders)) {}

std::string FileSystemObject::getSpecialFolder(int folder) const
{
    switch (folder) {
    case WindowsFolder:
        makeFolders(folders_.state);
        return folders_.state;
    case TemporaryFolder:
        return folders_.temp;
    default:
        throw RuntimeError(err::InvalidProcedureCall, "FileSystemObject");
    }
}

TextStream FileSystemObject::openTextFile(const std::string& path, IOMode mode, bool create) const
{
    if (mode == ForReading)
        return TextStream(FileDescriptor(path, O_RDONLY), TextStream::Mode::Reading);
    if (mode != ForAppending)
        throw RuntimeError(err::InvalidProcedureCall, "FileSystemObject");
    int flags = O_WRONLY | O_APPEND | O_NOFOLLOW | (create ? O_CREAT : 0);
    return TextStream(FileDescriptor(path, flags, 0600), TextStream::Mode::Writing);
}

TextStream FileSystemObject::createTextFile(const std::string& path) const
{
    return TextStream(FileDescriptor(path, O_WRONLY | O_CREAT | O_TRUNC, 0666), TextStream::Mode::Writing);
}

void FileSystemObject::replaceTextFile(const std::string& path, std::string_view text) const
{
    replaceFileBytes(path, toAnsiBytes(text, Unencodable::QuestionMark));
}

bool FileSystemObject::fileExists(const std::string& path) const
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

std::int64_t FileSystemObject::fileSize(const std::string& path) const
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        raiseFileError(errno, path);
    if (S_ISDIR(info.st_mode))
        raiseFileError(ENOENT, path);
    return static_cast<std::int64_t>(info.st_size);
}

void FileSystemObject::deleteFile(const std::string& path) const
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        raiseFileError(errno, path);
    if (S_ISDIR(info.st_mode))
        raiseFileError(ENOENT, path);
    if (::unlink(path.c_str()) != 0)
        raiseFileError(errno, path);
}

} // namespace scriven
