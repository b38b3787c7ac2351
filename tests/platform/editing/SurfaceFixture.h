#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/markup/Markup.h"
#include "platform/dom/Range.h"
#include "platform/editing/DHTMLSafe.h"
#include "platform/runtime/UiThread.h"
#include "platform/ui/Form.h"

namespace scriven {

// A surface on a window, on the virtual clock.
struct SurfaceTest : testing::Test {
    UiThread thread{ClockKind::Virtual};
    Form window{thread, "frmHost"};
    DHTMLSafe surface{window};

    SurfaceTest()
    {
        window.move(1500, 1500, 9000, 6000);
        surface.move(0, 0, 9000, 6000);
        window.show();
    }

    // Runs what the loop has pending (the posted surface events).
    void settle() { thread.loop().doEvents(); }
};

// One command on one fixture: the body and selection before, the command and its value, the status
// before, and the body and selection after.
struct CommandCase {
    std::string before;
    long command;
    CommandValue value;
    long statusBefore;
    std::string after;
};

inline std::ostream& operator<<(std::ostream& out, const CommandCase& c)
{
    return out << c.command << " on " << c.before;
}

// Runs each case, then undoes and redoes it.
inline void runCases(DHTMLSafe& surface, const std::vector<CommandCase>& cases)
{
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c);
        loadMarkup(surface, c.before);
        EXPECT_EQ(surface.queryStatus(c.command), c.statusBefore);
        surface.execCommand(c.command, execopt::DontPromptUser, c.value);
        EXPECT_TRUE(showsMarkup(surface, c.after));
        if (c.before == c.after || surface.queryStatus(DECMD_UNDO) != status::Enabled)
            continue;
        surface.execCommand(DECMD_UNDO);
        EXPECT_TRUE(showsMarkup(surface, c.before)) << "after undo";
        surface.execCommand(DECMD_REDO);
        EXPECT_TRUE(showsMarkup(surface, c.after)) << "after redo";
    }
}

} // namespace scriven
