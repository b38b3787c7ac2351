/*
 * Checks sizes, positions and hit testing for windows and windowless controls. Controls are placed
 * in twips relative to their container, while the window calls work in screen pixels, so the
 * expected values convert at 15 twips to the pixel and add up the containers' offsets. Size
 * changes take effect at once, and Resize handlers run inside the call that made the change.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Label.h"
#include "platform/ui/Line.h"
#include "platform/ui/Pictures.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WindowCalls.h"

using namespace scriven;

TEST(Screen, MetricsAreFixed)
{
    EXPECT_EQ(Screen::twipsPerPixelX(), 15);
    EXPECT_EQ(Screen::twipsPerPixelY(), 15);
}

TEST(Screen, TextWidthIsOneDeterministicTable)
{
    // Widths are listed in pixels and compared in twips: "Edit" is 6 + 6 + 2 + 4 = 18 pixels, or
    // 270 twips. The two UTF-8 bytes of one accented letter count as a single character of 6
    // pixels, and a tab counts as nothing.
    struct Case {
        const char* text;
        int pixels;
    } cases[] = {
        {"", 0}, {"i", 2}, {"W", 10}, {"Edit", 6 + 6 + 2 + 4}, {"a b", 5 + 3 + 6}, {"\xC3\xA9", 6}, {"\t", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Screen::textWidth(c.text), c.pixels * 15) << c.text;
    // An access key's "&" takes no room; "&&" shows one "&".
    EXPECT_EQ(Screen::captionWidth("&Edit"), Screen::textWidth("Edit"));
    EXPECT_EQ(Screen::captionWidth("A&&B"), Screen::textWidth("A&B"));
    // textWidth takes "&" literally, at 7 pixels; only captionWidth treats it as an access key
    // mark.
    EXPECT_EQ(Screen::textWidth("&Edit"), Screen::textWidth("Edit") + 7 * 15);
}

TEST_F(UiTest, WritingASizeRaisesResizeAtOnceAndTheHandlerDecidesWhatIsReadBack)
{
    // A container that will not be narrower than its content, as a toolbar strip sizes itself.
    Window strip(surface, "strip");
    int resizes = 0;
    // The handler re-enters itself: setWidth(1) raises the first Resize, its setWidth(900) raises
    // the second, and that one stops because 900 is not below 900. Hence two events for one call.
    strip.Resize.connect([&] {
        ++resizes;
        if (strip.width() < 900)
            strip.setWidth(900);
    });
    strip.setWidth(1);
    EXPECT_EQ(strip.width(), 900);
    EXPECT_EQ(resizes, 2);

    strip.setWidth(900); // no change, no Resize
    strip.setLeft(30);
    EXPECT_EQ(resizes, 2);
    // Width and height are set together and raise one Resize.
    strip.move(0, 0, 1200, 300);
    EXPECT_EQ(resizes, 3);
    EXPECT_THROW(strip.setHeight(-1), RuntimeError);
}

TEST_F(UiTest, AutoSizeLabelTakesItsCaptionsWidthAtOnce)
{
    Label label(surface, "lblMenuItemText");
    label.setAutoSize(true);
    int resizes = 0;
    // Connected after setAutoSize, so only the caption change is counted.
    label.Resize.connect([&] { ++resizes; });
    label.setCaption("&Edit");
    EXPECT_EQ(label.width(), Screen::captionWidth("Edit"));
    EXPECT_EQ(label.height(), Screen::textHeight());
    EXPECT_EQ(resizes, 1);
    EXPECT_EQ(label.hWnd(), 0) << "a label has no window";

    // AutoSize is off unless set, so a long caption leaves the width at 500.
    Label fixed(surface, "Label1");
    fixed.move(0, 0, 500, 200);
    fixed.setCaption("a much longer caption than fits");
    EXPECT_EQ(fixed.width(), 500);
}

TEST_F(UiTest, ImageBoxWithoutStretchTakesThePicturesSize)
{
    ImageBox image(surface, "imgPreview");
    image.move(120, 600, 2295, 2295);
    image.setStretch(true);
    image.setPicture(Picture{Picture::Kind::Gif, 40, 30});
    EXPECT_EQ(image.width(), 2295);
    // Turning Stretch off applies the picture's size without setting the picture again: 40 by 30
    // pixels become 600 by 450 twips.
    image.setStretch(false);
    EXPECT_EQ(image.width(), 600);
    EXPECT_EQ(image.height(), 450);
    image.setPicture(std::nullopt);
    EXPECT_EQ(image.width(), 600) << "no picture keeps the size";

    PictureBox box(surface, "Picture1");
    box.move(120, 120, 480, 480);
    box.setPicture(Picture{Picture::Kind::Gif, 16, 16});
    EXPECT_EQ(box.width(), 480);
    // A picture box ignores the picture's size until AutoSize is on; then 16 pixels give 240
    // twips.
    box.setAutoSize(true);
    EXPECT_EQ(box.width(), 240);
}

TEST_F(UiTest, LinesKeepTheirEndsAndColours)
{
    Line line(surface, "shRight");
    line.place(600, 0, 600, 330);
    line.setBorderColor(vbButtonShadow);
    EXPECT_EQ(line.x1(), 600);
    EXPECT_EQ(line.y2(), 330);
    // left and height are worked out from the ends: x is 600 at both, and y runs from 0 to 330.
    EXPECT_EQ(line.left(), 600);
    EXPECT_EQ(line.height(), 330);
    // A system colour is read back as its own number with the high bit set, not resolved to a red,
    // green and blue value.
    EXPECT_EQ(line.borderColor(), 0x80000010u);
    EXPECT_EQ(line.hWnd(), 0);
}

TEST_F(UiTest, ScreenRectanglesAndWindowFromPoint)
{
    Window bar(surface, "bar");
    bar.move(150, 150, 3000, 450); // (110, 110) px on the screen
    Window title(bar, "title");
    title.move(30, 30, 900, 315);
    Label caption(title, "caption");
    caption.move(100, 50, 400, 195);
    PictureBox picture(bar, "picture");
    picture.move(1500, 30, 240, 240);

    RECT r{};
    ASSERT_TRUE(GetWindowRect(thread, title.hWnd(), r));
    // The bar starts at pixel 110 and the title 30 / 15 = 2 further in, at 112. Adding 900 / 15 =
    // 60 and 315 / 15 = 21 gives the right and bottom edges, 172 and 133.
    EXPECT_EQ(r, (RECT{112, 112, 172, 133}));
    EXPECT_FALSE(GetWindowRect(thread, 12345, r));

    struct Case {
        POINT at;
        Hwnd expected;
        const char* why;
    } cases[] = {
        {{115, 115}, title.hWnd(), "on the title"},
        {{122, 116}, title.hWnd(), "over the label: it has no window, so the title's own"},
        {{210, 113}, picture.hWnd(), "on the picture box"},
        {{250, 125}, bar.hWnd(), "on the bar outside its children"},
        {{105, 105}, surface.hWnd(), "on the surface"},
        {{10, 10}, 0, "on no window"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindowFromPoint(thread, c.at), c.expected) << c.why;

    picture.setVisible(false);
    EXPECT_EQ(WindowFromPoint(thread, POINT{210, 113}), bar.hWnd()) << "a hidden window is not found";
    title.setEnabled(false);
    EXPECT_EQ(WindowFromPoint(thread, POINT{115, 115}), bar.hWnd()) << "nor a disabled one";

    // A window on the screen in front of the others is found first, unless it is disabled.
    Window front(thread, "frmAbout");
    front.move(3000, 1500, 1500, 1500); // (200, 100) to (300, 200) px
    EXPECT_EQ(WindowFromPoint(thread, POINT{250, 125}), front.hWnd());
    front.setEnabled(false);
    EXPECT_EQ(WindowFromPoint(thread, POINT{250, 125}), bar.hWnd());
    front.setEnabled(true);
    surface.setVisible(false);
    surface.setVisible(true); // shown again, it comes to the front
    EXPECT_EQ(WindowFromPoint(thread, POINT{250, 125}), bar.hWnd());

    Desktop::of(thread).moveCursorOnto(bar);
    POINT p{};
    ASSERT_TRUE(GetCursorPos(thread, p));
    // The cursor lands on the middle of the bar: 110 + 200 / 2 = 210 across and 110 + 30 / 2 = 125
    // down.
    EXPECT_EQ(p, (POINT{210, 125}));
    SetCursorPos(thread, 3, 4);
    GetCursorPos(thread, p);
    EXPECT_EQ(p, (POINT{3, 4}));
}

TEST_F(UiTest, ControlsAreFoundByNameAndIndexAndLeaveTheirContainerCleanly)
{
    Frame frame(surface, "frmLink");
    CommandButton ok(frame, "OKbutton");
    auto second = std::make_unique<CommandButton>(frame, "Option1");
    second->setIndex(2);
    // The search ignores case and goes down into nested containers, as the button sits in the
    // frame and not directly on the surface.
    EXPECT_EQ(surface.find("okbutton"), &ok);
    EXPECT_EQ(surface.find("Option1", 2), second.get());
    EXPECT_EQ(surface.find("Option1", 1), nullptr);
    // The handle is kept by value, since the control is destroyed on the next line and its handle
    // must then lead nowhere.
    Hwnd gone = second->hWnd();
    second.reset();
    EXPECT_EQ(frame.children().size(), 1u);
    EXPECT_EQ(Desktop::of(thread).fromHandle(gone), nullptr);
    EXPECT_EQ(&ok.topLevel(), &surface);
}
