/*
 * Checks that menu items, toolbar buttons, font lists and the properties panel follow the caret
 * and the selection. A test loads markup, places the caret or selects an element, and calls
 * settle() so that the display change is handled before it reads the controls. Where one step is
 * to be seen alone, the control's own method is called instead, often after a mark has been set
 * wrongly by hand to show whether the code touches it. View mode, busy mark and the element behind
 * an open panel live in the shared state and decide how much of an update runs.
 */
#include <functional>

#include "ShownEditor.h"
#include "control/NameTables.h"
#include "platform/editing/EditCommand.h"

namespace scriven {
namespace {

using StatusTest = ShownEditorTest;

// Calls checkAndSetStatus directly for five command states and compares the menu item and toolbar
// button it is given.
TEST_F(StatusTest, EachStatusSetsItemAndButtonWhileMixedAndUnsupportedLeaveThemAlone)
{
    // The text reads "bold plain": position 2 lies in the bold word, 7 in the plain one, and a
    // selection from 1 to 8 covers some of both.
    load("<p id='p'><b>bold</b> plain</p>");
    ToolbarStrip& strip = c().ctlTlbrTextFormat1;
    struct Case {
        const char* what;
        std::function<void()> select;
        long cmdId;
        bool checked, grayed;
        int value;
        bool enabled;
    };
    // Each case starts from the item checked and grayed and the button pressed and disabled.
    const Case cases[] = {
        {"7 latched", [&] { surface().placeCaret(2); }, DECMD_BOLD, true, false, 1, true},
        {"3 enabled", [&] { surface().placeCaret(7); }, DECMD_BOLD, false, false, 0, true},
        {"1 disabled", [&] { surface().placeCaret(2); }, DECMD_UNDO, false, true, 0, false},
        {"11 mixed", [&] { surface().selectText(1, 8); }, DECMD_BOLD, true, true, 1, false},
        {"0 not supported", [&] { surface().placeCaret(2); }, 9999, true, true, 1, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        k.select();
        // Set again for each case, because the case before has changed the marks.
        c().mcMenuBar1.setCheckedMenuItem("style", "bold", true);
        c().mcMenuBar1.setGrayedMenuItem("style", "bold", true);
        strip.buttonValue(1, 1);
        strip.buttonEnabled(1, false);

        c().checkAndSetStatus(k.cmdId, "style", "bold", &strip, 1);

        EXPECT_EQ(checked("style", "bold"), k.checked);
        EXPECT_EQ(grayed("style", "bold"), k.grayed);
        EXPECT_EQ(button(strip, 1).value(), k.value);
        EXPECT_EQ(button(strip, 1).enabled(), k.enabled);
    }
}

TEST_F(StatusTest, ADisplayChangeBringsCommandRowsAndTableItemsInLine)
{
    load("<p><b>bold</b></p><table><tr><td id='cell'>x</td></tr></table>");
    surface().placeCaret(2);
    settle();
    EXPECT_TRUE(checked("style", "bold"));
    EXPECT_EQ(button(c().ctlTlbrTextFormat1, 1).value(), 1);
    // Nothing has been edited since the load, so there is nothing to undo.
    EXPECT_TRUE(grayed("edit", "undo"));
    EXPECT_FALSE(button(c().ctlTlbrStandard1, 13).enabled());
    EXPECT_TRUE(grayed("format", "insertRow"));

    // Moving from bold text outside the table into a plain cell has to clear the bold mark and
    // free the row and column items in the same update.
    surface().placeCaretIn(*byId("cell"));
    settle();
    EXPECT_FALSE(checked("style", "bold"));
    EXPECT_FALSE(grayed("format", "insertRow"));
    EXPECT_FALSE(grayed("format", "deleteColumn"));
    EXPECT_TRUE(button(c().ctlTlbrTextFormat1, 14).enabled());
}

TEST_F(StatusTest, FontAndSizeFollowTheFontElementAroundTheCaret)
{
    struct Case {
        const char* html;
        const char* checkedFont;
        const char* fontShown;
        const char* checkedSize;
        const char* sizeShown;
    };
    // Face and size are judged separately: a font element with only one of them leaves the other
    // at Default. A single face such as Arial is shown as the whole family list of its menu entry.
    const Case cases[] = {
        {"<p>plain text</p>", "defaultfont", "Default", "fs_default", "Default"},
        {"<p><font size='3'>sized text</font></p>", "defaultfont", "Default", "fs_3", "3"},
        {"<p><font face='Arial'>faced text</font></p>", "arial", "Arial, Helvetica, sans-serif", "fs_default",
         "Default"},
        {"<p><font face='Georgia' size='5'>both kinds</font></p>", "georgia", "Georgia, Times New Roman, serif",
         "fs_5", "5"},
    };
    const char* fonts[] = {"defaultfont", "arial", "times", "courier", "georgia", "verdana"};
    const char* sizes[] = {"fs_default", "fs_1", "fs_2", "fs_3", "fs_4", "fs_5", "fs_6", "fs_7"};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.html);
        load(k.html);
        surface().placeCaret(3);
        settle();
        // Goes through the whole group, so a mark left over from the case before fails as surely
        // as a missing one. The string_view makes this a comparison of text and not of pointers.
        for (const char* font : fonts)
            EXPECT_EQ(checked("format", font), std::string_view(font) == k.checkedFont) << font;
        for (const char* size : sizes)
            EXPECT_EQ(checked("format", size), std::string_view(size) == k.checkedSize) << size;
        EXPECT_EQ(c().ctlFontSelector1.cboFont.text(), k.fontShown);
        EXPECT_EQ(c().ctlFontSelector1.cboFontSize.text(), k.sizeShown);
        EXPECT_EQ(c().ctlFontSelector1.cboFontStyle.text(), "Normal");
        EXPECT_TRUE(checked("Style", "Normal"));
        EXPECT_FALSE(checked("Style", "Heading 1"));
    }
}

// The font checks are skipped while the caret stays put. Code that changes these marks without
// moving the caret cannot count on updateStatus to restore them.
TEST_F(StatusTest, TheFontChecksRunOnlyWhenTheCaretMoved)
{
    load("<p><font size='3'>sized text</font> plain</p>");
    surface().placeCaret(2);
    settle();
    ASSERT_TRUE(checked("format", "fs_3"));

    // Unchecked by hand against the markup, so that a renewed check would show itself by setting
    // the mark again.
    c().mcMenuBar1.setCheckedMenuItem("format", "fs_3", false);
    c().updateStatus();
    EXPECT_FALSE(checked("format", "fs_3"));

    // Still inside the same font element; the new position alone makes the checks run.
    surface().placeCaret(3);
    settle();
    EXPECT_TRUE(checked("format", "fs_3"));
}

TEST_F(StatusTest, ADisabledBlockFormatDisablesTheListsAndGraysTheNineFormats)
{
    load("<p>text <img id='img' src='a.gif'></p>");
    surface().placeCaret(1);
    settle();
    // Makes sure the list was enabled before, so that its disabling below comes from the selected
    // image.
    ASSERT_TRUE(c().ctlFontSelector1.cboFontStyle.enabled());

    surface().selectControl(byId("img"));
    settle();
    // 1 is the disabled state. It is the cause of all that follows: three lists off, and each
    // block format grayed and unchecked.
    ASSERT_EQ(surface().queryStatus(DECMD_GETBLOCKFMT), 1);
    EXPECT_FALSE(c().ctlFontSelector1.cboFontStyle.enabled());
    EXPECT_FALSE(c().ctlFontSelector1.cboFont.enabled());
    EXPECT_FALSE(c().ctlFontSelector1.cboFontSize.enabled());
    for (const std::string& name : ui.state<NameTables>().blockFormatNames) {
        EXPECT_TRUE(grayed("Style", name)) << name;
        EXPECT_FALSE(checked("Style", name)) << name;
    }
    EXPECT_FALSE(button(c().ctlTlbrTextFormat1, 14).enabled());
}

// With the switch at 1, merely selecting the image takes width and height out of the document
// itself, not just out of the display.
TEST_F(StatusTest, AnImageLosesItsSizeAtEachCheckOnlyWhileTheSwitchIsOne)
{
    for (int disable : {1, 0}) {
        SCOPED_TRACE(disable);
        store().setNumber(Property::DisableEditImageWidthHeight, disable);
        // Loaded anew in each pass, since attributes removed by the first would be missing in the
        // second.
        load("<p><img id='img' src='a.gif' width='40' height='30'></p>");
        surface().selectControl(byId("img"));
        settle();
        EXPECT_EQ(byId("img")->getAttribute("width").has_value(), disable == 0);
        EXPECT_EQ(byId("img")->getAttribute("height").has_value(), disable == 0);
    }
}

TEST_F(StatusTest, AnOpenPanelIsRefreshedWhenItsElementChangesAndClosedWhenTheCaretLeavesIt)
{
    load("<table><tr><td id='a'>one</td><td id='b'>two</td></tr></table><p id='p'>after</p>");
    surface().placeCaretIn(*byId("a"));
    settle();
    // Action 11 opens the cell properties for the cell that holds the caret.
    c().DHTMLSafe1_ContextMenuAction(11);
    ASSERT_TRUE(panelShown(c().ctlCellProperties1));
    EXPECT_EQ(c().ctlCellProperties1.txtWidth.text(), "");

    // Changed behind the panel's back. The element's HTML then differs from the copy in
    // frameElementHTML, and the panel is filled again and the copy renewed.
    byId("a")->setAttribute("width", "120");
    settle();
    EXPECT_EQ(c().ctlCellProperties1.txtWidth.text(), "120");
    EXPECT_EQ(state().frameElementHTML, byId("a")->outerHTML());

    // Nothing changed: the panel keeps what a person typed into it.
    c().ctlCellProperties1.txtWidth.setText("typed");
    c().updateStatus();
    EXPECT_EQ(c().ctlCellProperties1.txtWidth.text(), "typed");

    surface().placeCaretIn(*byId("p"));
    settle();
    EXPECT_FALSE(panelShown(c().ctlCellProperties1));
    // An index of -1 and an empty copy mean that no element is being followed.
    EXPECT_EQ(state().frameSourceIndex, -1);
    EXPECT_EQ(state().frameElementHTML, "");
}

TEST_F(StatusTest, InTheSourceViewADisplayChangeOnlyClosesThePanel)
{
    load("<p><b>bold</b></p><table><tr><td id='a'>one</td></tr></table>");
    surface().placeCaretIn(*byId("a"));
    settle();
    c().DHTMLSafe1_ContextMenuAction(11);
    ASSERT_TRUE(panelShown(c().ctlCellProperties1));

    // The mode is set directly, without a real switch of views, so the panel is still open when
    // the display change arrives.
    state().viewMode = 1;
    surface().placeCaret(1);
    settle();
    EXPECT_FALSE(panelShown(c().ctlCellProperties1));
    // The caret now stands in bold text, yet the mark stays off: the status checks do not run in
    // this view.
    EXPECT_FALSE(checked("style", "bold"));
}

TEST_F(StatusTest, NothingIsCheckedWhileTheSurfaceOrARequestIsBusy)
{
    load("<p><b>bold</b> plain</p>");
    surface().placeCaret(7);
    settle();
    ASSERT_FALSE(checked("style", "bold"));
    state().httpBusy = true;
    // Inside the bold word, where an idle editor would check the item.
    surface().placeCaret(2);
    settle();
    EXPECT_FALSE(checked("style", "bold"));
    state().httpBusy = false;
    // A fresh caret position brings a new display change, this time with the busy mark clear.
    surface().placeCaret(1);
    settle();
    EXPECT_TRUE(checked("style", "bold"));
}

TEST_F(StatusTest, TheStyleSheetClassMarkIsCheckedOnlyWhileAStyleSheetIsInUse)
{
    load("<p class='intro'>text</p>");
    // Gives the menu an item for the class, named "cssStyle_" followed by the selector with its
    // dot.
    c().loadCssClasses(".intro { color: red }\r\n", c().mcMenuBar1);
    store().setText(Property::PathToStyleSheet, "/style.css");
    for (int disable : {1, 0}) {
        // Starts each pass unchecked, so a mark seen afterwards was set by checkUnderCursor in
        // that pass.
        c().mcMenuBar1.setCheckedMenuItem("style", "cssStyle_.intro", false);
        store().setNumber(Property::DisableCssStyles, disable);
        c().checkUnderCursor();
        EXPECT_EQ(checked("style", "cssStyle_.intro"), disable == 0) << disable;
    }
}

// findParentTag does not answer whether the caret is inside the tag: outside a cell it returns the
// body if the document has a cell elsewhere, and null if it has none. checkForParentTag gives the
// yes or no.
TEST_F(StatusTest, ParentTagSearchesFindTheCellTheBodyOrNothing)
{
    struct Case {
        const char* what;
        const char* html;
        const char* caretIn;
        const char* found; // tag name, or "" for nothing
        bool inside;
    };
    const Case cases[] = {
        {"in a paragraph in a cell", "<table><tr><td id='c'><p id='x'>in</p></td></tr></table>", "x", "TD", true},
        {"outside a table elsewhere", "<p id='x'>out</p><table><tr><td>t</td></tr></table>", "x", "BODY", false},
        {"no table at all", "<p id='x'>plain</p>", "x", "", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        load(k.html);
        surface().placeCaretIn(*byId(k.caretIn));
        std::shared_ptr<Element> found = c().findParentTag("td");
        // The search takes "td" in small letters, while tagName gives capitals.
        EXPECT_EQ(found ? found->tagName() : "", k.found);
        EXPECT_EQ(c().checkForParentTag("td"), k.inside);
        // Reaching the body counts as not found, even when the body is what was asked for.
        EXPECT_FALSE(c().checkForParentTag("body"));
    }
}

// A selected image has no text position to start from: the call logs error 438 and returns null
// instead of throwing, so callers have to allow for null.
TEST_F(StatusTest, TheParentElementOfAControlSelectionIsAnErrorAndNothing)
{
    load("<p id='p'>text <img id='img' src='a.gif'></p>");
    surface().placeCaret(1);
    EXPECT_EQ(c().findParentElement(), byId("p"));

    surface().selectControl(byId("img"));
    EXPECT_EQ(c().findParentElement(), nullptr);
    EXPECT_NE(logged().find("Error in findParentElement\r\n 438\r\n"), std::string::npos);
}

} // namespace
} // namespace scriven
