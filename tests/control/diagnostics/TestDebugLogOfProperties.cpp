/*
 * Checks how property writes and the debug log interact: setting the content while DebugMode is 1
 * logs the full text, whereas loading both from a property bag logs nothing. The fixture adds a
 * temporary state folder to the shared properties fixture, and logged() joins whatever files
 * appear there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "control/diagnostics/DebugLog.h"
#include "control/diagnostics/LogFiles.h"
#include "properties/PropertyBagRows.h"
#include "properties/PropertiesFixture.h"
#include "support/TempFolder.h"

namespace scriven {
namespace {

class DebugLogOfPropertiesTest : public PropertiesTest {
protected:
    DebugLogOfPropertiesTest()
    {
        ui.state<HostFolders>() = HostFolders(temp / "state", temp / "config", temp / "tmp");
        ui.state<DebugLog>();
    }

    std::string logged() const { return bytesOfAll(temp / "state"); }

    TempFolder temp;
};

TEST_F(DebugLogOfPropertiesTest, WritingContentInDebugModeLogsTheWholeText)
{
    properties.setNumber(Property::DebugMode, 1);
    // Long enough to show that the text is not shortened on its way to the log.
    std::string longText = "<p>" + std::string(100000, 'x') + "</p>";
    properties.setText(Property::content, longText);
    EXPECT_EQ(logged(), longText + "\r\n");
}

TEST_F(DebugLogOfPropertiesTest, TheBagsContentRowComesBeforeDebugModeIsRead)
{
    PropertyBag bag;
    // DebugMode goes into the bag first, so the empty log shows that the reading order, not the
    // bag's order, decides: content is set while the mode is still off.
    bag.writeProperty("DebugMode", "1");
    bag.writeProperty("Content", "<p>from the page</p>");
    readProperties(properties, bag);
    EXPECT_EQ(store.number(Property::DebugMode), 1);
    EXPECT_EQ(store.text(Property::content), "<p>from the page</p>");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "displayContent"), 1);
    EXPECT_EQ(logged(), "");
}

} // namespace
} // namespace scriven
