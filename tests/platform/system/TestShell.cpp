#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "ScopedEnvironment.h"
#include "platform/runtime/UiThread.h"
#include "platform/system/RawFile.h"
#include "platform/system/Shell.h"
#include "support/TempFolder.h"

using namespace scriven;

namespace {

const std::string kHostile = "http://x/\"; touch pwned; echo $(id) `id` 'a b' > out & |";

// Waits for the file the fake opener writes, for as long as a slow machine may need.
std::string waitForFile(const std::string& path)
{
    for (int i = 0; i < 3000 && !std::filesystem::exists(path + ".done"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return std::filesystem::exists(path + ".done") ? readFileBytes(path) : std::string("(no run)");
}

} // namespace

TEST(Shell, RecordingKeepsTheAddressAsItIs)
{
    UiThread ui;
    Shell& shell = ui.state<Shell>();
    shell.setRecording(true);
    EXPECT_TRUE(shell.execute(kHostile).started);
    EXPECT_TRUE(shell.execute("-option").started);
    ASSERT_EQ(shell.recorded().size(), 2u);
    EXPECT_EQ(shell.recorded()[0], kHostile);
    EXPECT_EQ(shell.recorded()[1], "-option");
}

TEST(Shell, PassesTheAddressAsOneArgument)
{
    TempFolder bin;
    std::string out = bin / "args";
    // The fake opener writes how many arguments it got and each on a line of its own (builtins only: PATH
    // holds nothing else).
    writeFileBytes(bin / "xdg-open",
                   "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + out + "'\n: > '" + out + ".done'\n");
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    ScopedEnvironment env;
    env.set("PATH", bin.path());

    Shell shell;
    Shell::Outcome outcome = shell.execute(kHostile);
    EXPECT_TRUE(outcome.started) << outcome.error;
    EXPECT_EQ(waitForFile(out), "1\n" + kHostile + "\n");
    EXPECT_FALSE(std::filesystem::exists(bin / "pwned"));
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST(Shell, FailsClearly)
{
    TempFolder empty;
    ScopedEnvironment env;
    env.set("PATH", empty.path());
    Shell shell;
    Shell::Outcome missing = shell.execute("https://example.com/help");
    EXPECT_FALSE(missing.started);
    EXPECT_NE(missing.error.find("xdg-open"), std::string::npos) << missing.error;

    // xdg-open would take these for its own options.
    for (const char* address : {"--help", "-x"}) {
        Shell::Outcome refused = shell.execute(address);
        EXPECT_FALSE(refused.started) << address;
        EXPECT_FALSE(refused.error.empty());
    }
}
