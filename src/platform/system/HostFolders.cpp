#include "platform/system/HostFolders.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>

#include "platform/system/FileError.h"

namespace scriven {

namespace {

// An unset, empty or relative variable does not count, as the base-directory rules say.
std::string absoluteVariable(const char* name)
{
    const char* value = std::getenv(name);
    if (!value || value[0] != '/')
        return {};
    return value;
}

std::string homeFolder()
{
    std::string home = absoluteVariable("HOME");
    return home.empty() ? std::string("/") : home;
}

std::string withoutTrailingSlashes(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

} // namespace

HostFolders::HostFolders() : HostFolders(fromEnvironment()) {}

HostFolders::HostFolders(std::string stateFolder, std::string configFolder, std::string tempFolder)
    : state(std::move(stateFolder)), config(std::move(configFolder)), temp(std::move(tempFolder))
{
}

HostFolders HostFolders::fromEnvironment()
{
    std::string stateBase = absoluteVariable("XDG_STATE_HOME");
    if (stateBase.empty())
        stateBase = withoutTrailingSlashes(homeFolder()) + "/.local/state";
    std::string configBase = absoluteVariable("XDG_CONFIG_HOME");
    if (configBase.empty())
        configBase = withoutTrailingSlashes(homeFolder()) + "/.config";
    std::string temp = absoluteVariable("TMPDIR");
    if (temp.empty())
        temp = "/tmp";
    return HostFolders(withoutTrailingSlashes(stateBase) + "/scriven2",
                       withoutTrailingSlashes(configBase) + "/scriven2", withoutTrailingSlashes(temp));
}

void makeFolders(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        if (!S_ISDIR(info.st_mode))
            raiseFileError(ENOTDIR, path);
        return;
    }
    std::size_t slash = path.find_last_of('/');
    if (slash != std::string::npos && slash > 0)
        makeFolders(path.substr(0, slash));
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        raiseFileError(errno, path);
}

} // namespace scriven
