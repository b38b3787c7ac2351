#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "control/diagnostics/DebugLog.h"
#include "properties/PropertyBagRows.h"
#include "properties/RecordingOwner.h"
#include "support/TempFolder.h"

namespace scriven {
namespace {

class DebugLogOfPropertiesTest : public testing::Test {
protected:
    DebugLogOfPropertiesTest()
    {
        ui.state<HostFolders>() = HostFolders(temp / "state", temp / "config", temp / "tmp");
        ui.state<DebugLog>();
    }

    std::string logged() const
    {
        std::string all;
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(temp / "state", ignored)) {
            std::ifstream in(entry.path(), std::ios::binary);
            all += std::string(std::istreambuf_iterator<char>(in), {});
        }
        return all;
    }

    TempFolder temp;
    UiThread ui;
    std::vector<std::string> calls;
    RecordingOwner owner{calls};
    ControlProperties properties{ui, owner};
};

TEST_F(DebugLogOfPropertiesTest, WritingContentInDebugModeLogsTheWholeText)
{
    properties.setNumber(Property::DebugMode, 1);
    std::string longText = "<p>" + std::string(100000, 'x') + "</p>";
    properties.setText(Property::content, longText);
    EXPECT_EQ(logged(), longText + "\r\n");
}

TEST_F(DebugLogOfPropertiesTest, TheBagsContentRowComesBeforeDebugModeIsRead)
{
    PropertyBag bag;
    bag.writeProperty("DebugMode", "1");
    bag.writeProperty("Content", "<p>from the page</p>");
    readProperties(properties, bag);
    EXPECT_EQ(ui.state<PropertyStore>().number(Property::DebugMode), 1);
    EXPECT_EQ(logged(), "");
}

} // namespace
} // namespace scriven
