#include "PanelFixture.h"
#include "panels/TablePanel.h"
#include "platform/dom/TableElements.h"
#include "support/ErrorNumber.h"
#include "support/alloc/FailingAllocation.h"

namespace scriven {
namespace {

struct TablePanelTest : PanelTest<ctlTableProperties> {
    // Three rows of three cells, each cell holding its row and column ("a1" ... "c3").
    static constexpr std::string_view threeByThree =
        R"(<table id="t"><tr><td>a1</td><td>a2</td><td>a3</td></tr><tr><td>b1</td><td>b2</td><td>b3</td></tr>)"
        R"(<tr><td>c1</td><td>c2</td><td>c3</td></tr></table>)";

    // The table needs at least one row, because setProperties() raises an error for an empty one
    // and that would end the test here.
    void show(std::string_view html)
    {
        load(html);
        selectControl("t");
        panel.setProperties();
    }

    // The box text is listed apart from the typed text because the panel may put the old count
    // back. The log field holds only the lines this case adds.
    struct CountCase {
        const char* typed;
        const char* box;
        const char* rows;
        const char* log;
    };
    // Each case on a fresh copy of the table: the box typed into and left, then what it shows, the rows,
    // and the lines the debug log gained.
    void enterCounts(std::string_view html, TextBox& box, std::initializer_list<CountCase> cases)
    {
        // The debug log is not emptied between cases, so the expected text has to grow with it.
        std::string log;
        for (const CountCase& c : cases) {
            SCOPED_TRACE(c.typed);
            // Reloading also sets the box back to the table's real count, so no case depends on
            // the one before.
            show(html);
            enter(box, c.typed);
            EXPECT_EQ(box.text(), c.box);
            EXPECT_EQ(rows(), c.rows);
            log += c.log;
            EXPECT_EQ(debugLog(), log);
        }
    }

    // Each row as its cells' texts, a new empty cell as "_": "a1 a2 a3 / b1 b2 b3".
    std::string rows()
    {
        std::string text;
        for (const auto& row : byId("t")->asTable().rows()) {
            if (!text.empty())
                text += " / ";
            std::string cells;
            for (const auto& cell : row->asTableRow().cells()) {
                if (!cells.empty())
                    cells += ' ';
                std::string content = cell->innerText();
                // The underscore keeps an empty cell visible. A row with no cells adds nothing, so
                // it appears as an empty stretch after the separator, as in "a / ".
                cells += content.empty() ? "_" : content;
            }
            text += cells;
        }
        return text;
    }
};

TEST_F(TablePanelTest, ShowingTheTableFillsTheFieldsAndCountsColumnsInTheFirstRow)
{
    // The first row has two cells, but the colspan of 2 makes the column count 2 + 1 = 3. The
    // shorter second row doesn't affect it.
    show(R"(<table id="t" border="1" cellpadding="2" cellspacing="3" style="width: 80%; height: 100px" )"
         R"(bgcolor="#ffffff" bordercolor="red" align="right"><tr><td colspan="2">a</td><td>b</td></tr>)"
         R"(<tr><td>c</td></tr></table>)");
    Element& table = *byId("t");
    // Both sizes move out of the style with their units, percentages included, whereas the image
    // panel moves pixel counts only.
    EXPECT_EQ(table.getAttribute("width"), "80%");
    EXPECT_EQ(table.getAttribute("height"), "100px");
    EXPECT_EQ(table.style().width(), "");
    EXPECT_EQ(panel.txtRows.text(), "2");
    EXPECT_EQ(panel.txtCols.text(), "3");
    EXPECT_EQ(panel.txtWidth.text(), "80%");
    EXPECT_EQ(panel.txtHeight.text(), "100px");
    EXPECT_EQ(panel.txtPadding.text(), "2");
    EXPECT_EQ(panel.txtSpacing.text(), "3");
    EXPECT_EQ(panel.txtBorder.text(), "1");
    EXPECT_EQ(panel.ctlBgColor.Color(), "#ffffff");
    EXPECT_EQ(panel.ctlBorderColor.Color(), "red");
    EXPECT_EQ(panel.cmbAlign.text(), "Right");
    EXPECT_EQ(table.getAttribute("align"), "Right");
}

TEST_F(TablePanelTest, TheRowsBoxAddsRowsAtTheEndAndDeletesTheLastRowsFirst)
{
    // Fractions are cut off, not rounded: "2.9" leaves two rows, although the box keeps the typed
    // text. "0.5" becomes 0 and is treated like 0 and -2, which restore the box without a log
    // line. 40000 is a number but too large for the count, hence Overflow and not Type mismatch.
    enterCounts(threeByThree, panel.txtRows, {
        {"5", "5", "a1 a2 a3 / b1 b2 b3 / c1 c2 c3 / _ _ _ / _ _ _", ""},
        {"2", "2", "a1 a2 a3 / b1 b2 b3", ""},
        {"2.9", "2.9", "a1 a2 a3 / b1 b2 b3", ""},
        {"3.4", "3.4", "a1 a2 a3 / b1 b2 b3 / c1 c2 c3", ""},
        {"0", "3", "a1 a2 a3 / b1 b2 b3 / c1 c2 c3", ""},
        {"-2", "3", "a1 a2 a3 / b1 b2 b3 / c1 c2 c3", ""},
        {"0.5", "3", "a1 a2 a3 / b1 b2 b3 / c1 c2 c3", ""},
        {"abc", "3", "a1 a2 a3 / b1 b2 b3 / c1 c2 c3", "Type mismatch\r\n"},
        {"", "3", "a1 a2 a3 / b1 b2 b3 / c1 c2 c3", "Type mismatch\r\n"},
        {"40000", "3", "a1 a2 a3 / b1 b2 b3 / c1 c2 c3", "Overflow\r\n"},
    });
}

TEST_F(TablePanelTest, NewRowsTakeTheColumnCountOfTheFirstRow)
{
    show(R"(<table id="t"><tr><td colspan="2">a</td><td>b</td></tr><tr><td>c</td></tr></table>)");
    // The new row gets three plain cells, matching the spanned width of the first row (2 + 1) and
    // not its two actual cells.
    enter(panel.txtRows, "3");
    EXPECT_EQ(rows(), "a b / c / _ _ _");
}

TEST_F(TablePanelTest, TheColumnsBoxChangesEveryRowAtItsEndWhateverItsSpans)
{
    constexpr std::string_view spanned =
        R"(<table id="t"><tr><td colspan="2">a</td><td>b</td></tr><tr><td>c</td><td>d</td><td>e</td></tr></table>)";
    // The difference from the current count of 3 is applied to each row as a number of cells.
    // Typing "4" adds one cell per row, and typing "2" removes the last one, so the spanned first
    // row keeps just "a" although that still covers two columns.
    enterCounts(spanned, panel.txtCols, {
        {"4", "4", "a b _ / c d e _", ""},
        {"2", "2", "a / c d", ""},
        {"3", "3", "a b / c d e", ""},
        {"0", "3", "a b / c d e", ""},
        {"x", "3", "a b / c d e", "Type mismatch\r\n"},
        {"40000", "3", "a b / c d e", "Overflow\r\n"},
    });
}

TEST_F(TablePanelTest, AColumnChangeThatFailsHalfWayKeepsWhatItDidAndSetsTheBoxBack)
{
    show(R"(<table id="t"><tr><td>a</td><td>b</td><td>c</td></tr><tr><td>d</td></tr></table>)");
    // Going from 3 to 1 means two deletions per row. The first row manages both; the second row
    // loses "d" and then has nothing left to delete, which raises the error. Nothing is rolled
    // back, so the box says 3 while the first row has one cell.
    enter(panel.txtCols, "1");
    EXPECT_EQ(rows(), "a / ");
    EXPECT_EQ(panel.txtCols.text(), "3");
    EXPECT_EQ(debugLog(), "Invalid procedure call or argument\r\n");
}

// A box whose value cannot be written for want of memory is taken as refused: cleared, the attribute gone.
TEST_F(TablePanelTest, ASizeThatFindsNoMemoryIsRemovedWhole)
{
    show(R"(<table id="t" width="10"><tr><td>a</td></tr></table>)");
    const std::string huge(1 << 20, '7');
    panel.txtWidth.setText(huge);
    {
        auto failing = FailingAllocation::ofAtLeast(huge.size());
        panel.txtWidth.LostFocus();
        EXPECT_TRUE(FailingAllocation::failed());
    }
    EXPECT_EQ(panel.txtWidth.text(), "");
    EXPECT_EQ(byId("t")->getAttribute("width"), std::nullopt);
}

TEST_F(TablePanelTest, BorderPaddingAndSpacingAreRemovedWhenBlankOrRefused)
{
    show(R"(<table id="t" border="1" cellpadding="2" cellspacing="3"><tr><td>a</td></tr></table>)");
    Element& table = *byId("t");
    // Here a refused value acts like a blank one: "2.5" for the border or "wide" for the width
    // empties the box and removes the attribute, and neither is logged.
    enterEach(table, {
        {panel.txtBorder, "border", "4", "4", "4"},
        {panel.txtBorder, "border", "  ", "", std::nullopt},
        {panel.txtBorder, "border", "2.5", "", std::nullopt},
        {panel.txtPadding, "cellPadding", "6", "6", "6"},
        {panel.txtPadding, "cellPadding", " ", "", std::nullopt},
        {panel.txtSpacing, "cellSpacing", "", "", std::nullopt},
        {panel.txtWidth, "width", "75%", "75%", "75%"},
        {panel.txtWidth, "width", "wide", "", std::nullopt},
        {panel.txtHeight, "height", "40", "40", "40"},
        {panel.txtHeight, "height", "", "", std::nullopt},
    });
    EXPECT_EQ(debugLog(), "");
}

TEST_F(TablePanelTest, AnAlignmentTheTableRefusesIsLoggedAndChangesNothing)
{
    show(R"(<table id="t" align="left"><tr><td>a</td></tr></table>)");
    EXPECT_EQ(panel.cmbAlign.text(), "Left");
    // The box still shows the previous table's Left, and that Left must not be written into this
    // table, whose own value stays "center".
    show(R"(<table id="t" align="center"><tr><td>a</td></tr></table>)");
    EXPECT_EQ(panel.cmbAlign.text(), "Left");
    EXPECT_EQ(byId("t")->getAttribute("align"), "center");

    panel.cmbAlign.pick("Texttop");
    EXPECT_EQ(byId("t")->getAttribute("align"), "center");
    EXPECT_EQ(debugLog(), "Invalid procedure call or argument\r\n");
    panel.cmbAlign.pick("Right");
    EXPECT_EQ(byId("t")->getAttribute("align"), "Right");
    panel.cmbAlign.pick("Not Set");
    EXPECT_FALSE(byId("t")->getAttribute("align"));
}

TEST_F(TablePanelTest, ColourFieldsFollowTheSharedRule)
{
    show(R"(<table id="t" bgcolor="red" bordercolor="blue"><tr><td>a</td></tr></table>)");
    // A lone space counts as blank here, so the field is emptied and the attribute removed. The
    // rule panel's colour field would keep the spaces.
    enter(panel.ctlBgColor.txtColor, " ");
    EXPECT_EQ(panel.ctlBgColor.Color(), "");
    EXPECT_FALSE(byId("t")->getAttribute("bgColor"));
    enter(panel.ctlBorderColor.txtColor, "#0000FF");
    EXPECT_EQ(byId("t")->getAttribute("borderColor"), "#0000FF");
    enter(panel.ctlBorderColor.txtColor, "");
    EXPECT_FALSE(byId("t")->getAttribute("borderColor"));
}

TEST_F(TablePanelTest, ATableWithoutRowsIsAnErrorForTheEditor)
{
    load(R"(<table id="t"></table>)");
    selectControl("t");
    // Columns are counted in the first row, so a table with no rows has nothing to count and the
    // error reaches the caller.
    EXPECT_EQ(errorNumberOf([&] { panel.setProperties(); }), err::SubscriptOutOfRange);
    EXPECT_EQ(panel.txtRows.text(), "0");
}

} // namespace
} // namespace scriven
