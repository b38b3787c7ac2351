/*
 * Checks the low-level file helpers: whole-file reads and writes, creation that refuses an
 * existing name, and temporary files. Contents must come back byte for byte, and new files must be
 * private and never written through a link.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <sys/stat.h>

#include "platform/runtime/RuntimeError.h"
#include "platform/system/RawFile.h"
#include "support/ErrorNumber.h"
#include "support/TempFolder.h"

using namespace scriven;

TEST(RawFile, EveryByteRoundTrips)
{
    TempFolder home;
    // Covers zero, CR, LF and bytes above 127, which text handling or a zero-terminated string
    // would change or cut short.
    std::string bytes;
    for (int b = 0; b < 256; ++b)
        bytes += static_cast<char>(b);
    writeFileBytes(home / "all", bytes);
    EXPECT_EQ(readFileBytes(home / "all"), bytes);
    // Writing over a longer file has to truncate it; the 256 earlier bytes must not remain.
    writeFileBytes(home / "all", "");
    EXPECT_EQ(readFileBytes(home / "all"), "");
    EXPECT_THROW(readFileBytes(home / "none"), RuntimeError);
}

TEST(RawFile, NewFilesNeverReuseWhatIsThere)
{
    TempFolder home;
    std::string victim = home / "victim";
    writeFileBytes(victim, "keep");
    std::filesystem::create_symlink(victim, home / "link");
    std::filesystem::create_symlink(home / "nowhere", home / "dangling");

    // The name itself must be free. A link counts as taken even when its target does not exist, so
    // nothing is created at the far end.
    for (const char* name : {"victim", "link", "dangling"})
        EXPECT_EQ(errorNumberOf([&] { writeNewFile(home / name, "planted"); }), err::FileAlreadyExists) << name;
    EXPECT_EQ(readFileBytes(victim), "keep");
    EXPECT_FALSE(std::filesystem::exists(home / "nowhere"));

    writeNewFile(home / "fresh", "new");
    EXPECT_EQ(readFileBytes(home / "fresh"), "new");
    struct stat info {};
    ::stat((home / "fresh").c_str(), &info);
    // Only the owner may read or write a file made this way.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(RawFile, TemporaryFilesHaveUnpredictableNamesInTheirFolder)
{
    TempFolder temp;
    std::set<std::string> names;
    for (int i = 0; i < 20; ++i) {
        std::string path = writeTemporaryFile(temp.path(), "sv", "GIF89a");
        std::filesystem::path p(path);
        EXPECT_EQ(p.parent_path().string(), temp.path());
        EXPECT_EQ(p.filename().string().substr(0, 2), "sv");
        // Two characters of prefix leave at least ten for the part that varies.
        EXPECT_GE(p.filename().string().size(), 12u);
        EXPECT_EQ(readFileBytes(path), "GIF89a");
        names.insert(path);
    }
    // A set drops duplicates, so 20 entries mean that no name came up twice.
    EXPECT_EQ(names.size(), 20u);
    // A folder given with its closing slash gives the same kind of path.
    std::string slashed = writeTemporaryFile(temp.path() + "/", "sv", "x");
    EXPECT_EQ(std::filesystem::path(slashed).parent_path().string(), temp.path());
    EXPECT_THROW(writeTemporaryFile(temp / "missing", "sv", "x"), RuntimeError);
}
