#include "PanelFixture.h"
#include "panels/ImagePanel.h"
#include "support/ErrorNumber.h"
#include "support/alloc/FailingAllocation.h"

namespace scriven {
namespace {

using ImagePanelTest = PanelTest<ctlImageProperties>;

constexpr std::string_view picture = "http://localhost/images/a.gif";

TEST_F(ImagePanelTest, ShowingTheImageFillsItsFieldsWithItsOwnOrItsNaturalSize)
{
    // The markup below has no width or height, so the 40 and 30 expected in the boxes can only
    // come from this entry. It must exist before setProperties() reads the size.
    dom().imageSizes().set(std::string(picture), {40, 30});
    load(R"(<p>x<img id="i" src="http://localhost/images/a.gif" alt="A cat" border="2" hspace="5" )"
         R"(vspace="6" align="absmiddle"></p>)");
    selectControl("i");
    panel.setProperties();
    EXPECT_EQ(panel.txtWidth.text(), "40");
    EXPECT_EQ(panel.txtHeight.text(), "30");
    EXPECT_EQ(panel.txtAlt.text(), "A cat");
    EXPECT_EQ(panel.txtBorder.text(), "2");
    EXPECT_EQ(panel.txthSpace.text(), "5");
    EXPECT_EQ(panel.txtvSpace.text(), "6");
    EXPECT_EQ(panel.cmbAlign.text(), "Absmiddle");
    EXPECT_EQ(panel.cmdResetBtn.caption(), "Reset W&H");

    // The boxes show bare digits, so a height of "50%" appears as "50" and loses its unit. A
    // missing border leaves the box empty instead of showing 0.
    load(R"(<p><img id="i" src="b.gif" width="120" height="50%"></p>)");
    selectControl("i");
    panel.setProperties();
    EXPECT_EQ(panel.txtWidth.text(), "120");
    EXPECT_EQ(panel.txtHeight.text(), "50");
    EXPECT_EQ(panel.txtBorder.text(), "");
    EXPECT_EQ(panel.cmbAlign.text(), "Not Set");
}

TEST_F(ImagePanelTest, OnlyACountOfPixelsMovesFromTheStyleIntoTheAttributes)
{
    // nullopt means the attribute must be absent, and an empty style text means the property has
    // left the style. Whole pixel counts move, with px in either case or with no unit: "height:
    // 80" becomes the attribute 80. Values such as auto, 50% and 12.5px stay in the style.
    struct Case {
        const char* style;
        std::optional<std::string> width;
        std::optional<std::string> height;
        const char* styleWidth;
        const char* styleHeight;
    } cases[] = {
        {"width: 150px; height: 80", "150", "80", "", ""},
        {"width: auto; height: 50%", std::nullopt, std::nullopt, "auto", "50%"},
        {"width: 12.5px; height: 7PX", std::nullopt, "7", "12.5px", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        load(std::string(R"(<p><img id="i" src="b.gif" style=")") + c.style + R"("></p>)");
        selectControl("i");
        panel.setProperties();
        Element& image = *byId("i");
        EXPECT_EQ(image.getAttribute("width"), c.width);
        EXPECT_EQ(image.getAttribute("height"), c.height);
        EXPECT_EQ(image.style().width(), c.styleWidth);
        EXPECT_EQ(image.style().height(), c.styleHeight);
    }
}

TEST_F(ImagePanelTest, ANumberBoxTakesTheDigitsOfItsTextAndAnEmptyOneRemovesTheAttribute)
{
    load(R"(<p><img id="i" src="b.gif" width="10" height="10" border="1" hspace="1" vspace="1"></p>)");
    selectControl("i");
    panel.setProperties();
    Element& image = *byId("i");
    enterEach(image, {
        {panel.txtWidth, "width", "150px", "150", "150"},
        {panel.txtWidth, "width", "big", "0", "0"},
        {panel.txtWidth, "width", "10", "10", "10"},
        {panel.txtHeight, "height", "-1.5", "15", "15"},
        {panel.txtHeight, "height", "", "", std::nullopt},
        {panel.txtBorder, "border", "3 px", "3", "3"},
        {panel.txtBorder, "border", "", "", std::nullopt},
        {panel.txthSpace, "hspace", "99999", "0", "0"},
        {panel.txtvSpace, "vspace", "", "", std::nullopt},
    });
}

TEST_F(ImagePanelTest, AltTextAndAlignmentAreWrittenAsChosen)
{
    load(R"(<p><img id="i" src="b.gif" alt="old" align="left"></p>)");
    selectControl("i");
    panel.setProperties();
    Element& image = *byId("i");
    // Showing the image is enough to rewrite the attribute: "left" in the markup becomes the
    // list's spelling "Left".
    EXPECT_EQ(image.getAttribute("align"), "Left");
    enter(panel.txtAlt, "A dog ");
    EXPECT_EQ(image.getAttribute("alt"), "A dog ");
    // Unlike an emptied number box, an emptied alt box leaves the attribute in place with an empty
    // value.
    enter(panel.txtAlt, "");
    EXPECT_EQ(image.getAttribute("alt"), "");
    panel.cmbAlign.pick("Texttop");
    EXPECT_EQ(image.getAttribute("align"), "Texttop");
    panel.cmbAlign.pick("Not Set");
    EXPECT_FALSE(image.getAttribute("align"));
}

// An alternative text that finds no memory is logged and leaves the old one.
TEST_F(ImagePanelTest, AnAltTextThatFindsNoMemoryIsLoggedAndLeavesTheOldOne)
{
    load(R"(<p><img id="i" src="b.gif" alt="old"></p>)");
    selectControl("i");
    panel.setProperties();
    const std::string huge(1 << 20, 'a');
    panel.txtAlt.setText(huge);
    {
        auto failing = FailingAllocation::ofAtLeast(huge.size());
        panel.txtAlt.LostFocus();
        EXPECT_TRUE(FailingAllocation::failed());
    }
    EXPECT_EQ(byId("i")->getAttribute("alt"), "old");
    EXPECT_EQ(debugLog(), "Out of memory\r\n");
}

TEST_F(ImagePanelTest, ResetRemovesBothSizesAndShowsTheNaturalSizeOfTheFetchedPicture)
{
    dom().imageSizes().set(std::string(picture), {40, 30});
    load(R"(<p><img id="i" src="http://localhost/images/a.gif" width="400" height="300"></p>)");
    selectControl("i");
    panel.setProperties();
    EXPECT_EQ(panel.txtWidth.text(), "400");
    panel.cmdResetBtn.click();
    EXPECT_FALSE(byId("i")->getAttribute("width"));
    EXPECT_FALSE(byId("i")->getAttribute("height"));
    EXPECT_EQ(panel.txtWidth.text(), "40");
    EXPECT_EQ(panel.txtHeight.text(), "30");
}

TEST_F(ImagePanelTest, TheSizeBoxesAreDisabledFromThePaintOnWhileTheSwitchHoldsOne)
{
    PropertyStore& store = thread.state<PropertyStore>();
    // The switch counts as set at 1; neither 0 nor -1 disables the boxes.
    for (std::int32_t kept : {0, -1}) {
        store.setNumber(Property::DisableEditImageWidthHeight, kept);
        site.paint();
        EXPECT_TRUE(panel.txtWidth.enabled()) << kept;
    }
    store.setNumber(Property::DisableEditImageWidthHeight, 1);
    site.paint();
    // Disabling is one way: a later paint with the switch back at 0 does not enable the boxes
    // again.
    store.setNumber(Property::DisableEditImageWidthHeight, 0);
    site.paint();
    EXPECT_FALSE(panel.txtWidth.enabled());
    EXPECT_FALSE(panel.txtHeight.enabled());
    EXPECT_TRUE(panel.cmdResetBtn.enabled());
    EXPECT_TRUE(panel.txtBorder.enabled());
}

TEST_F(ImagePanelTest, AnythingButASelectedImageIsAnErrorForTheEditor)
{
    load(R"(<p id="p">x</p><table id="t"><tr><td>y</td></tr></table>)");
    surface.placeCaretIn(*byId("p"));
    EXPECT_EQ(errorNumberOf([&] { panel.setProperties(); }), err::ObjectDoesntSupport);
    selectControl("t");
    EXPECT_EQ(errorNumberOf([&] { panel.setProperties(); }), err::ObjectDoesntSupport);
}

} // namespace
} // namespace scriven
