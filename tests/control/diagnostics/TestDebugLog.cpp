/*
 * Exercises the debug log through real files in a temporary folder: when a file is opened, how it
 * is named, what bytes it receives and which permissions it gets. The fixture points the host's
 * state folder into the temporary one, and tests switch logging on through the DebugMode property,
 * write, then read the folder back. File names carry the second of opening, so tests accept a
 * range of names instead of one. Several tests also follow the opened state, which close and
 * resetOpened change.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "control/diagnostics/DebugLog.h"
#include "control/diagnostics/LogFiles.h"
#include "support/TempFolder.h"

namespace scriven {
namespace {

namespace fs = std::filesystem;

// Uses localtime_r, which fills the caller's struct instead of a shared static one.
std::tm localTimeAt(std::time_t t)
{
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}

// lstat reports on a link itself and not on its target; the mask drops the file type and keeps the
// nine permission bits.
unsigned modeOf(const fs::path& path)
{
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info.st_mode & 0777;
}

class DebugLogTest : public testing::Test {
protected:
    DebugLogTest()
    {
        // The log object already exists here, since members are initialised before this body runs,
        // so the tests depend on the folder being looked up later, when a file is opened.
        ui.state<HostFolders>() = HostFolders(stateFolder, temp / "config", temp / "tmp");
    }

    std::set<std::string> logFiles() const
    {
        std::set<std::string> names;
        std::error_code ignored;
        // With the error code overload a missing folder yields an empty set instead of an
        // exception, which tests expecting no file rely on.
        for (const auto& entry : fs::directory_iterator(stateFolder, ignored))
            names.insert(entry.path().filename().string());
        return names;
    }

    // The names the log may have chosen for a file opened between `from` and now.
    std::set<std::string> namesSince(std::time_t from) const
    {
        std::set<std::string> names;
        // One name per second, both ends included, because the clock may tick between the caller's
        // reading and the opening of the file.
        for (std::time_t t = from; t <= std::time(nullptr); ++t)
            names.insert(debugLogFileName(localTimeAt(t)));
        return names;
    }

    TempFolder temp;
    std::string stateFolder = temp / "state";
    UiThread ui;
    PropertyStore& store = ui.state<PropertyStore>();
    DebugLog& log = ui.state<DebugLog>();
};

TEST(DebugTimeStamp, UnpaddedMonthDayYearHourMinuteSecond)
{
    struct Case {
        int year, month, day, hour, minute, second;
        const char* stamp;
    };
    // The parts are joined without padding or separators: 5 March 2026, 14:07:09 gives 3, 5, 2026,
    // 14, 7, 9 and so 3520261479.
    const Case cases[] = {
        {2026, 3, 5, 14, 7, 9, "3520261479"},
        {2026, 12, 31, 23, 59, 59, "12312026235959"},
        {2027, 1, 1, 0, 0, 0, "112027000"},
    };
    for (const Case& c : cases) {
        std::tm t{};
        // std::tm counts years from 1900 and months from 0, so 2026 is stored as 126 and March as
        // 2.
        t.tm_year = c.year - 1900;
        t.tm_mon = c.month - 1;
        t.tm_mday = c.day;
        t.tm_hour = c.hour;
        t.tm_min = c.minute;
        t.tm_sec = c.second;
        EXPECT_EQ(debugTimeStamp(t), c.stamp);
        EXPECT_EQ(debugLogFileName(t), std::string("scriven_debuglog_") + c.stamp + ".txt");
    }
}

TEST_F(DebugLogTest, TheFirstMessageInDebugModeCreatesAPrivateFileNamedForTheMoment)
{
    store.setNumber(Property::DebugMode, 1);
    // Read before the message is logged, so the range of accepted names starts no later than the
    // file's own second.
    std::time_t before = std::time(nullptr);
    debugLog(ui, "a");

    auto files = logFiles();
    ASSERT_EQ(files.size(), 1u);
    const std::string& name = *files.begin();
    EXPECT_TRUE(namesSince(before).count(name)) << name;
    EXPECT_EQ(bytesOf(stateFolder + "/" + name), "a\r\n");
    // The owner alone may read and write the file, and the folder is closed to everyone else too.
    EXPECT_EQ(modeOf(stateFolder + "/" + name), 0600u);
    EXPECT_EQ(modeOf(stateFolder), 0700u);
}

TEST_F(DebugLogTest, LinesAreWindows1252TextEndingInCrLf)
{
    store.setNumber(Property::DebugMode, 1);
    // The empty message still produces a line ending, the accented letter and the euro sign become
    // the single bytes E9 and 80, and a line break inside a message passes through unchanged.
    for (const char* msg : {"", "caf\u00e9 \u20ac1", "\u4e2d!", "two\r\nlines"})
        debugLog(ui, msg);
    auto files = logFiles();
    ASSERT_EQ(files.size(), 1u);
    // A character the code page cannot hold becomes "?": the rest of its line survives.
    EXPECT_EQ(bytesOf(stateFolder + "/" + *files.begin()), "\r\ncaf\xe9 \x80" "1\r\n?!\r\ntwo\r\nlines\r\n");
}

TEST_F(DebugLogTest, OnlyExactlyOneIsDebugMode)
{
    // Both ways into the log are tried for each value, the function and the thread's log callable;
    // even the non-zero values -1 and 2 leave it off.
    for (std::int32_t value : {0, -1, 2}) {
        store.setNumber(Property::DebugMode, value);
        debugLog(ui, "x");
        ui.log()("y");
    }
    EXPECT_TRUE(logFiles().empty());

    // Messages while off left the log unopened, so switching on later still opens a file.
    store.setNumber(Property::DebugMode, 1);
    debugLog(ui, "on");
    EXPECT_EQ(logFiles().size(), 1u);
}

TEST_F(DebugLogTest, TrapsWriteTheirThreeLinesThroughIt)
{
    store.setNumber(Property::DebugMode, 1);
    // The trap swallows the error and logs the procedure name, the number with a leading space,
    // and the description, each on its own line.
    trap(ui.log(), "UserControl_Paint", [] { throw RuntimeError(err::ObjectNotSet); });
    auto files = logFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(bytesOf(stateFolder + "/" + *files.begin()),
              "Error in UserControl_Paint\r\n 91\r\nObject variable or With block variable not set\r\n");
}

TEST_F(DebugLogTest, AfterClosingNothingIsWrittenUntilAControlIsCreatedAnew)
{
    store.setNumber(Property::DebugMode, 1);
    std::time_t before = std::time(nullptr);
    debugLog(ui, "first");
    log.close();
    debugLog(ui, "lost");
    // Closing twice is allowed, and the message in between opened no second file.
    log.close();
    EXPECT_EQ(logFiles().size(), 1u);

    log.resetOpened();
    debugLog(ui, "second");
    // A new file named for the new moment, or the same one continued when it is still the same second.
    std::string all;
    // Joining the files makes the check hold whether the second message landed in a new file or
    // was appended to the first.
    for (const std::string& name : logFiles()) {
        EXPECT_TRUE(namesSince(before).count(name)) << name;
        all += bytesOf(stateFolder + "/" + name);
    }
    EXPECT_EQ(all, "first\r\nsecond\r\n");
}

TEST_F(DebugLogTest, AFolderThatCannotBeMadeIsNotRetriedBeforeTheNextControl)
{
    // A plain file occupying the folder's path makes creating the folder fail.
    std::ofstream(stateFolder) << "not a folder";
    store.setNumber(Property::DebugMode, 1);
    debugLog(ui, "a");
    debugLog(ui, "b");

    fs::remove(stateFolder);
    // The obstacle is gone, yet the earlier failure still counts as the one attempt, so no folder
    // appears until resetOpened.
    debugLog(ui, "c");
    EXPECT_FALSE(fs::exists(stateFolder));

    log.resetOpened();
    debugLog(ui, "d");
    auto files = logFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(bytesOf(stateFolder + "/" + *files.begin()), "d\r\n");
}

TEST_F(DebugLogTest, ALinkPlacedAtTheNameIsNotFollowed)
{
    fs::create_directories(stateFolder);
    std::string target = temp / "elsewhere";
    std::ofstream(target) << "kept";
    std::time_t now = std::time(nullptr);
    // Links cover the current second and the next five, so the log meets one even if the clock
    // ticks before it opens its file.
    for (std::time_t t = now; t <= now + 5; ++t)
        fs::create_symlink(target, stateFolder + "/" + debugLogFileName(localTimeAt(t)));

    store.setNumber(Property::DebugMode, 1);
    debugLog(ui, "secret");
    EXPECT_EQ(bytesOf(target), "kept");
}

} // namespace
} // namespace scriven
