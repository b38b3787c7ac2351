/*
 * Checks the three toolbar strips: their designed buttons and images, changes of button state,
 * sizing, click events and stored visibility. A strip owns a toolbar and an image list and sits in
 * a host site; width changes made through the site run the layout, which places the toolbar inside
 * the frame. Button calls take an index that counts from 1 and includes separators and hidden
 * buttons. The text format strip differs from the other two in that it skips a state the button
 * already has and repaints after a real change.
 */
#include <functional>
#include <memory>

#include "ToolbarFixture.h"
#include "platform/host/PropertyBag.h"
#include "platform/ui/Screen.h"
#include "support/ErrorNumber.h"
#include "toolbars/ToolbarStrip.h"
#include "toolbars/ToolbarWidth.h"

namespace scriven {
namespace {

constexpr int px = Screen::twipsPerPixelX();

// Every button of a strip as "key:tooltip:image:visible/enabled", separators as "|".
std::string design(const Toolbar& tlbr)
{
    std::string text;
    for (const auto& b : tlbr.buttons()) {
        if (!text.empty())
            text += ' ';
        // A hidden separator is written as "(|)" so that it still shows up in the comparison
        // instead of dropping out unnoticed.
        if (b->style() == ToolbarButton::tbrSeparator) {
            text += b->visible() ? "|" : "(|)";
            continue;
        }
        text += b->key() + ":" + b->toolTipText() + ":" + std::to_string(b->image());
        if (!b->visible())
            text += ":hidden";
        if (!b->enabled())
            text += ":disabled";
    }
    return text;
}

std::string imageKeys(const ImageList& images)
{
    std::string text = std::to_string(images.imageWidth()) + "x" + std::to_string(images.imageHeight());
    // An image without a key becomes "-", which keeps the number of images visible in the text.
    for (const auto& image : images.listImages())
        text += " " + (image->key().empty() ? std::string("-") : image->key());
    return text;
}

// The three strips, each in a container of its own and shown.
struct StripsTest : ToolbarTest {
    Hosted<ctlTlbrStandard> standard{thread};
    Hosted<ctlTlbrObjects> objects{thread};
    Hosted<ctlTlbrTextFormat> textFormat{thread};
};

TEST_F(StripsTest, TheDesignGivesEachStripItsButtonsAndImages)
{
    // The number after the tooltip is the button's image, counted from 1 in the strip's own list,
    // which need not follow the button order: find is the seventh item but uses image 9. The
    // buttons with image 0 are all hidden.
    struct Case {
        ToolbarStrip& strip;
        const char* toolbar;
        const char* imageList;
        int buttonHeight;
        const char* buttons;
        const char* images;
    } cases[] = {
        {standard.control, "tlbrStandard", "imgLstStandard", 315,
         "openLocal:Open Local...:1 saveToServer:Save To Server:2 | print:Print:3:hidden:disabled "
         "spellCheck:Check Spelling:10 | find:Find:9 | cut:Cut:6 copy:Copy:7 paste:Paste:8 | undo:Undo:4 "
         "redo:Redo:5",
         "16x15 open save print undo redo cut copy paste find checkspelling"},
        {objects.control, "tlbrObjects", "imgLstObjects", 330,
         "image:Image:1 table:Table:2 horizontalrule:Horizontal Rule:3 htmlComment:HTML Comment:0:hidden | "
         "link:Link:4 emailLink:Email Link:0:hidden:disabled namedAnchor:Named Anchor:0:hidden "
         "ImageMap:Image Map:0:hidden:disabled",
         "16x16 picture table horizontalrule link"},
        {textFormat.control, "tlbrTextFormat", "imgLstText", 330,
         "bold:Bold:1 italic:Italic:2 underline:Underline:3 | left:Left:4 center:Center:5 right:Right:6 | "
         "bulletList:Bullet List:7 numberList:Number List:8 indent:Indent:9 outdent:Outdent:10 | color:Set "
         "Color:11",
         "16x16 - - - - - - - - - - -"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toolbar);
        Toolbar& tlbr = c.strip.getTlbr();
        EXPECT_EQ(tlbr.name(), c.toolbar);
        EXPECT_EQ(tlbr.buttonWidth(), 345);
        EXPECT_EQ(tlbr.buttonHeight(), c.buttonHeight);
        EXPECT_EQ(design(tlbr), c.buttons);
        // Compares addresses, since the toolbar has to use the list owned by its own strip and not
        // one that merely looks the same.
        ASSERT_EQ(tlbr.imageList(), &c.strip.imageList());
        EXPECT_EQ(c.strip.imageList().name(), c.imageList);
        EXPECT_EQ(imageKeys(c.strip.imageList()), c.images);
        EXPECT_EQ(c.strip.imageList().maskColor(), 0xC0C0C0u);
        EXPECT_TRUE(c.strip.imageList().useMaskColor());
        // The flag starts out False although the container is already showing the strip.
        EXPECT_FALSE(c.strip.isVisible());
    }
}

TEST_F(StripsTest, OnlyTheTextFormatStripSkipsAStateItHasAndRepaintsAChange)
{
    struct Case {
        ToolbarStrip& strip;
        int repaintsPerChange;
    } cases[] = {{standard.control, 0}, {objects.control, 0}, {textFormat.control, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strip.getTlbr().name());
        Toolbar& tlbr = c.strip.getTlbr();
        ToolbarButton& first = tlbr.buttons().item(1);
        // The count is taken before the calls, so that only repaints caused by them are compared.
        const int before = tlbr.refreshCount();
        c.strip.buttonValue(1, 1);
        EXPECT_EQ(first.value(), 1);
        c.strip.buttonValue(1, 1); // already pressed
        c.strip.buttonEnabled(1, false);
        EXPECT_FALSE(first.enabled());
        c.strip.buttonEnabled(1, false); // already disabled
        c.strip.buttonValue(1, 0);
        EXPECT_EQ(first.value(), 0);
        // Five calls are made, of which three change something: pressed, disabled, released. The
        // text format strip must repaint for those three and not for the two repeats; the others
        // must not repaint at all.
        EXPECT_EQ(tlbr.refreshCount() - before, 3 * c.repaintsPerChange);
    }
    textFormat->doRefresh();
    // Three repaints from the loop and one from this explicit call, which repaints although no
    // state has changed.
    EXPECT_EQ(textFormat->getTlbr().refreshCount(), 4);
}

TEST_F(StripsTest, AnIndexOutsideTheStripIsAnErrorToTheCaller)
{
    // The standard and text format strips have 14 items each, so 15 is one past the end, and 0
    // lies before the first.
    const std::function<void()> calls[] = {
        [&] { standard->buttonEnabled(15, true); }, [&] { standard->buttonValue(0, 1); },
        [&] { textFormat->buttonEnabled(15, true); }, [&] { textFormat->buttonValue(-1, 0); }};
    for (const auto& call : calls)
        EXPECT_EQ(errorNumberOf(call), err::IndexOutOfBounds);
    // The error comes before any repaint, so a failed call leaves the count at 0.
    EXPECT_EQ(textFormat->getTlbr().refreshCount(), 0);
}

TEST_F(StripsTest, EnablingTheHiddenPrintButtonDoesNotShowIt)
{
    // Index 4 is the print button. Enabled and visible are separate states, and changing the first
    // must leave the second alone.
    standard->buttonEnabled(4, true);
    const ToolbarButton& print = standard->getTlbr().buttons().item(4);
    EXPECT_TRUE(print.enabled());
    EXPECT_FALSE(print.visible());
}

TEST_F(StripsTest, AWidthOfOneTwipBecomesFourPixelsMoreThanTheVisibleButtons)
{
    auto& strip = standard;
    // 9 shown buttons and 4 separators of 8 pixels; "print" is hidden.
    const int buttons = 9 * 345 + 4 * 8 * px;
    // With 15 twips to a pixel this is 3105 + 480 = 3585. The strip adds two pixels on each side,
    // giving 3645.
    EXPECT_EQ(getToolbarWidth(strip->getTlbr()), buttons);
    strip.site.setWidth(1);
    EXPECT_EQ(strip.site.width(), buttons + 4 * px);
    EXPECT_EQ(strip.site.height(), 315 + 4 * px);

    // Hides undo and redo directly, without a tidy, so the separator before them is still visible
    // and still counts.
    strip->getTlbr().buttons().item(13).setVisible(false);
    strip->getTlbr().buttons().item(14).setVisible(false);
    strip.site.setWidth(1);
    EXPECT_EQ(strip.site.width(), buttons - 2 * 345 + 4 * px);

    // A width other than 1 is taken as it is. The frame and surface stretch to it, while the
    // toolbar keeps the 2895 twips its visible buttons need.
    strip.site.setWidth(9000);
    EXPECT_EQ(strip.site.width(), 9000);
    const EdgeFrame& frame = strip->frame();
    EXPECT_EQ(frame.hlTop.x2(), 9000);
    EXPECT_EQ(frame.shRight.x1(), 9000 - px);
    EXPECT_EQ(frame.shRight.x2(), 9000 - px);
    // The shadow edges lie one pixel inside: the right one at 8985, and the bottom one at 360 in a
    // strip 375 high.
    EXPECT_EQ(frame.shBottom.y1(), 315 + 3 * px);
    EXPECT_EQ(frame.hlLeft.y2(), 315 + 4 * px);
    EXPECT_EQ(frame.hlTop.borderColor(), vb3DHighlight);
    EXPECT_EQ(frame.shBottom.borderColor(), vbButtonShadow);
    const Toolbar& tlbr = strip->getTlbr();
    EXPECT_EQ(tlbr.left(), 2 * px);
    EXPECT_EQ(tlbr.top(), 2 * px);
    EXPECT_EQ(tlbr.width(), buttons - 2 * 345);
    EXPECT_EQ(strip->surface().width(), 9000);
}

TEST_F(StripsTest, EachStripIsAsWideAsItsVisibleButtonsAndSeparators)
{
    struct Case {
        ToolbarStrip& strip;
        ControlSite& site;
        // Visible items only, as the hidden ones add no width. For the objects strip this is 4 *
        // 345 + 120 + 60 = 1560.
        int buttons, separators;
    } cases[] = {{standard.control, standard.site, 9, 4},
                 {objects.control, objects.site, 4, 1},
                 {textFormat.control, textFormat.site, 11, 3}};
    for (const Case& c : cases) {
        c.site.setWidth(1);
        EXPECT_EQ(c.site.width(), c.buttons * 345 + c.separators * 8 * px + 4 * px)
            << c.strip.getTlbr().name();
    }
}

TEST_F(StripsTest, ButtonClickHandsOnTheClickedButton)
{
    auto& strip = objects;
    std::vector<std::string> keys;
    strip->ButtonClick.connect([&](ToolbarButton& button) { keys.push_back(button.key()); });
    strip->getTlbr().buttons().item("table").click();
    // The link button is item 6, because the hidden comment button and the separator before it are
    // counted too.
    strip->getTlbr().buttons().item(6).click();
    EXPECT_EQ(keys, (std::vector<std::string>{"table", "link"}));
}

TEST_F(StripsTest, IsVisibleIsStoredNotifiedAndPersistedButNeverApplied)
{
    auto& strip = textFormat;
    strip->setIsVisible(true);
    EXPECT_TRUE(strip->isVisible());
    // The strip was shown in its container while the flag was False and still is now that it is
    // True; the flag is merely stored for others to read.
    EXPECT_TRUE(strip.site.shown());
    EXPECT_EQ(strip.site.changedProperties(), std::vector<std::string>{"isVisible"});
    PropertyBag saved;
    strip.site.writeProperties(saved);
    EXPECT_EQ(saved.readProperty("isVisible"), Variant(true));

    // The stored text "True" is converted to a truth value, an empty value gives False, and the
    // key is found whatever its case.
    for (const auto& [stored, expected] :
         std::vector<std::pair<Variant, bool>>{{"True", true}, {Variant(), false}}) {
        FromBag<ctlTlbrStandard> fresh(thread, "ISVISIBLE", stored);
        EXPECT_EQ(fresh->isVisible(), expected);
    }
}

} // namespace
} // namespace scriven
