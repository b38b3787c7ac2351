/*
 * Checks the tab strip, toolbar, image list, progress bar and web browser as programs use them,
 * mostly on the surface supplied by the UI fixture. Tests set properties or fill a collection and
 * then compare the resulting layout, selection and events. Collections count from 1, take 0 as
 * "add at the end" and find keys ignoring case. Wrong values raise numbered runtime errors, while
 * clicks a user could not make raise a UserDriverError.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/UserDriver.h"
#include "platform/ui/WebBrowser.h"

using namespace scriven;

namespace {

// Returns 0 when the body raises nothing, so a missing error shows as a wrong number. Other kinds
// of exception pass through and fail the test.
int errorNumber(auto&& body)
{
    try {
        body();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return 0;
}

} // namespace

TEST_F(UiTest, TabsHaveTheirPlaceAndTheStripItsClientArea)
{
    TabStrip strip(surface, "TabStrip1");
    strip.move(300, 600, 6000, 3000);
    Tab& first = strip.tabs().add(0, "wysiwyg", "WYSIWYG");
    Tab& second = strip.tabs().add(0, "html", "HTML");
    EXPECT_EQ(strip.tabs().count(), 2);
    EXPECT_TRUE(first.selected()) << "the first tab of an empty strip is selected";

    // The tab is as wide as its caption plus a fixed 180, and the next one starts exactly where it
    // ends.
    EXPECT_EQ(first.width(), Screen::captionWidth("WYSIWYG") + 180);
    EXPECT_EQ(first.left(), 300 + 30);
    EXPECT_EQ(second.left(), first.left() + first.width());
    EXPECT_EQ(second.index(), 2);

    EXPECT_EQ(strip.clientLeft(), 330);
    EXPECT_EQ(strip.clientTop(), 600 + TabStrip::tabRowHeight + 30);
    // The client area leaves 30 on each side, hence 60 off the width. The height loses the same 60
    // and the row of tabs.
    EXPECT_EQ(strip.clientWidth(), 6000 - 60);
    EXPECT_EQ(strip.clientHeight(), 3000 - TabStrip::tabRowHeight - 60);
    strip.setPlacement(TabStrip::tabPlacementBottom);
    // With the tabs below, only the border is left above the client area: 600 + 30 = 630. The tabs
    // move to the last row of the strip's height.
    EXPECT_EQ(strip.clientTop(), 630);
    EXPECT_EQ(second.top(), 600 + 3000 - TabStrip::tabRowHeight);
    // After 60 for the borders only 40 of the 100 is left, before the row of tabs is taken off.
    // The result stops at 0 and does not turn negative.
    strip.setHeight(100);
    EXPECT_EQ(strip.clientHeight(), 0);

    // A position of 1 inserts before the present first tab, which becomes number 2. The references
    // taken earlier must stay valid as the collection grows, which the address comparison below
    // relies on.
    Tab& inserted = strip.tabs().add(1, "insert", "Insert");
    inserted.setTag("insert");
    inserted.setToolTipText("Insert an image");
    EXPECT_EQ(first.index(), 2);
    EXPECT_EQ(strip.tabs().item(1).tag(), "insert");
    EXPECT_EQ(&strip.tabs().item("HTML"), &second) << "keys match ignoring case";
}

TEST_F(UiTest, RemovingTabsFromLastToFirst)
{
    TabStrip strip(surface, "TabStrip1");
    for (const char* key : {"a", "b", "c"})
        strip.tabs().add(0, key, key);
    strip.tabs().item(3).setSelected(true);
    int clicks = 0;
    // Connected after the third tab was selected, so the count covers only what the removals
    // raise.
    strip.Click.connect([&] { ++clicks; });
    // Going from the last to the first keeps the remaining indexes valid. The selected tab goes
    // first, and having the selection move or vanish must not count as a click.
    for (int i = strip.tabs().count(); i >= 1; --i)
        strip.tabs().remove(i);
    EXPECT_EQ(strip.tabs().count(), 0);
    EXPECT_EQ(strip.selectedItem(), nullptr);
    EXPECT_EQ(clicks, 0);
    strip.tabs().add(0, "hyperlink", "Hyperlinks");
    strip.tabs().add(0, "emaillink", "Email Links");
    EXPECT_EQ(strip.selectedItem()->key(), "hyperlink");
    strip.tabs().remove("hyperlink");
    EXPECT_EQ(strip.selectedItem()->key(), "emaillink") << "the first tab left takes the selection";
    // Deselecting the only tab leaves the strip without a selection; it is not selected again by
    // itself.
    strip.tabs().item(1).setSelected(false);
    EXPECT_EQ(strip.selectedItem(), nullptr);
}

namespace {

// A toolbar with one button of each style the tests need, in an order they rely on: open is 1, the
// separator 2, bold 3, left 4, center 5 and spacer 6. The handler records the key of each button
// clicked, so both the clicks and their order can be compared.
struct ToolbarTest : UiTest {
    Toolbar bar{surface, "Toolbar1"};
    std::vector<std::string> clicked;

    ToolbarTest()
    {
        bar.buttons().add(0, "open", "", ToolbarButton::tbrDefault, 1);
        bar.buttons().add(0, "", "", ToolbarButton::tbrSeparator);
        bar.buttons().add(0, "bold", "", ToolbarButton::tbrCheck, 2);
        bar.buttons().add(0, "left", "", ToolbarButton::tbrButtonGroup);
        bar.buttons().add(0, "center", "", ToolbarButton::tbrButtonGroup);
        bar.buttons().add(0, "spacer", "", ToolbarButton::tbrPlaceholder);
        bar.ButtonClick.connect([&](ToolbarButton& b) { clicked.push_back(b.key()); });
    }
};

} // namespace

TEST_F(ToolbarTest, ButtonsAndSeparatorsHaveTheirWidths)
{
    EXPECT_EQ(bar.buttons().count(), 6);
    EXPECT_EQ(bar.buttons().item(1).width(), 345);
    EXPECT_EQ(bar.buttons().item(2).width(), 120) << "a separator is 8 pixels";
    // A placeholder takes no room until it is given a width, which it accepts; an ordinary button
    // refuses one with error 383.
    EXPECT_EQ(bar.buttons().item(6).width(), 0);
    bar.buttons().item("spacer").setWidth(600);
    EXPECT_EQ(errorNumber([&] { bar.buttons().item(1).setWidth(10); }), 383);
    // Left edges add up the visible buttons before: 345 for open and 120 for the separator put
    // bold at 465.
    EXPECT_EQ(bar.buttons().item(3).left(), 345 + 120);
    bar.buttons().item(2).setVisible(false);
    EXPECT_EQ(bar.buttons().item(3).left(), 345) << "hidden buttons take no room";
    // The new width applies to buttons already there. With the separator still hidden, bold starts
    // right after the first button, at 360.
    bar.setButtonWidth(360);
    EXPECT_EQ(bar.buttons().item(3).left(), 360);

    int resizes = 0;
    bar.Resize.connect([&] { ++resizes; });
    EXPECT_EQ(bar.height(), 330);
    // The toolbar takes the new button height as its own, from 330 to 315, and reports the change
    // once.
    bar.setButtonHeight(315);
    EXPECT_EQ(bar.height(), 315) << "the toolbar's height is its own";
    EXPECT_EQ(resizes, 1);
    EXPECT_EQ(errorNumber([&] { bar.buttons().item(15); }), 35600) << "an index outside fails to the caller";
    EXPECT_EQ(errorNumber([&] { bar.buttons().item(0); }), 35600);
}

TEST_F(ToolbarTest, ClicksRaiseButtonClickWithTheButton)
{
    bar.buttons().item("open").click();
    bar.buttons().item("bold").click();
    EXPECT_EQ(bar.buttons().item("bold").value(), ToolbarButton::tbrPressed);
    // Left and center are neighbours in one group, so pressing left afterwards has to release
    // center.
    bar.buttons().item("center").click();
    bar.buttons().item("left").click();
    EXPECT_EQ(bar.buttons().item("left").value(), 1);
    EXPECT_EQ(bar.buttons().item("center").value(), 0);
    EXPECT_EQ(clicked, (std::vector<std::string>{"open", "bold", "center", "left"}));

    auto& open = bar.buttons().item("open");
    open.setValue(ToolbarButton::tbrPressed);
    EXPECT_EQ(open.value(), 1);
    // Only unpressed and pressed, 0 and 1, are values; 2 is refused.
    EXPECT_EQ(errorNumber([&] { open.setValue(2); }), 380);

    // Emptied here so that the final check shows that none of the refused clicks below reached the
    // handler.
    clicked.clear();
    open.setEnabled(false);
    EXPECT_THROW(open.click(), UserDriverError);
    open.setEnabled(true);
    open.setVisible(false);
    EXPECT_TRUE(open.enabled()) << "a hidden button can be enabled";
    EXPECT_THROW(open.click(), UserDriverError);
    EXPECT_THROW(bar.buttons().item(2).click(), UserDriverError) << "a separator is no button";
    // The bold button is itself enabled and visible, so the refusal comes from the toolbar as a
    // whole.
    bar.setEnabled(false);
    EXPECT_THROW(bar.buttons().item("bold").click(), UserDriverError);
    EXPECT_TRUE(clicked.empty());

    bar.refresh();
    EXPECT_EQ(bar.refreshCount(), 1);
}

TEST(ImageListTest, ImagesByIndexAndKey)
{
    ImageList images("ImageList1");
    images.setImageSize(16, 15);
    images.setMaskColor(0xC0C0C0);
    for (const char* key : {"open", "save", ""})
        images.listImages().add(0, key, Picture{Picture::Kind::Gif, 16, 15});
    EXPECT_EQ(images.listImages().count(), 3);
    EXPECT_EQ(images.listImages().item("SAVE").index(), 2);
    EXPECT_EQ(images.listImages().item(3).key(), "");
    // The third image was added with an empty key, yet looking that key up finds nothing. This is
    // also why a second image without a key is no duplicate.
    EXPECT_EQ(images.listImages().find(""), nullptr) << "an empty key is no key";
    images.listImages().add(0, "");
    EXPECT_EQ(images.listImages().count(), 4) << "unnamed images may be many";
    EXPECT_EQ(errorNumber([&] { images.setImageSize(0, 16); }), 380);
    // The refused size of 0 by 16 must not have been applied in part; the height is still 15 and
    // not 16.
    EXPECT_EQ(images.imageHeight(), 15);
}

TEST_F(UiTest, ProgressBarKeepsItsValueInRange)
{
    ProgressBar bar(surface, "ProgressBar1");
    // The value returns to 0 after 100 ticks, and the 50 that remain bring it to 50.
    for (int tick = 0; tick < 150; ++tick)
        bar.setValue(static_cast<int>(bar.value() + 1) % 100);
    EXPECT_EQ(bar.value(), 50);
    EXPECT_EQ(errorNumber([&] { bar.setValue(101); }), 380);
    // A range needs a maximum above its minimum; equal ends are refused.
    EXPECT_EQ(errorNumber([&] { bar.setRange(5, 5); }), 380);
    // The present value of 50 lies below the new range, so it is raised to the new minimum, 60.
    bar.setRange(60, 80);
    EXPECT_EQ(bar.value(), 60);
}

namespace {
// A type of the test's own, to show that the browser can hold a document without knowing its
// class.
struct FakeDocument {
    std::string url;
};
} // namespace

TEST_F(UiTest, WebBrowserHoldsTheDocumentItsMakerGives)
{
    WebBrowser browser(surface, "WebBrowser1");
    browser.navigate("about:blank");
    EXPECT_FALSE(browser.hasDocument()) << "no document layer, no document";
    EXPECT_EQ(browser.document<FakeDocument>(), nullptr);

    // The maker is registered for the thread, not for one browser, and the browser made earlier
    // uses it from its next navigation on.
    WebBrowser::setDocumentMaker(thread, [](std::string_view url) {
        return std::make_shared<FakeDocument>(FakeDocument{std::string(url)});
    });
    browser.navigate("about:blank");
    auto document = browser.document<FakeDocument>();
    ASSERT_NE(document, nullptr) << "the document is there when navigate returns";
    EXPECT_EQ(document->url, "about:blank");
    // The type asked for is checked against the one stored, so a wrong guess gives null and not a
    // misread object.
    EXPECT_EQ(browser.document<int>(), nullptr) << "asked for as another type, there is none";
    EXPECT_EQ(browser.locationURL(), "about:blank");
    // Both navigations count, though the first produced no document and both went to the same
    // address.
    EXPECT_EQ(browser.history().size(), 2u);

    // An attached document replaces the one that navigation made, without another navigation.
    browser.setDocument(std::make_shared<FakeDocument>(FakeDocument{"attached"}));
    EXPECT_EQ(browser.document<FakeDocument>()->url, "attached");
    browser.move(0, 0, 4000, 3000);
    EXPECT_NE(browser.hWnd(), 0);
}
