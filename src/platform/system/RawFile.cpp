#include "platform/system/RawFile.h"

#include <array>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/runtime/RuntimeError.h"
#include "platform/system/FileDescriptor.h"
#include "platform/system/FileError.h"

namespace scriven {

namespace {

// Twelve characters of 36 give about 62 bits: a name nobody can plant beforehand.
std::string randomSuffix()
{
    constexpr std::string_view alphabet = "abcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char noise[12];
    std::size_t got = 0;
    while (got < sizeof noise) {
        // getrandom may give fewer bytes than asked or be interrupted by a signal, so the loop
        // runs until all 12 are filled.
        ssize_t n = ::getrandom(noise + got, sizeof noise - got, 0);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            raiseFileError(errno, "/dev/urandom");
        }
        got += static_cast<std::size_t>(n);
    }
    std::string suffix;
    for (unsigned char c : noise)
        suffix += alphabet[c % alphabet.size()];
    return suffix;
}

// Opens a new file named `base` and a random suffix, drawing another name when one is taken; `path` gets the
// name. Never through a symbolic link.
FileDescriptor createUniqueFile(const std::string& base, unsigned mode, std::string& path)
{
    for (int attempt = 0;; ++attempt) {
        path = base + randomSuffix();
        try {
            return FileDescriptor(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, mode);
        } catch (const RuntimeError& e) {
            if (e.number() != err::FileAlreadyExists || attempt == 99)
                throw;
        }
    }
}

// Writes the bytes to the file just created at `path`; the file is ours, so a half-written one goes rather
// than lingering.
void fillNewFile(FileDescriptor& file, const std::string& path, std::string_view bytes)
{
    try {
        file.write(bytes);
        file.close();
    } catch (...) {
        ::unlink(path.c_str());
        throw;
    }
}

std::array<int, 4> replaceFaults{};

void passStep(ReplaceStep step, const std::string& path)
{
    if (int error = replaceFaults[static_cast<std::size_t>(step)])
        raiseFileError(error, path);
}

// The path a write through `path` reaches: its symbolic links followed to the last one's target, which
// need not exist yet.
std::string finalTarget(std::string path)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        char target[PATH_MAX];
        ssize_t length = ::readlink(path.c_str(), target, sizeof target);
        if (length < 0)
            raiseFileError(errno, path);
        std::string next(target, static_cast<std::size_t>(length));
        std::size_t slash = path.find_last_of('/');
        if (!next.starts_with('/') && slash != std::string::npos)
            next.insert(0, path, 0, slash + 1);
        path = std::move(next);
    }
    raiseFileError(ELOOP, path);
}

} // namespace

void failReplaceStep(ReplaceStep step, int error)
{
    replaceFaults[static_cast<std::size_t>(step)] = error;
}

void replaceFileBytes(const std::string& path, std::string_view bytes)
{
    const std::string target = finalTarget(path);
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) {
        writeFileBytes(target, bytes);
        return;
    }
    std::size_t slash = target.find_last_of('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    std::string base(target, 0, nameStart);
    base += '.';
    base.append(target, nameStart);
    base += '.';
    passStep(ReplaceStep::Create, target);
    std::string temporary;
    // A new file gets the usual rights; the replacement of an old one stays private until it has the old
    // one's.
    FileDescriptor file = createUniqueFile(base, exists ? 0600 : 0666, temporary);
    try {
        passStep(ReplaceStep::Write, target);
        file.write(bytes);
        if (exists)
            file.takeOwnerAndMode(old.st_uid, old.st_gid, old.st_mode);
        passStep(ReplaceStep::Flush, target);
        file.flush();
        file.close();
        passStep(ReplaceStep::Rename, target);
        if (::rename(temporary.c_str(), target.c_str()) != 0)
            raiseFileError(errno, target);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
}

std::string readFileBytes(const std::string& path)
{
    return FileDescriptor(path, O_RDONLY).readToEnd();
}

std::optional<std::string> readFileBytesIfPresent(const std::string& path)
{
    try {
        return readFileBytes(path);
    } catch (const RuntimeError& e) {
        if (e.number() == err::FileNotFound || e.number() == err::PathNotFound)
            return std::nullopt;
        throw;
    }
}

void writeFileBytes(const std::string& path, std::string_view bytes)
{
    FileDescriptor file(path, O_WRONLY | O_CREAT | O_TRUNC, 0666);
    file.write(bytes);
    file.close();
}

void writeNewFile(const std::string& path, std::string_view bytes)
{
    FileDescriptor file(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
    fillNewFile(file, path, bytes);
}

std::string writeTemporaryFile(const std::string& folder, std::string_view prefix, std::string_view bytes)
{
    std::string base = folder;
    if (base.empty() || base.back() != '/')
        base += '/';
    base += prefix;
    std::string path;
    FileDescriptor file = createUniqueFile(base, 0600, path);
    fillNewFile(file, path, bytes);
    return path;
}

} // namespace scriven
