#include "platform/spell/UserLexicon.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/runtime/Text.h"
#include "platform/system/FileDescriptor.h"
#include "platform/system/HostFolders.h"
#include "platform/system/Lines.h"
#include "platform/system/RawFile.h"

namespace scriven {

namespace {

// Whether the word list ends in the middle of a line (edited by hand, say), so that an added word needs a
// line break before it.
bool endsWithoutLineBreak(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    char last = '\n';
    if (::fstat(fd, &info) == 0 && info.st_size > 0 && ::pread(fd, &last, 1, info.st_size - 1) != 1)
        last = '\n';
    ::close(fd);
    return last != '\n';
}

} // namespace

std::vector<std::string> readUserLexicon(const std::string& path)
{
    std::vector<std::string> words;
    std::optional<std::string> bytes = readFileBytesIfPresent(path);
    if (!bytes)
        return words;
    for (std::string_view line : splitLines(*bytes)) {
        line = trim(line);
        if (!line.empty())
            words.emplace_back(line);
    }
    return words;
}

void appendToUserLexicon(const std::string& path, std::string_view word)
{
    std::size_t slash = path.find_last_of('/');
    if (slash != std::string::npos && slash > 0)
        makeFolders(path.substr(0, slash));
    std::string line = endsWithoutLineBreak(path) ? "\n" : "";
    line += word;
    line += '\n';
    FileDescriptor file(path, O_WRONLY | O_APPEND | O_CREAT, 0600);
    file.write(line);
    file.close();
}

} // namespace scriven
