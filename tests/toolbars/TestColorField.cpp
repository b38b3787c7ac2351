#include <vector>

#include "ToolbarFixture.h"
#include "platform/host/PropertyBag.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScriptedUserDriver.h"
#include "properties/EditorState.h"
#include "toolbars/ColorField.h"

namespace scriven {
namespace {

constexpr int px = Screen::twipsPerPixelX();

struct ColorFieldTest : ToolbarTest {
    Hosted<ctlSelColor> field{thread};
    ScriptedUserDriver driver{thread};
    int changed = 0;

    // The width is set before the height because the button is square: its side follows the
    // height, and the text box gets what is left of the 1500 twips.
    ColorFieldTest()
    {
        field.site.setWidth(1500);
        field.site.setHeight(200);
        field->Changed.connect([this] { ++changed; });
    }
    // Ends the script after each test, while the field that the scripted steps refer to still
    // exists.
    ~ColorFieldTest() override { driver.finish(); }
};

TEST_F(ColorFieldTest, AColourChosenInTheDialogIsWrittenAsTextAndAnnouncedOnce)
{
    EXPECT_EQ(field->Color(), "0");
    // The answer is queued before the click, because the dialog is modal and has to be answered
    // from within the click.
    driver.chooseColor(255);
    field->ctlImageButton1.Picture1.click();
    EXPECT_EQ(field->Color(), "#FF0000");
    EXPECT_EQ(changed, 1);

    // The dialog opens at black every time, and cancelling it changes nothing.
    OleColor shownWith = 1;
    driver.expect(modal::ColorDialog)
        .then("look", [&](ModalThing&) { shownWith = field->CommonDialog1.color(); })
        .cancel();
    // The first click went to the picture and this one goes to the area around it; both have to
    // open the dialog.
    field->ctlImageButton1.surface().click();
    EXPECT_EQ(shownWith, 0u);
    EXPECT_TRUE(field->CommonDialog1.cancelError());
    EXPECT_EQ(field->Color(), "#FF0000");
    EXPECT_EQ(changed, 1);
}

TEST_F(ColorFieldTest, TypedAndWrittenTextIsKeptAsItStandsWithoutChanged)
{
    // The box starts with "0", so its text is selected first and the typing replaces it.
    field->txtColor.selectAll();
    field->txtColor.type("red");
    EXPECT_EQ(field->Color(), "red");
    field->setColor("#00FF00");
    EXPECT_EQ(field->txtColor.text(), "#00FF00");
    EXPECT_EQ(changed, 0);
    // One entry after both edits: the assignment through setColor notified the container, the
    // typing did not.
    EXPECT_EQ(field.site.changedProperties(), std::vector<std::string>{"Color"});
    EXPECT_EQ(field->txtColor.font().name, "Small Fonts");
    EXPECT_EQ(field->txtColor.font().size, 6.75);
}

TEST_F(ColorFieldTest, TheFieldTellsItsContainerWhenItLosesTheFocus)
{
    Window elsewhere(thread, "elsewhere");
    TextBox other(elsewhere, "other");
    int lost = 0;
    field->surface().LostFocus.connect([&] { ++lost; });
    // Typing gives the box the focus, and typing into the other window takes it away, which must
    // reach the outer surface as a single LostFocus.
    field->txtColor.type("blue");
    other.type("x");
    EXPECT_EQ(lost, 1);
}

TEST_F(ColorFieldTest, ThePictureButtonIsSquareAtTheRightAndTheFieldTakesItsHeight)
{
    // 200 twips high: the button cannot be smaller than its 16-pixel picture box and frame.
    const ControlSite& button = field->ctlImageButton1.site();
    // 16 pixels are 240 twips and the frame adds 15 on either side, so 270 wins over the requested
    // 200. The text box is left with 1500 - 270 = 1230.
    EXPECT_EQ(button.width(), 270);
    EXPECT_EQ(button.height(), 270);
    EXPECT_EQ(field.site.height(), 270);
    EXPECT_EQ(button.left(), 1500 - 270);
    EXPECT_EQ(button.top(), 0);
    EXPECT_EQ(field->ctlImageButton1.surface().left(), 1500 - 270);
    EXPECT_EQ(field->txtColor.left(), 0);
    EXPECT_EQ(field->txtColor.width(), 1500 - 270);
    EXPECT_EQ(field->txtColor.height(), 270);

    // Above the minimum the button follows the height: side 450, text box 1050 wide, picture
    // centred at 105.
    field.site.setHeight(450);
    EXPECT_EQ(button.width(), 450);
    EXPECT_EQ(button.height(), 450);
    EXPECT_EQ(field->txtColor.width(), 1500 - 450);
    EXPECT_EQ(field->ctlImageButton1.Picture1.left(), (450 - 240) / 2);
}

TEST_F(ColorFieldTest, TheBagHoldsTheColourTextWithTheDefaultZero)
{
    // An empty stored value falls back to "0". The key is stored in lower case and still found,
    // and saving writes it as "Color".
    for (const auto& [stored, shown] :
         std::vector<std::pair<Variant, std::string>>{{"#123456", "#123456"}, {Variant(), "0"}}) {
        FromBag<ctlSelColor> fresh(thread, "color", stored);
        EXPECT_EQ(fresh->Color(), shown);
        PropertyBag saved;
        fresh.site.writeProperties(saved);
        EXPECT_EQ(saved.readProperty("Color"), Variant(shown));
    }
}

struct ImageButtonTest : ToolbarTest {
    Window form{thread, "form"};
    Window elsewhere{thread, "elsewhere"};
    // A reference into the thread's state, so assigning to it changes what the button's timer
    // sees.
    bool& shown = thread.state<EditorState>().editorShown;
    std::unique_ptr<ctlImageButton> button;
    // Holds on to the button, so it is declared after it and destroyed before it.
    std::unique_ptr<ControlSite> site;
    int clicks = 0;

    ImageButtonTest()
    {
        shown = true;
        form.move(1500, 1500, 3000, 3000);
        elsewhere.move(6000, 1500, 1500, 1500);
    }
    // Kept out of the constructor so that a test can choose the value of shown first. Called once
    // per test.
    void make()
    {
        button = std::make_unique<ctlImageButton>(form);
        site = std::make_unique<ControlSite>(*button);
        site->create();
        site->setWidth(600);
        site->setHeight(600);
        site->show();
        button->Click.connect([this] { ++clicks; });
    }
    void moveOnto(const Control& c) { Desktop::of(thread).moveCursorOnto(c); }
    // A pressed button swaps its edge colours, so a shadow colour on the top edge means sunken and
    // a highlight there means raised.
    bool sunken() const { return button->frame.hlTop.borderColor() == vbButtonShadow; }
};

TEST_F(ImageButtonTest, ThePressedLookFollowsTheCursorWhileTheButtonIsHeld)
{
    make();
    EXPECT_TRUE(button->Timer1.enabled());
    EXPECT_EQ(button->Timer1.interval(), 50);
    moveOnto(button->Picture1);
    button->Picture1.mouseDown();
    EXPECT_EQ(button->buttonDown(), 1);
    // The look changes on a tick, not on the mouse event, so each step advances the clock by one
    // interval of 50 before looking.
    thread.loop().advance(50);
    EXPECT_TRUE(sunken());
    EXPECT_EQ(button->frame.shRight.borderColor(), vb3DHighlight);

    moveOnto(elsewhere);
    thread.loop().advance(50);
    EXPECT_FALSE(sunken());
    moveOnto(button->surface()); // the area around the picture counts too
    thread.loop().advance(50);
    EXPECT_TRUE(sunken());

    // The cursor is still over the button here, so it is the release alone that raises it again.
    button->Picture1.mouseUp();
    EXPECT_EQ(button->buttonDown(), 0);
    thread.loop().advance(50);
    EXPECT_FALSE(sunken());

    // Once the editor is no longer shown, the next tick is the last.
    shown = false;
    thread.loop().advance(50);
    EXPECT_FALSE(button->Timer1.enabled());
}

TEST_F(ImageButtonTest, WhileTheEditorIsNotShownTheButtonLooksRaisedButStillClicks)
{
    shown = false;
    make();
    EXPECT_FALSE(button->Timer1.enabled());
    moveOnto(button->Picture1);
    button->Picture1.mouseDown();
    // Four intervals pass with the button held under the cursor, yet no tick redraws it because
    // the timer was never started.
    thread.loop().advance(200);
    EXPECT_FALSE(sunken());
    button->Picture1.mouseUp();
    button->Picture1.click();
    button->surface().click();
    EXPECT_EQ(clicks, 2);
}

TEST_F(ImageButtonTest, TheButtonGrowsToHoldItsPictureAndCentresIt)
{
    make();
    site->setWidth(100);
    // Both 100 and 10 are below the minimum of 240 + 2 * 15 = 270, which leaves the picture one
    // pixel from each edge.
    EXPECT_EQ(site->width(), 240 + 2 * px);
    site->setHeight(10);
    EXPECT_EQ(site->height(), 240 + 2 * px);
    EXPECT_EQ(button->Picture1.left(), px);
    EXPECT_EQ(button->Picture1.top(), px);
    // Only the width grows, so the picture moves to 380 while the bottom edge stays at 270 - 15 =
    // 255.
    site->setWidth(1000);
    EXPECT_EQ(button->Picture1.left(), (1000 - 240) / 2);
    EXPECT_EQ(button->frame.shRight.x1(), 1000 - px);
    EXPECT_EQ(button->frame.shBottom.y1(), 240 + px);

    EXPECT_FALSE(button->picture());
    button->setPicture(Picture{Picture::Kind::Gif, 16, 16});
    ASSERT_TRUE(button->picture());
    EXPECT_EQ(button->picture()->widthPixels, 16);
    EXPECT_EQ(site->changedProperties(), std::vector<std::string>{"Picture"});
}

} // namespace
} // namespace scriven
