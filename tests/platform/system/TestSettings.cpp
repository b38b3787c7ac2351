/*
 * Checks settings kept in one .ini file per application, addressed by section and key. Tests save
 * values and read them back through the same folders, looking at the files themselves for their
 * number, mode and contents. Names and values may hold any of the file's own punctuation, names
 * ignore case, and a file that cannot be parsed raises an error for reading and saving alike and
 * is left unchanged.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>

#include "platform/runtime/RuntimeError.h"
#include "platform/system/RawFile.h"
#include "platform/system/Settings.h"
#include "support/TempFolder.h"

using namespace scriven;

namespace {

class Settings : public testing::Test {
protected:
    TempFolder home;
    // Neither the config folder nor its parent exists at first, so the first save has to make
    // both.
    HostFolders folders{home / "state", home / "config/scriven2", home / "tmp"};
};

} // namespace

TEST_F(Settings, MissingReadsAsTheDefault)
{
    EXPECT_EQ(getSetting(folders, "Scriven2", "example.com", "recentFiles1", ""), "");
    EXPECT_EQ(getSetting(folders, "Scriven2", "example.com", "recentFiles1", "none"), "none");
    EXPECT_FALSE(std::filesystem::exists(folders.config)); // reading makes nothing
}

TEST_F(Settings, AnyTextRoundTrips)
{
    // These hold what the file format itself uses: brackets, equals signs, percent escapes,
    // comment marks, line breaks and blanks at the ends. The text %41 must come back as it is and
    // not as the letter A, so a percent sign in the input has to be escaped too.
    const std::string texts[] = {
        "", "example.com", "[section]", "a=b", "100%", "%41", "two\r\nlines", "tab\there",
        "caf\u00e9 \u4e2d", " blanks ", "=", "]", "#comment", ";x",
    };
    // Each text serves as section, as key and inside the value, the empty one included. Reading
    // starts only after everything has been saved, so two names that ended up as the same entry
    // would show as a wrong value.
    for (const std::string& section : texts) {
        for (const std::string& key : {std::string("recentFiles1"), section}) {
            saveSetting(folders, "Scriven2", section, key, "/home/u/" + section + key);
        }
    }
    for (const std::string& section : texts) {
        for (const std::string& key : {std::string("recentFiles1"), section}) {
            EXPECT_EQ(getSetting(folders, "Scriven2", section, key, "?"), "/home/u/" + section + key)
                << "[" << section << "] " << key;
        }
    }
}

TEST_F(Settings, OneFilePerApplicationReplacedAtOnce)
{
    saveSetting(folders, "Scriven2", "d", "recentFiles1", "/a.htm");
    saveSetting(folders, "Scriven2", "d", "recentFiles1", "/b.htm");
    saveSetting(folders, "Scriven2", "d", "recentFiles2", "/a.htm");
    // Used directly as a file name, this would be a path through another folder, so the name has
    // to be encoded first.
    saveSetting(folders, "Other App/..", "d", "recentFiles1", "/other.htm");

    EXPECT_EQ(getSetting(folders, "Scriven2", "d", "recentFiles1", ""), "/b.htm");
    EXPECT_EQ(getSetting(folders, "Scriven2", "d", "recentFiles2", ""), "/a.htm");
    EXPECT_EQ(getSetting(folders, "Other App/..", "d", "recentFiles1", ""), "/other.htm");

    // Only the two settings files are there: no temporary file is left behind, and the odd application
    // name stayed inside the folder.
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folders.config)) {
        ++files;
        struct stat info {};
        ::stat(entry.path().c_str(), &info);
        EXPECT_EQ(info.st_mode & 0777, 0600u) << entry.path();
        EXPECT_EQ(entry.path().extension(), ".ini") << entry.path();
    }
    EXPECT_EQ(files, 2u);
    // The loop above looks only inside the config folder; this confirms that the path handed out
    // lies there too.
    EXPECT_EQ(std::filesystem::path(settingsPath(folders, "Scriven2")).parent_path(), folders.config);
}

TEST_F(Settings, SectionsAndKeysIgnoreCase)
{
    saveSetting(folders, "Scriven2", "Example.COM", "recentFiles1", "/x.htm");
    EXPECT_EQ(getSetting(folders, "scriven2", "example.com", "RECENTFILES1", ""), "/x.htm");
    // Saving under another spelling has to replace the first entry. A second entry beside it could
    // leave the old value to be found.
    saveSetting(folders, "SCRIVEN2", "EXAMPLE.com", "recentfiles1", "/y.htm");
    EXPECT_EQ(getSetting(folders, "Scriven2", "Example.COM", "recentFiles1", ""), "/y.htm");
}

TEST_F(Settings, ADamagedFileIsAnErrorAndStaysAsItWas)
{
    std::filesystem::create_directories(folders.config);
    std::string path = settingsPath(folders, "Scriven2");
    // In turn: a key before any section, a line without an equals sign, a section header that is
    // not closed, an escape with one digit instead of two, and an escape whose digits are not
    // hexadecimal.
    for (const std::string damaged : {"key=outside\n", "[d]\nno equals\n", "[d\n", "[d]\nk=%4\n", "[%zz]\n"}) {
        writeFileBytes(path, damaged);
        try {
            // Saving has to read the existing file first. If it treated a damaged one as empty,
            // every other setting in it would be lost.
            saveSetting(folders, "Scriven2", "d", "k", "v");
            ADD_FAILURE() << damaged;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), err::PathFileAccessError);
            EXPECT_NE(e.description().find(path), std::string::npos) << e.description();
        }
        EXPECT_EQ(readFileBytes(path), damaged);
        // Reading fails as well; returning the default would hide the damage.
        EXPECT_THROW(getSetting(folders, "Scriven2", "d", "k", ""), RuntimeError);
    }
    // Blank lines and CR LF line ends are fine.
    writeFileBytes(path, "\r\n[d]\r\nk=v\r\n\r\n");
    EXPECT_EQ(getSetting(folders, "Scriven2", "d", "k", ""), "v");
    // The file is valid at this point, so the error comes from the empty application name.
    EXPECT_THROW(getSetting(folders, "", "d", "k", ""), RuntimeError);
}
