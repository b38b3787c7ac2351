/*
 * Checks inserting a table and editing its rows, columns and cells from the caret's position.
 * Expected markup fixes the structure and also where the caret lands, because later commands act
 * on the cell that holds it. Refused sizes and odd attribute text are tried separately, and the
 * last test covers when the commands are enabled.
 */
#include "SurfaceFixture.h"

namespace scriven {

namespace {

using TableCommands = SurfaceTest;

// Wraps rows in the TABLE and TBODY that the expected markup includes. Caret marks inside the rows
// pass through unchanged.
std::string table(std::string_view rows) { return "<TABLE><TBODY>" + std::string(rows) + "</TBODY></TABLE>"; }

TEST_F(TableCommands, InsertTableFromTheParameterObject)
{
    InsertTableParam param{2, 2, "id=\"7\""};
    // A table can't stand inside a P, so a caret between a and b splits the paragraph around it.
    // At the end of a paragraph, no empty P is left behind the table. The caret moves into the
    // first cell.
    runCases(surface, {
        {"<P>a|</P>", DECMD_INSERTTABLE, param, status::Enabled,
         "<P>a</P><TABLE id=7><TBODY><TR><TD>|</TD><TD></TD></TR><TR><TD></TD><TD></TD></TR></TBODY></TABLE>"},
        {"<P>a|b</P>", DECMD_INSERTTABLE, InsertTableParam{1, 1, ""}, status::Enabled,
         "<P>a</P><TABLE><TBODY><TR><TD>|</TD></TR></TBODY></TABLE><P>b</P>"},
    });
    // Uses the state left by the last row above.
    EXPECT_EQ(surface.queryStatus(DECMD_INSERTROW), status::Enabled) << "the caret is in the new table's first cell";
    loadMarkup(surface, "<P>a|</P>");
    surface.execCommand(DECMD_INSERTTABLE, execopt::DontPromptUser, param);
    EXPECT_EQ(surface.dom().getElementById("7")->tagName(), "TABLE");
}

TEST_F(TableCommands, NoRowsOrNoColumnsRaiseError5)
{
    // Zero or fewer rows or columns are refused before anything is changed: the paragraph and
    // caret are the same afterwards.
    for (const InsertTableParam& param : {InsertTableParam{0, 2, ""}, InsertTableParam{2, 0, ""}, InsertTableParam{-1, 1, ""}}) {
        loadMarkup(surface, "<P>a|</P>");
        try {
            surface.execCommand(DECMD_INSERTTABLE, execopt::DontPromptUser, param);
            ADD_FAILURE() << "no error";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), err::InvalidProcedureCall);
        }
        EXPECT_TRUE(showsMarkup(surface, "<P>a|</P>"));
    }
}

TEST_F(TableCommands, TheAttributeTextAddsNothingButAttributes)
{
    loadMarkup(surface, "<P>a|</P>");
    // The > in this text would end the TABLE tag and start an image if it were pasted into markup
    // as it stands. Only the border attribute may arrive, with the value 1, and no IMG may be
    // created.
    surface.execCommand(DECMD_INSERTTABLE, execopt::DontPromptUser,
                        InsertTableParam{1, 1, "border=1><IMG src=x onerror=y"});
    EXPECT_EQ(surface.dom().all().tags("IMG").length(), 0);
    EXPECT_EQ(surface.dom().all().tags("TABLE").item(0)->getAttribute("border"), "1");
}

TEST_F(TableCommands, RowsColumnsAndCellsAtTheCaret)
{
    // A new row goes below the caret's row and a new column to its right, with the caret staying
    // put. After a deletion the caret goes to the start of the table's first cell. Deleting the
    // only row or column removes the table, and the caret goes to the end of the paragraph before
    // it. Merging joins the next cell, giving colSpan 2, and splitting turns that back into two
    // cells. A row added below a cell of colSpan 2 gets two cells, one for each column spanned.
    runCases(surface, {
        {table("<TR><TD>a|</TD><TD>b</TD></TR>"), DECMD_INSERTROW, {}, status::Enabled,
         table("<TR><TD>a|</TD><TD>b</TD></TR><TR><TD></TD><TD></TD></TR>")},
        {table("<TR><TD>a|</TD><TD>b</TD></TR><TR><TD>c</TD><TD>d</TD></TR>"), DECMD_INSERTCOL, {}, status::Enabled,
         table("<TR><TD>a|</TD><TD></TD><TD>b</TD></TR><TR><TD>c</TD><TD></TD><TD>d</TD></TR>")},
        {table("<TR><TD>a</TD><TD>b</TD></TR><TR><TD>c|</TD><TD>d</TD></TR>"), DECMD_DELETEROWS, {}, status::Enabled,
         table("<TR><TD>|a</TD><TD>b</TD></TR>")},
        {table("<TR><TD>a</TD><TD>b|</TD></TR><TR><TD>c</TD><TD>d</TD></TR>"), DECMD_DELETECOLS, {}, status::Enabled,
         table("<TR><TD>|a</TD></TR><TR><TD>c</TD></TR>")},
        {"<P>x</P>" + table("<TR><TD>a|</TD></TR>"), DECMD_DELETEROWS, {}, status::Enabled, "<P>x|</P>"},
        {"<P>x</P>" + table("<TR><TD>a|</TD></TR>"), DECMD_DELETECOLS, {}, status::Enabled, "<P>x|</P>"},
        {table("<TR><TD>a|</TD><TD>b</TD></TR>"), DECMD_MERGECELLS, {}, status::Enabled, table("<TR><TD colSpan=2>a|b</TD></TR>")},
        {table("<TR><TD colSpan=2>a|</TD></TR>"), DECMD_SPLITCELL, {}, status::Enabled, table("<TR><TD>a|</TD><TD></TD></TR>")},
        {table("<TR><TD colSpan=2>a|</TD></TR><TR><TD>b</TD><TD>c</TD></TR>"), DECMD_INSERTROW, {}, status::Enabled,
         table("<TR><TD colSpan=2>a|</TD></TR><TR><TD></TD><TD></TD></TR><TR><TD>b</TD><TD>c</TD></TR>")},
    });
}

TEST_F(TableCommands, EnabledOnlyInsideACell)
{
    const long ids[] = {DECMD_INSERTROW, DECMD_INSERTCOL, DECMD_DELETEROWS, DECMD_DELETECOLS, DECMD_MERGECELLS, DECMD_SPLITCELL};
    // The document has a table, but the caret is outside it. Its position decides, not the
    // presence of a table.
    loadMarkup(surface, "<P>a|</P>" + table("<TR><TD>b</TD></TR>"));
    for (long id : ids)
        EXPECT_EQ(surface.queryStatus(id), status::Disabled) << id;
    // Merging needs a cell to the right and splitting needs a span above 1. The caret's cell has
    // neither, yet rows can still be inserted.
    loadMarkup(surface, table("<TR><TD>a</TD><TD>b|</TD></TR>"));
    EXPECT_EQ(surface.queryStatus(DECMD_MERGECELLS), status::Disabled) << "the last cell of its row";
    EXPECT_EQ(surface.queryStatus(DECMD_SPLITCELL), status::Disabled) << "a cell of colSpan 1";
    EXPECT_EQ(surface.queryStatus(DECMD_INSERTROW), status::Enabled);
    // The caret is two elements deep inside the cell, so the cell has to be found by going up from
    // the caret.
    loadMarkup(surface, table("<TR><TD><P>nested <EM>b|</EM></P></TD></TR>"));
    EXPECT_EQ(surface.queryStatus(DECMD_DELETECOLS), status::Enabled);
}

} // namespace

} // namespace scriven
