#include "platform/system/FileDescriptor.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "platform/system/FileError.h"

namespace scriven {

FileDescriptor::FileDescriptor(const std::string& path, int flags, unsigned mode) : path_(path)
{
    do
        fd_ = ::open(path.c_str(), flags | O_CLOEXEC, static_cast<mode_t>(mode));
    while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0)
        raiseFileError(errno, path);
}

FileDescriptor::~FileDescriptor()
{
    if (fd_ >= 0)
        ::close(fd_);
}

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_))
{
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
    }
    return *this;
}

void FileDescriptor::write(std::string_view bytes)
{
    while (!bytes.empty()) {
        ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            raiseFileError(errno, path_);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

std::string FileDescriptor::readToEnd()
{
    std::string bytes;
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(fd_, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            raiseFileError(errno, path_);
        }
        if (got == 0)
            return bytes;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

void FileDescriptor::flush()
{
    if (::fsync(fd_) != 0)
        raiseFileError(errno, path_);
}

void FileDescriptor::takeOwnerAndMode(unsigned owner, unsigned group, unsigned mode)
{
    // An ordinary user may not give a file away and stays its owner. The permissions come last, since a
    // change of owner clears the set-id bits.
    bool given = ::fchown(fd_, static_cast<uid_t>(owner), static_cast<gid_t>(group)) == 0 ||
                 ::fchown(fd_, static_cast<uid_t>(-1), static_cast<gid_t>(group)) == 0;
    (void)given;
    if (::fchmod(fd_, static_cast<mode_t>(mode & 07777)) != 0)
        raiseFileError(errno, path_);
}

void FileDescriptor::close()
{
    if (fd_ < 0)
        return;
    int result = ::close(std::exchange(fd_, -1));
    if (result != 0 && errno != EINTR)
        raiseFileError(errno, path_);
}

} // namespace scriven
