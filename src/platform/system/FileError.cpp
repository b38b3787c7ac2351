#include "platform/system/FileError.h"

#include <cerrno>
#include <sys/stat.h>

#include "platform/runtime/RuntimeError.h"

namespace scriven {

namespace {

bool parentIsFolder(const std::string& path)
{
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return true; // the working folder
    std::string parent = slash == 0 ? std::string("/") : path.substr(0, slash);
    struct stat info {};
    return ::stat(parent.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

int errorNumber(int error, const std::string& path)
{
    switch (error) {
    case ENOENT:
        return parentIsFolder(path) ? err::FileNotFound : err::PathNotFound;
    case ENOTDIR:
        return err::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
        return err::PermissionDenied;
    case EEXIST:
        return err::FileAlreadyExists;
    case ENOSPC:
    case EDQUOT:
        return err::DiskFull;
    default:
        return err::PathFileAccessError;
    }
}

} // namespace

void raiseFileError(int error, const std::string& path)
{
    throw RuntimeError(errorNumber(error, path), path);
}

} // namespace scriven
