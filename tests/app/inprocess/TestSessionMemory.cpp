#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Container.h"
#include "EventPrinter.h"
#include "Session.h"
#include "SessionDriver.h"
#include "SessionScript.h"
#include "platform/host/PageReader.h"
#include "platform/system/Shell.h"
#include "support/TempFolder.h"
#include "support/alloc/FailingAllocation.h"

namespace scriven {
namespace {

// A session on a page without a server, its printed lines kept.
struct SessionMemoryTest : ::testing::Test {
    SessionMemoryTest()
    {
        container.open(readObjectElement(
            "<object width=600 height=400><param name=domain value=127.0.0.1><param name=port value=9></object>"));
    }
    ~SessionMemoryTest() override { container.close(); }

    void run(const std::string& line)
    {
        for (const SessionCommand& command : parseSession(line))
            session.run(command);
    }
    // Runs the line while every allocation of a whole document's size fails.
    void runShortOfMemory(const std::string& line)
    {
        FailingAllocation failing = FailingAllocation::ofAtLeast(kDocument / 2);
        run(line);
        EXPECT_TRUE(FailingAllocation::failed()) << line;
    }

    static constexpr std::size_t kDocument = 200'000;
    TempFolder home;
    Container container{home.path()};
    std::ostringstream out;
    EventPrinter printer{out, container.site(), container.ui().state<Shell>()};
    SessionDriver driver{container.ui(), printer};
    Session session{container, printer, driver};
};

TEST_F(SessionMemoryTest, AFormattingThatFindsNoMemoryIsPrintedAsErrorSevenAndTheSessionGoesOn)
{
    const std::string text(kDocument, 'x');
    run("set content <p>" + text + "</p>");
    out.str("");
    runShortOfMemory("print body");
    runShortOfMemory("call getBodyHTML");
    EXPECT_EQ(out.str(), "body: error 7 Out of memory\ncall getBodyHTML: error 7 Out of memory\n");
    out.str("");
    run("print body");
    EXPECT_NE(out.str().find(text), std::string::npos) << out.str().substr(0, 200);
}

} // namespace
} // namespace scriven
