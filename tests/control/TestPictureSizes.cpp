#include <filesystem>

#include "ShownEditor.h"
#include "platform/dom/ReflectedElements.h"
#include "platform/system/RawFile.h"
#include "support/PictureBytes.h"
#include "support/http/LoopbackHttpServer.h"

namespace scriven {
namespace {

// The page's server, there before the editor that names it.
struct PictureServer {
    TempFolder root;
    loopback::LoopbackHttpServer server{root.path()};
};

class PictureSizesTest : public PictureServer, public ShownEditorTest {
protected:
    PictureSizesTest() : ShownEditorTest({{"port", std::to_string(server.port())}})
    {
        std::filesystem::create_directories(root / "images");
        writeFileBytes(root / "images/a.gif", gif(40, 30));
    }

    ctlImageProperties& panel() { return c().ctlImageProperties1; }
    void showPanelFor(std::string_view id)
    {
        surface().selectControl(byId(id));
        settle();
        chooseFromContextMenu("Image Properties...");
    }
    // A person tabs through the size boxes without typing.
    void passThroughSizes()
    {
        panel().txtWidth.setFocus();
        panel().txtHeight.setFocus();
        panel().txtAlt.setFocus();
    }
    void type(TextBox& box, std::string_view text)
    {
        box.setFocus();
        box.selectAll();
        box.type(text);
        panel().txtAlt.setFocus();
    }
};

TEST_F(PictureSizesTest, TheImagePanelShowsTheSizeOfThePictureItFetchedAndPassingThroughWritesNothing)
{
    load("<p>x<img id='a' src='images/a.gif'><img id='gone' src='images/gone.gif' height='50%'></p>");
    ASSERT_TRUE(ui.loop().runModalFor(
        [&] { return server.requestCount() == 2 && byId("a")->asImage().width() == 40; }, 10'000));

    showPanelFor("a");
    EXPECT_EQ(panel().txtWidth.text(), "40");
    EXPECT_EQ(panel().txtHeight.text(), "30");
    passThroughSizes();
    EXPECT_FALSE(byId("a")->getAttribute("width"));
    EXPECT_FALSE(byId("a")->getAttribute("height"));

    type(panel().txtWidth, "80");
    type(panel().txtHeight, "0");
    EXPECT_EQ(byId("a")->getAttribute("width"), "80");
    EXPECT_EQ(byId("a")->getAttribute("height"), "0");
    panel().cmdResetBtn.click();
    EXPECT_FALSE(byId("a")->getAttribute("width"));
    EXPECT_FALSE(byId("a")->getAttribute("height"));
    EXPECT_EQ(panel().txtWidth.text(), "40");
    EXPECT_EQ(panel().txtHeight.text(), "30");

    // A picture that could not be fetched has no size to show, and passing through neither collapses it nor
    // turns its share of the page into pixels.
    showPanelFor("gone");
    EXPECT_EQ(panel().txtWidth.text(), "0");
    EXPECT_EQ(panel().txtHeight.text(), "50");
    passThroughSizes();
    EXPECT_FALSE(byId("gone")->getAttribute("width"));
    EXPECT_EQ(byId("gone")->getAttribute("height"), "50%");
}

} // namespace
} // namespace scriven
