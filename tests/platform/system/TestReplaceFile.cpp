#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>

#include "platform/runtime/RuntimeError.h"
#include "platform/system/RawFile.h"
#include "support/ErrorNumber.h"
#include "support/TempFolder.h"

using namespace scriven;

namespace {

unsigned modeOf(const std::string& path)
{
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

std::set<std::string> namesIn(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

class ReplaceFile : public testing::Test {
protected:
    void TearDown() override
    {
        for (ReplaceStep step : {ReplaceStep::Create, ReplaceStep::Write, ReplaceStep::Flush, ReplaceStep::Rename})
            failReplaceStep(step, 0);
    }
    TempFolder home;
};

} // namespace

TEST_F(ReplaceFile, ANewOrOldFileGetsTheBytesAndAnOldOneKeepsItsPermissions)
{
    const std::string path = home / "page.htm";
    const mode_t mask = ::umask(022);
    replaceFileBytes(path, "new");
    EXPECT_EQ(readFileBytes(path), "new");
    EXPECT_EQ(modeOf(path), 0644u);
    ::chmod(path.c_str(), 0640);
    replaceFileBytes(path, "again");
    ::umask(mask);
    EXPECT_EQ(readFileBytes(path), "again");
    EXPECT_EQ(modeOf(path), 0640u);
    EXPECT_EQ(namesIn(home.path()), std::set<std::string>{"page.htm"});
}

TEST_F(ReplaceFile, ASymbolicLinkStaysALinkAndItsTargetGetsTheBytes)
{
    std::filesystem::create_directories(home / "real");
    writeFileBytes(home / "real/page.htm", "old");
    // A relative link to a relative link, both in another folder than their target.
    std::filesystem::create_directories(home / "links");
    std::filesystem::create_symlink("../real/page.htm", home / "links/first");
    std::filesystem::create_symlink("first", home / "links/second");
    replaceFileBytes(home / "links/second", "new");
    EXPECT_TRUE(std::filesystem::is_symlink(home / "links/second"));
    EXPECT_TRUE(std::filesystem::is_symlink(home / "links/first"));
    EXPECT_EQ(readFileBytes(home / "real/page.htm"), "new");
    EXPECT_EQ(namesIn(home / "real"), std::set<std::string>{"page.htm"});
    // A link to a file not yet there makes it.
    std::filesystem::create_symlink("made.htm", home / "links/dangling");
    replaceFileBytes(home / "links/dangling", "made");
    EXPECT_TRUE(std::filesystem::is_symlink(home / "links/dangling"));
    EXPECT_EQ(readFileBytes(home / "links/made.htm"), "made");
}

TEST_F(ReplaceFile, AFailureAtAnyStepLeavesTheOldFileAsItWasAndNoOtherFile)
{
    const std::string path = home / "page.htm";
    writeFileBytes(path, "old");
    ::chmod(path.c_str(), 0604);
    struct Case {
        ReplaceStep step;
        int error;
        int number;
    };
    const Case cases[] = {
        {ReplaceStep::Create, EACCES, err::PermissionDenied},
        {ReplaceStep::Write, ENOSPC, err::DiskFull},
        {ReplaceStep::Flush, EIO, err::PathFileAccessError},
        {ReplaceStep::Rename, EXDEV, err::PathFileAccessError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.step));
        failReplaceStep(c.step, c.error);
        EXPECT_EQ(errorNumberOf([&] { replaceFileBytes(path, std::string(100'000, 'x')); }), c.number);
        failReplaceStep(c.step, 0);
        EXPECT_EQ(readFileBytes(path), "old");
        EXPECT_EQ(modeOf(path), 0604u);
        EXPECT_EQ(namesIn(home.path()), std::set<std::string>{"page.htm"});
    }
    // Nothing but a file is written in place: a folder refuses, and stays.
    std::filesystem::create_directories(home / "folder");
    EXPECT_EQ(errorNumberOf([&] { replaceFileBytes(home / "folder", "x"); }), err::PathFileAccessError);
    EXPECT_TRUE(std::filesystem::is_directory(home / "folder"));
}

TEST_F(ReplaceFile, OnAFullFilesystemTheOldFileStaysWhole)
{
    // A filesystem of 16 KB of its own, mounted in a mount namespace of a child process.
    const std::string mount = home / "small";
    std::filesystem::create_directories(mount);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::unshare(CLONE_NEWNS) != 0 && ::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            ::_exit(77);
        if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", mount.c_str(), "tmpfs", 0, "size=16k") != 0)
            ::_exit(77);
        const std::string path = mount + "/page.htm";
        const std::string old(8192, 'o');
        writeFileBytes(path, old);
        int number = errorNumberOf([&] { replaceFileBytes(path, std::string(65536, 'n')); });
        bool kept = readFileBytes(path) == old && namesIn(mount) == std::set<std::string>{"page.htm"};
        ::_exit(number == err::DiskFull && kept ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "no filesystem of our own can be mounted here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the replacement did not fail with error 61, or the old file changed";
}
