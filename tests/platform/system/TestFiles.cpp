#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/runtime/RuntimeError.h"
#include "platform/system/FileError.h"
#include "platform/system/FileSystemObject.h"
#include "platform/system/RawFile.h"
#include "support/ErrorNumber.h"
#include "support/TempFolder.h"

using namespace scriven;

namespace {

// Uses lstat, so a link would report its own mode and not that of its target. The mask keeps the
// nine permission bits and drops the file type.
unsigned modeOf(const std::string& path)
{
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}

class Files : public testing::Test {
protected:
    TempFolder home;
    // The state folder is nested two deep and neither level is made here, so asking for it has to
    // create the parent as well.
    FileSystemObject fso{HostFolders(home / "state/deep", home / "config", home / "tmp")};
};

} // namespace

TEST_F(Files, SpecialFolders)
{
    std::string windows = fso.getSpecialFolder(FileSystemObject::WindowsFolder);
    EXPECT_EQ(windows, home / "state/deep");
    EXPECT_TRUE(std::filesystem::is_directory(windows));
    EXPECT_EQ(modeOf(windows), 0700u);
    // The parent made on the way must be as private as the folder that was asked for.
    EXPECT_EQ(modeOf(home / "state"), 0700u);
    EXPECT_EQ(fso.getSpecialFolder(FileSystemObject::TemporaryFolder), home / "tmp");
    // Folder number 1 is refused with an error, not answered with some other folder.
    EXPECT_EQ(errorNumberOf([&] { fso.getSpecialFolder(1); }), err::InvalidProcedureCall);
}

TEST_F(Files, TextFilesAreWindows1252)
{
    std::string path = home / "page.htm";
    TextStream out = fso.createTextFile(path);
    out.write("caf\u00e9 \u20ac \u201cq\u201d");
    out.writeLine("");
    out.write("\u4e2d\U0001F600.");
    out.close();
    EXPECT_EQ(readFileBytes(path), "caf\xE9 \x80 \x93q\x94\r\n??.");

    // Windows-1252 assigns no character to byte 81. It is read as U+0081, so reading does not fail
    // or drop it.
    writeFileBytes(path, "r\xE9sum\xE9\r\nline\x81");
    EXPECT_EQ(fso.openTextFile(path, FileSystemObject::ForReading).readAll(), "r\u00e9sum\u00e9\r\nline\u0081");

    TextStream again = fso.createTextFile(path); // replaces the old content
    again.write("new");
    again.close();
    EXPECT_EQ(readFileBytes(path), "new");
}

TEST_F(Files, AppendingCreatesAPrivateFileAndContinuesIt)
{
    std::string path = fso.getSpecialFolder(0) + "/scriven_debuglog_1.txt";
    // Without the third argument a missing file is an error, even for appending.
    EXPECT_EQ(errorNumberOf([&] { fso.openTextFile(path, FileSystemObject::ForAppending); }), err::FileNotFound);

    TextStream first = fso.openTextFile(path, FileSystemObject::ForAppending, true);
    first.write("a\r\n");
    EXPECT_EQ(readFileBytes(path), "a\r\n"); // written at once, not when closed
    first.close();
    // Opening the file again must neither truncate it nor start over at its beginning.
    TextStream second = fso.openTextFile(path, FileSystemObject::ForAppending, true);
    second.write("b\r\n");
    second.close();
    EXPECT_EQ(readFileBytes(path), "a\r\nb\r\n");
    EXPECT_EQ(modeOf(path), 0600u);
}

TEST_F(Files, AppendingRefusesAPlantedLink)
{
    // One link points to a real file and one to nothing. The second matters because a plain open
    // that may create files follows such a link and creates its target.
    std::string target = home / "victim";
    writeFileBytes(target, "keep");
    std::string log = home / "log.txt";
    std::filesystem::create_symlink(target, log);
    std::string dangling = home / "dangling.txt";
    std::filesystem::create_symlink(home / "nowhere", dangling);

    for (const std::string& path : {log, dangling}) {
        EXPECT_EQ(errorNumberOf([&] { fso.openTextFile(path, FileSystemObject::ForAppending, true); }),
                  err::PathFileAccessError)
            << path;
    }
    EXPECT_EQ(readFileBytes(target), "keep");
    EXPECT_FALSE(std::filesystem::exists(home / "nowhere"));
}

TEST_F(Files, StreamErrors)
{
    std::string empty = home / "empty.txt";
    writeFileBytes(empty, "");
    std::string folder = home / "folder";
    std::filesystem::create_directory(folder);
    std::string text = home / "text.txt";
    writeFileBytes(text, "x");

    // The actions capture local variables by reference, which holds because they run before this
    // function returns. A missing file and a file in a missing folder must give different numbers,
    // although the system reports ENOENT for both. A path that goes through an ordinary file
    // counts as a missing folder.
    struct Case {
        const char* what;
        std::function<void()> action;
        int number;
    } cases[] = {
        {"missing file", [&] { fso.openTextFile(home / "none.txt", FileSystemObject::ForReading); },
         err::FileNotFound},
        {"missing folder", [&] { fso.openTextFile(home / "no/none.txt", FileSystemObject::ForReading); },
         err::PathNotFound},
        {"create in missing folder", [&] { fso.createTextFile(home / "no/new.txt"); }, err::PathNotFound},
        {"file as a folder", [&] { fso.createTextFile(text + "/new.txt"); }, err::PathNotFound},
        {"empty file", [&] { fso.openTextFile(empty, FileSystemObject::ForReading).readAll(); },
         err::InputPastEndOfFile},
        {"folder", [&] { fso.openTextFile(folder, FileSystemObject::ForReading).readAll(); },
         err::PathFileAccessError},
        {"write to a read stream", [&] { fso.openTextFile(text, FileSystemObject::ForReading).write("y"); },
         err::BadFileMode},
        {"read a written stream", [&] { fso.createTextFile(home / "w.txt").readAll(); }, err::BadFileMode},
        {"write after close",
         [&] {
             // Closing ends the stream's use, so a later write is a wrong mode and not a silent
             // loss.
             TextStream s = fso.createTextFile(home / "c.txt");
             s.close();
             s.write("late");
         },
         err::BadFileMode},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorNumberOf(c.action), c.number) << c.what;
    // The refused write to the read stream must have left the file as it was.
    EXPECT_EQ(readFileBytes(text), "x");
}

TEST_F(Files, PermissionDenied)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser is never denied";
    std::string path = home / "secret.txt";
    writeFileBytes(path, "x");
    ::chmod(path.c_str(), 0);
    // With all permission bits cleared, opening already fails; no read is needed to find out.
    EXPECT_EQ(errorNumberOf([&] { fso.openTextFile(path, FileSystemObject::ForReading); }), err::PermissionDenied);
}

TEST(FileError, NumbersForSystemErrors)
{
    TempFolder home;
    // ELOOP is what Linux reports when open is told not to follow a link and finds one, which fits
    // the number expected for links when appending.
    const std::pair<int, int> cases[] = {
        {ENOENT, err::FileNotFound},      {ENOTDIR, err::PathNotFound},     {EACCES, err::PermissionDenied},
        {EPERM, err::PermissionDenied},   {EROFS, err::PermissionDenied},   {EEXIST, err::FileAlreadyExists},
        {ENOSPC, err::DiskFull},          {ELOOP, err::PathFileAccessError}, {EISDIR, err::PathFileAccessError},
    };
    for (auto [error, number] : cases) {
        try {
            raiseFileError(error, home / "file");
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), number) << error;
            // The error carries the path as its source, so a message can name the file.
            EXPECT_EQ(e.source(), home / "file");
        }
    }
    // ENOENT has two meanings, told apart by the parent folder. It exists for home/file above,
    // giving FileNotFound; here the folder "missing" does not, giving PathNotFound.
    EXPECT_EQ(errorNumberOf([&] { raiseFileError(ENOENT, home / "missing/file"); }), err::PathNotFound);
}

TEST_F(Files, ExistenceSizeAndDeletion)
{
    std::string file = home / "image.gif";
    writeFileBytes(file, std::string(1536, 'x'));
    std::string folder = home / "folder";
    std::filesystem::create_directory(folder);
    std::string link = home / "link.gif";
    std::filesystem::create_symlink(file, link);
    std::string dangling = home / "dangling.gif";
    std::filesystem::create_symlink(home / "nowhere", dangling);

    EXPECT_TRUE(fso.fileExists(file));
    // Links are followed here: a link to a file exists as a file, and one whose target is missing
    // does not.
    EXPECT_TRUE(fso.fileExists(link));
    EXPECT_FALSE(fso.fileExists(folder));
    EXPECT_FALSE(fso.fileExists(dangling));
    EXPECT_FALSE(fso.fileExists(home / "none"));
    EXPECT_FALSE(fso.fileExists(""));

    EXPECT_EQ(fso.fileSize(file), 1536);
    EXPECT_EQ(fso.fileSize(link), 1536);
    // A folder is no file to this object, so asking for its size gives the same error as a missing
    // name.
    EXPECT_EQ(errorNumberOf([&] { fso.fileSize(folder); }), err::FileNotFound);
    EXPECT_EQ(errorNumberOf([&] { fso.fileSize(home / "none"); }), err::FileNotFound);

    fso.deleteFile(link); // the link goes, the file stays
    EXPECT_TRUE(fso.fileExists(file));
    ::chmod(file.c_str(), 0444);
    // The file was just made read-only. Deleting still works, since removing a name needs write
    // permission on the folder, not on the file.
    fso.deleteFile(file);
    EXPECT_FALSE(fso.fileExists(file));
    EXPECT_EQ(errorNumberOf([&] { fso.deleteFile(file); }), err::FileNotFound);
    // Deletion handles files alone; a folder, even an empty one, is refused and stays.
    EXPECT_EQ(errorNumberOf([&] { fso.deleteFile(folder); }), err::FileNotFound);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

namespace {

std::set<std::string> namesIn(const std::string &folder)
{
    std::set<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

class ReplaceFile : public testing::Test {
protected:
    void TearDown() override
    {
        for (ReplaceStep step :
             {ReplaceStep::Create, ReplaceStep::Write, ReplaceStep::Flush, ReplaceStep::Rename})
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
    for (const Case &c : cases) {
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
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "the replacement did not fail with error 61, or the old file changed";
}
