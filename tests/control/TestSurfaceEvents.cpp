#include "ShownEditor.h"
#include "support/markup/Markup.h"
#include "platform/dom/Selection.h"

namespace scriven {
namespace {

class SurfaceEventsTest : public ShownEditorTest {
protected:
    // The context menu a right click shows: "caption" or "caption (grayed)", separators as "-".
    std::vector<std::string> contextMenu()
    {
        std::vector<std::string> shown;
        user.expect(modal::PopupMenu)
            .then("read the entries",
                  [&](ModalThing& t) {
                      for (const PopupEntry& entry : dynamic_cast<TrackedPopup&>(t).entries())
                          shown.push_back(entry.separator ? "-" : entry.caption + (entry.grayed ? " (grayed)" : ""));
                  })
            .escape();
        surface().rightClick();
        user.finish();
        return shown;
    }
    void disableBothLinkKinds()
    {
        store().setNumber(Property::DisableLinks, 1);
        store().setNumber(Property::DisableEmailLinks, 1);
    }
};

TEST_F(SurfaceEventsTest, TheContextMenuHasTheLinkEntriesUnlessBothLinkKindsAreDisabled)
{
    load("<p>some text</p>");
    // A selection outside any link, with nothing on the clipboard.
    surface().selectText(0, 4);
    settle();
    const std::vector<std::string> withLinks = {
        "Cut", "Copy", "Paste (grayed)", "Paste Unformatted (grayed)", "-", "Copy HTML", "Paste HTML (grayed)", "-",
        "Change Link... (grayed)", "Remove Link (grayed)", "-", "Properties... (grayed)"};
    EXPECT_EQ(contextMenu(), withLinks);

    store().setNumber(Property::DisableLinks, 1);
    // One switch alone removes nothing: e-mail links are still allowed, so the two link entries
    // and their separator stay and the count is still 12.
    EXPECT_EQ(contextMenu().size(), 12u);

    store().setNumber(Property::DisableEmailLinks, 1);
    // Both switches take away Change Link, Remove Link and the separator after them, which moves
    // Properties from index 11 to index 8.
    const std::vector<std::string> withoutLinks = {
        "Cut", "Copy", "Paste (grayed)", "Paste Unformatted (grayed)", "-", "Copy HTML", "Paste HTML (grayed)", "-",
        "Properties... (grayed)"};
    EXPECT_EQ(contextMenu(), withoutLinks);
}

TEST_F(SurfaceEventsTest, ThePropertiesEntryNamesThePanelOfTheElementUnderTheSelection)
{
    struct Case {
        const char* what;
        const char* html;
        const char* select; // an id selected as an object, or caret in it when `caret`
        bool caret;
        const char* entry;
        // The panel the entry must open. It also serves as the key in the loop over all four
        // panels, where just this one may be shown.
        const PanelControl* panel;
    };
    const Case cases[] = {
        {"an image", "<p><img id='x' src='a.gif'></p>", "x", false, "Image Properties...", &c().ctlImageProperties1},
        {"an image in a cell", "<table><tr><td><img id='x' src='a.gif'></td></tr></table>", "x", false,
         "Image Properties...", &c().ctlImageProperties1},
        {"a rule", "<p>a</p><hr id='x'>", "x", false, "Horizontal Rule Properties...", &c().ctlHrProperties1},
        {"a cell", "<table><tr><td><p id='x'>in</p></td></tr></table>", "x", true, "Cell Properties...",
         &c().ctlCellProperties1},
        {"a table", "<table id='x'><tr><td>in</td></tr></table>", "x", false, "Table Properties...",
         &c().ctlTableProperties1},
    };
    // The image inside a cell checks precedence: the selected image wins over the cell around it.
    // The cell case uses a caret, because a cell is found from the text position and not from an
    // object selection.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        load(k.html);
        if (k.caret)
            surface().placeCaretIn(*byId(k.select));
        else
            surface().selectControl(byId(k.select));
        settle();
        // Properties is the last entry in both forms of the menu, so back() finds it without an
        // index.
        EXPECT_EQ(contextMenu().back(), k.entry);

        chooseFromContextMenu(k.entry);
        // The casts give the list one common element type; the four panels are of different
        // classes.
        for (const PanelControl* panel : {static_cast<const PanelControl*>(&c().ctlImageProperties1),
                                          static_cast<const PanelControl*>(&c().ctlHrProperties1),
                                          static_cast<const PanelControl*>(&c().ctlCellProperties1),
                                          static_cast<const PanelControl*>(&c().ctlTableProperties1)})
            EXPECT_EQ(panelShown(*panel), panel == k.panel) << panel->surface().name();
        EXPECT_EQ(state().currentFrame, dynamic_cast<const PropertyPanel*>(k.panel));
        // Closes the panel through its button, so that the next case starts with none open.
        c().btnCloseFrames.click();
        EXPECT_FALSE(panelShown(*k.panel));
    }
}

TEST_F(SurfaceEventsTest, TheEmptyParagraphAfterATableHasNoPanel)
{
    load("<table><tr><td>cell</td></tr></table><p></p>");
    surface().clickElement(*dom().all().tags("p").item(0));
    settle();
    EXPECT_EQ(contextMenu().back(), "Properties... (grayed)");
    loadMarkup(surface(), "<TABLE><TBODY><TR><TD>cell</TD></TR></TBODY></TABLE><P>|</P>");
    settle();
    EXPECT_EQ(contextMenu().back(), "Properties... (grayed)");
}

TEST_F(SurfaceEventsTest, TheActionsReachTheirCommandsAndEntryEightOpensThePanelWithoutLinks)
{
    load("<p>a <a id='link' href='http://x/'>link</a> and text</p><table><tr><td id='cell'>c</td></tr></table>");
    surface().placeCaretIn(*byId("link"));
    settle();
    // Index 9 with the link entries present, and no longer grayed because the caret is inside a
    // link.
    EXPECT_EQ(contextMenu()[9], "Remove Link");
    chooseFromContextMenu("Remove Link");
    EXPECT_EQ(dom().all().tags("a").length(), 0);

    // The selection is moved off the former link first, and the copy goes to the clipboard that
    // Paste HTML reads.
    surface().selectText(0, 1);
    chooseFromContextMenu("Copy HTML");
    surface().placeCaret(3);
    chooseFromContextMenu("Paste HTML");
    // The text was "a link and text". The first three characters, "a l", stay in front of the
    // caret, and what follows them is the pasted copy.
    EXPECT_EQ(dom().body()->innerText().substr(0, 5), "a la ");

    disableBothLinkKinds();
    surface().placeCaretIn(*byId("cell"));
    settle();
    // Index 8 is Properties only while both link kinds are disabled; with the links shown the same
    // panel is opened with 11, as in the tests below.
    c().DHTMLSafe1_ContextMenuAction(8);
    EXPECT_TRUE(panelShown(c().ctlCellProperties1));
}

TEST_F(SurfaceEventsTest, APanelTakesItsShareOfTheSurfaceAndGivesBackExactlyWhatItTook)
{
    load("<table><tr><td id='cell'>c</td></tr></table>");
    surface().placeCaretIn(*byId("cell"));
    settle();
    const int top = surface().top();
    const int height = surface().height();
    const ControlSite& panel = c().partSite(c().ctlCellProperties1);
    const TextBox& label = c().txtFrameLabel;
    const CommandButton& close = c().btnCloseFrames;

    c().DHTMLSafe1_ContextMenuAction(11);
    const int taken = panel.height() + label.height() + 70;
    EXPECT_EQ(surface().height(), height - taken);
    EXPECT_EQ(label.text(), "Cell Properties");
    EXPECT_EQ(label.top(), top + height - taken);
    EXPECT_EQ(panel.top(), label.top() + label.height() + 35);
    EXPECT_EQ(label.left(), c().TabStrip1.clientLeft());
    EXPECT_EQ(label.width(), c().TabStrip1.clientWidth());
    EXPECT_EQ(panel.left(), c().TabStrip1.clientLeft() + 50);
    EXPECT_EQ(panel.width(), c().TabStrip1.clientWidth() - 50);
    EXPECT_EQ(close.top(), label.top());
    EXPECT_EQ(close.left() + close.width(), label.left() + label.width());
    EXPECT_TRUE(label.visible() && close.visible() && panel.visible());
    EXPECT_EQ(state().frameSourceIndex, byId("cell")->sourceIndex());

    c().btnCloseFrames_Click();
    EXPECT_EQ(surface().height(), height);
    EXPECT_FALSE(label.visible() || close.visible() || panel.visible());

    // A layout while the panel is open gives the surface its whole height; closing then adds nothing.
    c().DHTMLSafe1_ContextMenuAction(11);
    editor.site.setWidth(9500);
    const int laidOut = surface().height();
    c().btnCloseFrames_Click();
    EXPECT_EQ(surface().height(), laidOut);

    // Without the view tabs the surface reaches down to the progress bar, before and after the panel.
    store().setNumber(Property::DisableHtmlView, 1);
    editor.site.setWidth(9000);
    const int untabbed = surface().height();
    ASSERT_EQ(surface().top() + untabbed, c().window().height() - c().ProgressBar1.height());
    c().DHTMLSafe1_ContextMenuAction(11);
    EXPECT_EQ(surface().height(), untabbed - taken);
    EXPECT_EQ(panel.left(), 50);
    c().btnCloseFrames_Click();
    EXPECT_EQ(surface().height(), untabbed);
}

TEST_F(SurfaceEventsTest, APanelFollowsItsElementBeyondThe32767thElement)
{
    std::string html = "<p id='p'>start</p>";
    // Puts 33000 elements in front of the table, so the cell's source index no longer fits a
    // signed 16-bit integer.
    for (int i = 0; i < 33000; ++i)
        html += "<b>x</b>";
    html += "<table><tr><td id='cell'>c</td></tr></table>";
    load(html);
    surface().placeCaretIn(*byId("cell"));
    settle();
    c().DHTMLSafe1_ContextMenuAction(11);
    // Guards the test itself: with a smaller index the check below would pass without proving
    // anything.
    ASSERT_GT(byId("cell")->sourceIndex(), 32767);
    EXPECT_EQ(state().frameSourceIndex, byId("cell")->sourceIndex());

    // Moving the caret to another element must close the panel, which needs the stored index to be
    // compared in full.
    surface().placeCaretIn(*byId("p"));
    settle();
    EXPECT_FALSE(panelShown(c().ctlCellProperties1));
}

TEST_F(SurfaceEventsTest, WithoutTabsAPanelSpansTheControl)
{
    // The switch is only a stored value until enableInterface applies it, so the order of these
    // two lines matters.
    store().setNumber(Property::DisableHtmlView, 1);
    c().enableInterface();
    load("<p>a</p><hr id='rule'>");
    surface().selectControl(byId("rule"));
    settle();
    c().DHTMLSafe1_ContextMenuAction(11);
    EXPECT_EQ(c().txtFrameLabel.left(), 0);
    // Without tabs the label takes the control's full width of 9000 from 0 on; the panel keeps its
    // indent of 50 and is narrower by the same amount.
    EXPECT_EQ(c().txtFrameLabel.width(), 9000);
    EXPECT_EQ(c().partSite(c().ctlHrProperties1).left(), 50);
    EXPECT_EQ(c().partSite(c().ctlHrProperties1).width(), 9000 - 50);
}

TEST_F(SurfaceEventsTest, TheStyleSheetIsLinkedOnceEvenWhileClassesAreSwitchedOff)
{
    store().setText(Property::documentRoot, "/site");
    store().setText(Property::PathToStyleSheet, "/style.css");
    store().setNumber(Property::DisableCssStyles, 1);
    load("<p>plain</p>");
    ASSERT_EQ(dom().styleSheets().length(), 1);
    EXPECT_EQ(dom().styleSheets().item(0)->getAttribute("href"), "/site/style.css");
    // A selection change after the load must not link the sheet a second time.
    surface().placeCaret(2);
    settle();
    EXPECT_EQ(dom().styleSheets().length(), 1);

    // A document that brings its own style element gets no link, so the one sheet found is that
    // element.
    load("<html><head><style>p {}</style></head><body><p>styled</p></body></html>");
    EXPECT_EQ(dom().styleSheets().length(), 1);
    EXPECT_EQ(dom().styleSheets().item(0)->tagName(), "STYLE");
}

TEST_F(SurfaceEventsTest, ALoadedDocumentResolvesAgainstTheServerAndAClickKeepsOrWidensTheSelection)
{
    load("<p>two words</p>");
    EXPECT_EQ(surface().baseURL(), "http://127.0.0.1:80");

    surface().clickAt(5);
    settle();
    EXPECT_EQ(dom().selection().start(), 5u);
    EXPECT_EQ(dom().selection().end(), 5u);
    surface().doubleClickAt(5);
    settle();
    // Offset 5 is inside "words", which starts after the four characters of "two " and ends at 4 +
    // 5 = 9.
    EXPECT_EQ(dom().selection().start(), 4u);
    EXPECT_EQ(dom().selection().end(), 9u);
}

} // namespace
} // namespace scriven
