#pragma once

#include <string>
#include <string_view>

namespace scriven {

// An open file descriptor that closes itself; the file calls below raise the file errors with `path`.
class FileDescriptor {
public:
    FileDescriptor() = default;
    // Opens with open(2)'s flags and mode; O_CLOEXEC is always added.
    FileDescriptor(const std::string& path, int flags, unsigned mode = 0);
    ~FileDescriptor();
    FileDescriptor(FileDescriptor&& other) noexcept;
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }

    void write(std::string_view bytes);
    // Everything from the current position to the end.
    std::string readToEnd();
    // Waits until what was written is on the disk.
    void flush();
    // Gives the file that owner and group where the system lets us (only the owner is sure to be kept),
    // and those permissions.
    void takeOwnerAndMode(unsigned owner, unsigned group, unsigned mode);
    // Closes now, raising the error a delayed write reports.
    void close();

private:
    int fd_ = -1;
    std::string path_;
};

} // namespace scriven
