/*
 * Drives the table cell panel as a person would, on top of PanelTest. A test loads a body, puts
 * the caret in a cell and calls setProperties, which takes that cell and fills the fields from it;
 * typing, picking and clicking then write back to the cell taken. Typed entries are written when
 * the focus leaves the box, which enter brings about by moving it elsewhere. The debug log shows
 * whether an error was logged on the way.
 */
#include "PanelFixture.h"
#include "panels/CellPanel.h"
#include "platform/ui/ScriptedUserDriver.h"

namespace scriven {
namespace {

using CellPanelTest = PanelTest<ctlCellProperties>;

// The cells complement each other: a has align and a colour, b has an inline size, valign and
// nowrap. Going from one to the other therefore shows that missing values reset the fields.
constexpr std::string_view twoCells = R"(<table><tr><td id="a" align="center" bgColor="#00ff00">one</td>)"
                                      R"(<td id="b" style="width: 50%; height: 20px" valign="bottom" nowrap>two</td>)"
                                      R"(</tr></table><p id="after">text</p>)";

TEST_F(CellPanelTest, ShowingTheCellMovesItsInlineSizeIntoAttributesAndFillsEveryField)
{
    load(twoCells);
    surface.placeCaretIn(*byId("b"));
    panel.setProperties();

    // The returned pointer is gone after this line, but the document still holds the element. The
    // reference must not be used after another load.
    Element& cell = *byId("b");
    EXPECT_EQ(cell.getAttribute("width"), "50%");
    EXPECT_EQ(cell.getAttribute("height"), "20px");
    EXPECT_EQ(cell.style().width(), "");
    EXPECT_EQ(cell.style().height(), "");
    EXPECT_EQ(panel.txtWidth.text(), "50%");
    EXPECT_EQ(panel.txtHeight.text(), "20px");
    EXPECT_EQ(panel.cmbHAlign.text(), "Not Set");
    EXPECT_EQ(panel.cmbVAlign.text(), "Bottom");
    EXPECT_EQ(panel.cbNowrap.value(), 1);
    EXPECT_EQ(panel.ctlBgColor.Color(), "");
    // Filling the list wrote the value back in the entry's letter case.
    EXPECT_EQ(cell.getAttribute("vAlign"), "Bottom");

    surface.placeCaretIn(*byId("a"));
    panel.setProperties();
    EXPECT_EQ(panel.txtWidth.text(), "");
    EXPECT_EQ(panel.cmbHAlign.text(), "Center");
    EXPECT_EQ(panel.cmbVAlign.text(), "Not Set");
    EXPECT_EQ(panel.cbNowrap.value(), 0);
    EXPECT_EQ(panel.ctlBgColor.Color(), "#00ff00");
    EXPECT_EQ(panel.txtWidth.font().name, "Small Fonts");
}

TEST_F(CellPanelTest, AnAlignmentThatMatchesNoEntryLeavesTheListAsItWas)
{
    // The order of the rows matters: justify has no entry and shows Center only because the CENTER
    // row before it left the list there.
    struct Case {
        const char* align;
        const char* shown;
    } cases[] = {{"right", "Right"}, {"", "Not Set"}, {"CENTER", "Center"}, {"justify", "Center"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.align);
        load(std::string(R"(<table><tr><td id="c" align=")") + c.align + R"(">x</td></tr></table>)");
        surface.placeCaretIn(*byId("c"));
        panel.setProperties();
        EXPECT_EQ(panel.cmbHAlign.text(), c.shown);
    }
    // The unmatched value stays in the document and is not replaced by the entry still shown.
    EXPECT_EQ(byId("c")->getAttribute("align"), "justify");
}

TEST_F(CellPanelTest, TheCaretInAHeaderCellFindsTheDataCellAroundIt)
{
    load(R"(<table><tr><td id="outer" width="80"><table><tr><th id="h">x</th></tr></table></td></tr></table>)");
    // The th is passed over and the search goes outward to the td around the inner table, so the
    // edit below lands there too.
    surface.placeCaretIn(*byId("h"));
    panel.setProperties();
    EXPECT_EQ(panel.txtWidth.text(), "80");
    enter(panel.txtWidth, "90");
    EXPECT_EQ(byId("outer")->getAttribute("width"), "90");
    EXPECT_FALSE(byId("h")->getAttribute("width"));
}

TEST_F(CellPanelTest, WithoutACellAroundACaretTheFieldsKeepTheirValues)
{
    struct Case {
        const char* name;
        const char* body;
        const char* select;
        bool control;
    } cases[] = {
        {"caret outside every cell", R"(<table><tr><td width="7">x</td></tr></table><p id="p">y</p>)", "p", false},
        {"a header cell in no data cell", R"(<table><tr><th id="h" width="7">x</th></tr></table>)", "h", false},
        {"no cell in the document", R"(<p id="p">y</p>)", "p", false},
        {"an image in the cell selected", R"(<table><tr><td width="7"><img id="i" src="a.gif"></td></tr></table>)",
         "i", true},
    };
    // Each round first shows cell b to give the fields known values, then replaces the document.
    // The cells in the new bodies have a width of 7, which would appear in the box if the panel
    // took one of them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load(twoCells);
        surface.placeCaretIn(*byId("b"));
        panel.setProperties();
        load(c.body);
        if (c.control)
            selectControl(c.select);
        else
            surface.placeCaretIn(*byId(c.select));
        panel.setProperties();
        EXPECT_EQ(panel.txtWidth.text(), "50%");
        EXPECT_EQ(panel.cmbVAlign.text(), "Bottom");
        EXPECT_EQ(panel.cbNowrap.value(), 1);
    }
}

TEST_F(CellPanelTest, ASizeIsWrittenAsTypedAndARefusedOneEmptiesTheBoxAndTheAttribute)
{
    // Cell b gets a width of 50% from its inline style when shown, so a missing attribute at the
    // end means it was removed, not that it was absent all along.
    struct Case {
        const char* typed;
        const char* box;
        std::optional<std::string> width;
    } cases[] = {
        {"120", "120", "120"}, {"35%", "35%", "35%"}, {"", "", std::nullopt}, {"wide", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        load(twoCells);
        surface.placeCaretIn(*byId("b"));
        panel.setProperties();
        enter(panel.txtWidth, c.typed);
        EXPECT_EQ(panel.txtWidth.text(), c.box);
        EXPECT_EQ(byId("b")->getAttribute("width"), c.width);
    }
    enter(panel.txtHeight, "tall");
    EXPECT_EQ(panel.txtHeight.text(), "");
    EXPECT_FALSE(byId("b")->getAttribute("height"));
}

TEST_F(CellPanelTest, TheListsWriteTheirEntryAndNotSetRemovesTheAttribute)
{
    load(twoCells);
    surface.placeCaretIn(*byId("a"));
    panel.setProperties();
    Element& cell = *byId("a");
    panel.cmbHAlign.pick("Right");
    EXPECT_EQ(cell.getAttribute("align"), "Right");
    panel.cmbHAlign.pick("Not Set");
    EXPECT_FALSE(cell.getAttribute("align"));
    // Removing an attribute that is already gone must pass quietly; the log is checked at the end.
    panel.cmbHAlign.pick("Not Set");
    EXPECT_FALSE(cell.getAttribute("align"));
    panel.cmbVAlign.pick("Middle");
    EXPECT_EQ(cell.getAttribute("vAlign"), "Middle");

    // The panel edits the cell it took, wherever the caret has gone since.
    surface.placeCaretIn(*byId("b"));
    panel.cmbVAlign.pick("Top");
    EXPECT_EQ(cell.getAttribute("vAlign"), "Top");
    // Still in lower case, because b has not been shown in the panel, and showing it is what
    // rewrites the value as Bottom.
    EXPECT_EQ(byId("b")->getAttribute("vAlign"), "bottom");
    EXPECT_EQ(debugLog(), "");
}

TEST_F(CellPanelTest, NoWrapTicksOnAndOff)
{
    load(twoCells);
    surface.placeCaretIn(*byId("a"));
    panel.setProperties();
    panel.cbNowrap.click();
    EXPECT_TRUE(byId("a")->asTableCell().noWrap());
    panel.cbNowrap.click();
    EXPECT_FALSE(byId("a")->asTableCell().noWrap());
    // The second click removes the attribute altogether instead of leaving it with an empty or
    // false value.
    EXPECT_FALSE(byId("a")->getAttribute("noWrap"));
}

TEST_F(CellPanelTest, AColourIsWrittenOnLeavingTheFieldOrChoosingInTheDialog)
{
    ScriptedUserDriver driver(thread);
    load(twoCells);
    surface.placeCaretIn(*byId("a"));
    panel.setProperties();
    Element& cell = *byId("a");

    // Both blank entries follow a colour, so the attribute they remove was really there. The row
    // of three blanks also ends with an empty field.
    struct Case {
        const char* typed;
        const char* field;
        std::optional<std::string> bgColor;
    } cases[] = {
        {"navy", "navy", "navy"},
        {"", "", std::nullopt},
        {"#123456", "#123456", "#123456"},
        {"   ", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        enter(panel.ctlBgColor.txtColor, c.typed);
        EXPECT_EQ(panel.ctlBgColor.Color(), c.field);
        EXPECT_EQ(cell.getAttribute("bgColor"), c.bgColor);
    }

    // The answer is set before the click that opens the dialog. Red is the lowest byte of the
    // colour number, so 255 is written as #FF0000.
    driver.chooseColor(255);
    panel.ctlBorderColor.ctlImageButton1.Picture1.click();
    EXPECT_EQ(cell.getAttribute("borderColor"), "#FF0000");
    driver.finish();
    EXPECT_EQ(debugLog(), "");
}

TEST_F(CellPanelTest, ARefusedColourIsLoggedAndLeavesFieldAndAttributeAsTheyAre)
{
    load(twoCells);
    surface.placeCaretIn(*byId("a"));
    panel.setProperties();
    // Unlike a refused size, a refused colour stays in the field, and the cell keeps its #00ff00
    // instead of losing the attribute.
    enter(panel.ctlBgColor.txtColor, "greenish");
    EXPECT_EQ(panel.ctlBgColor.Color(), "greenish");
    EXPECT_EQ(byId("a")->getAttribute("bgColor"), "#00ff00");
    EXPECT_EQ(debugLog(), "Invalid procedure call or argument\r\n");
}

} // namespace
} // namespace scriven
