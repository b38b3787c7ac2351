/*
 * Checks how the state, config and temporary folders are derived from environment variables, and
 * that each UI thread holds its own copy. Fallbacks are built from HOME, and /tmp serves when
 * TMPDIR gives nothing usable.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/runtime/UiThread.h"
#include "platform/system/HostFolders.h"
#include "ScopedEnvironment.h"

using namespace scriven;

TEST(HostFolders, FromTheEnvironment)
{
    // A nullopt leaves the variable unset, which differs from setting it to an empty string. State
    // and config get the program's own subfolder and the temporary folder does not. A closing
    // slash is absorbed: /x/config/ gives /x/config/scriven2.
    struct Case {
        std::optional<std::string> state, config, tmp;
        HostFolders expected;
    } cases[] = {
        {"/x/state", "/x/config/", "/x/tmp", {"/x/state/scriven2", "/x/config/scriven2", "/x/tmp"}},
        {std::nullopt, std::nullopt, std::nullopt,
         {"/home/u/.local/state/scriven2", "/home/u/.config/scriven2", "/tmp"}},
        // Empty and relative values do not count.
        {"", "relative", "", {"/home/u/.local/state/scriven2", "/home/u/.config/scriven2", "/tmp"}},
    };
    for (const Case& c : cases) {
        ScopedEnvironment env;
        env.set("HOME", "/home/u/");
        env.set("XDG_STATE_HOME", c.state);
        env.set("XDG_CONFIG_HOME", c.config);
        env.set("TMPDIR", c.tmp);
        HostFolders folders = HostFolders::fromEnvironment();
        EXPECT_EQ(folders.state, c.expected.state);
        EXPECT_EQ(folders.config, c.expected.config);
        EXPECT_EQ(folders.temp, c.expected.temp);
    }
}

TEST(HostFolders, HeldPerThreadAndReplaceable)
{
    ScopedEnvironment env;
    // Set before either thread is asked for its folders, as the first request is what reads the
    // environment.
    env.set("XDG_STATE_HOME", "/from/env");
    UiThread ui;
    EXPECT_EQ(ui.state<HostFolders>().state, "/from/env/scriven2");
    ui.state<HostFolders>() = HostFolders("/a", "/b", "/c");
    EXPECT_EQ(ui.state<HostFolders>().config, "/b");
    // A second thread must still see the environment's value, not the one just assigned to the
    // first.
    UiThread other;
    EXPECT_EQ(other.state<HostFolders>().state, "/from/env/scriven2");
}
