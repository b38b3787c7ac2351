/*
 * Moves whole files between disk and memory as raw bytes, with failures passed on as RuntimeError.
 * The optional read wraps the plain one and turns two error numbers into an empty result. The
 * temporary write wraps the exclusive one, whose refusal of a taken name tells it to draw another.
 * Its caller gets the path and has to rename or remove the file.
 */
#include "platform/system/RawFile.h"

#include <fcntl.h>
#include <sys/random.h>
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

} // namespace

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
    try {
        file.write(bytes);
        // Closed inside the try, so an error raised by the close removes the file as well.
        file.close();
    } catch (const RuntimeError&) {
        // The file is ours: a half-written one goes rather than lingering.
        ::unlink(path.c_str());
        throw;
    }
}

std::string writeTemporaryFile(const std::string& folder, std::string_view prefix, std::string_view bytes)
{
    std::string base = folder;
    if (base.empty() || base.back() != '/')
        base += '/';
    base += prefix;
    for (int attempt = 0;; ++attempt) {
        std::string path = base + randomSuffix();
        try {
            writeNewFile(path, bytes);
            return path;
        } catch (const RuntimeError& e) {
            // Only a taken name is worth another draw; any other error, or the hundredth clash,
            // goes to the caller unchanged.
            if (e.number() != err::FileAlreadyExists || attempt == 99)
                throw;
        }
    }
}

} // namespace scriven
