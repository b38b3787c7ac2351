/*
 * Builds tables and edits them around the cell that holds the selection. A table command starts
 * from that cell, goes up to its row and table, and matches cells between rows by column number,
 * which is the sum of the colSpans before a cell and not its index among the row's children.
 * Structural changes such as inserting, moving and removing nodes go through the context's
 * TreeEditor. Commands that delete rows or columns finish by dropping a table left without rows
 * and putting the caret somewhere still inside the body.
 */
#include <algorithm>

#include "platform/dom/HtmlParser.h"
#include "platform/editing/Commands.h"
#include "platform/editing/RangeContent.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/RuntimeError.h"

namespace scriven {

namespace {

// For a control selection the search starts at the selected element itself, otherwise at the
// container of the range's start, so a selection over several cells acts on the first. The result
// is nullptr outside a table.
Element* cellAt(EditContext& context)
{
    Node& from = context.control ? static_cast<Node&>(*context.control) : *context.range.start.container;
    return ancestorWithTag(from, context.body, {"TD", "TH"});
}

// Gives at least 1 whatever the attribute holds: a missing or non-numeric value counts as 1, and
// "0" or a negative number is raised to 1. The column sums rely on this to move forward with each
// cell.
int colSpanOf(const Element& cell)
{
    std::string text = cell.getAttribute("colSpan").value_or("1");
    if (!isNumeric(text))
        return 1;
    return std::max(1, toInt32(text));
}

// A span of 1 is stored as no attribute at all, which colSpanOf reads back as 1.
void setColSpan(Element& cell, int span)
{
    if (span <= 1)
        cell.removeAttribute("colSpan");
    else
        cell.setAttribute("colSpan", std::to_string(span));
}

// Takes direct children only, so text between the cells and cells of nested tables are left out.
std::vector<Element*> cellsOf(const Node& row)
{
    std::vector<Element*> cells;
    for (const auto& child : row.childNodes()) {
        if (child->isElement() && (static_cast<Element&>(*child).is("TD") || static_cast<Element&>(*child).is("TH")))
            cells.push_back(static_cast<Element*>(child.get()));
    }
    return cells;
}

Element* tableOf(const Element& row) { return ancestorWithTag(row, *row.ownerDocument(), {"TABLE"}); }

// The rows of the table itself (in its sections or straight in it), not those of tables inside it.
std::vector<Element*> rowsOf(Element& table)
{
    std::vector<Element*> rows;
    // The walker starts on the table itself, so the first next() steps inside; otherwise the TABLE
    // test below would skip the whole content.
    TreeWalker walker(table, &table);
    for (walker.next(); walker.current();) {
        Node* node = walker.current();
        bool row = node->isElement() && static_cast<Element&>(*node).is("TR");
        if (row)
            rows.push_back(static_cast<Element*>(node));
        // A row's content is skipped too, since a nested table can only add rows that belong to
        // itself.
        if (row || (node->isElement() && static_cast<Element&>(*node).is("TABLE")))
            walker.skipChildren();
        else
            walker.next();
    }
    return rows;
}

// The first column a cell covers, counting the spans before it.
int columnOf(const Element& cell)
{
    int column = 0;
    for (Element* other : cellsOf(*cell.parentNode())) {
        if (other == &cell)
            break;
        column += colSpanOf(*other);
    }
    return column;
}

// The cell of a row that covers the column, nullptr past the row's end.
Element* cellCovering(const Element& row, int column)
{
    int at = 0;
    for (Element* cell : cellsOf(row)) {
        // `at` is the first column after this cell. With spans 2 and 1, column 1 gives the first
        // cell (1 < 2), column 2 the second (2 < 3), and column 3 gives nullptr.
        at += colSpanOf(*cell);
        if (column < at)
            return cell;
    }
    return nullptr;
}

// Columns, not cells: a row with spans 2 and 1 counts 3, so a row inserted below it gets three
// single cells.
int columnCount(const Element& row)
{
    int count = 0;
    for (Element* cell : cellsOf(row))
        count += colSpanOf(*cell);
    return count;
}

std::shared_ptr<Element> newRow(int cells)
{
    auto row = Element::create("TR");
    for (int i = 0; i < cells; ++i)
        row->appendChild(Element::create("TD"));
    return row;
}

// Where the caret goes when the table under it loses a piece: the start of a cell, else before the table.
void caretNear(EditContext& context, Element* cell, Element& table)
{
    // The cell may be null or already out of the document, so both are checked before the caret
    // goes into it.
    if (cell && context.body.contains(*cell)) {
        context.caretAt(pointAtStart(*cell));
        return;
    }
    if (context.body.contains(table)) {
        context.caretAt(pointBefore(table));
        return;
    }
    context.caretAt(context.range.start);
}

// Does nothing while the table still has a row. Callers must therefore check afterwards whether
// the table is still in the body.
void removeEmptyTable(EditContext& context, Element& table)
{
    if (!rowsOf(table).empty())
        return;
    // The point is tracked across the removal so that it still names a valid place once the table
    // is gone; it must be untracked before this local goes away.
    DomPoint place = pointBefore(table);
    context.editor.track(place);
    context.editor.remove(table);
    context.editor.untrack(place);
    // The caret goes into the text where the table stood.
    std::size_t position = context.document.offsetOf(*place.container, place.offset);
    context.caretAt(context.document.bodyText().pointAt(position, Affinity::Backward));
}

void copyAttributes(const Element& from, Element& to)
{
    for (const auto& attribute : from.attributes())
        to.setAttribute(attribute.name, attribute.value);
}

} // namespace

namespace commands {

long insertTableStatus(EditContext&) { return status::Enabled; }

void insertTable(EditContext& context, const CommandValue& value)
{
    const InsertTableParam* param = std::get_if<InsertTableParam>(&value);
    // Checked before anything is touched, so a wrong parameter type or a count outside 1 to 32767
    // throws with the document unchanged.
    if (!param || param->numRows <= 0 || param->numCols <= 0 || param->numRows > 32767 || param->numCols > 32767)
        throw RuntimeError(err::InvalidProcedureCall);
    auto table = Element::create("TABLE");
    if (!param->tableAttrs.empty()) {
        // Only the attributes are taken from the text: nothing in it can add elements to the document.
        auto parsed = parseFragment("<TABLE " + param->tableAttrs + ">", context.body);
        if (!parsed.empty() && parsed.front()->isElement() && static_cast<Element&>(*parsed.front()).is("TABLE"))
            copyAttributes(static_cast<Element&>(*parsed.front()), *table);
    }
    auto section = Element::create("TBODY");
    table->appendChild(section);
    for (long r = 0; r < param->numRows; ++r)
        section->appendChild(newRow(static_cast<int>(param->numCols)));
    // The table is complete by now; the selection is emptied first so that the table takes its
    // place.
    deleteContents(context);
    insertNodes(context, {table});
    // Both counts are at least 1, so the first row and its first cell exist.
    context.caretAt(pointAtStart(*section->child(0)->child(0)));
}

long tableStatus(EditContext& context, long command)
{
    Element* cell = cellAt(context);
    if (!cell || !cell->parentNode() || !cell->parentNode()->isElement())
        return status::Disabled;
    if (command == DECMD_MERGECELLS) {
        std::vector<Element*> cells = cellsOf(*cell->parentNode());
        // Merging takes in the cell to the right, so the last cell of a row has nothing to merge
        // with.
        return cells.back() == cell ? status::Disabled : status::Enabled;
    }
    if (command == DECMD_SPLITCELL)
        return colSpanOf(*cell) > 1 ? status::Enabled : status::Disabled;
    return status::Enabled;
}

void tableCommand(EditContext& context, long command)
{
    TreeEditor& editor = context.editor;
    Element* cell = cellAt(context);
    if (!cell)
        return;
    auto cellHeld = elementHandle(*cell);
    Element& row = static_cast<Element&>(*cell->parentNode());
    // Held, since a command may take the row (and the cell) out of the document.
    auto rowHeld = elementHandle(row);
    Element* tablePointer = tableOf(row);
    if (!tablePointer)
        return;
    Element& table = *tablePointer;
    auto tableHeld = elementHandle(table);
    int column = columnOf(*cell);
    switch (command) {
    case DECMD_INSERTROW:
        editor.insert(*row.parentNode(), row.indexInParent() + 1, newRow(columnCount(row)));
        return;
    case DECMD_INSERTCOL: {
        // The last column the cell covers: a cell at column 1 with span 2 gives 1 + 2 - 1 = 2, so
        // the new column lands to the right of the whole cell.
        int last = column + colSpanOf(*cell) - 1;
        for (Element* each : rowsOf(table)) {
            Element* covering = cellCovering(*each, last);
            // Where a wider cell covers that column the new cell goes after it, not into it; a row
            // too short to reach the column gets its cell at the end.
            std::size_t index = covering ? covering->indexInParent() + 1 : each->childCount();
            editor.insert(*each, index, Element::create("TD"));
        }
        return;
    }
    case DECMD_DELETEROWS: {
        std::vector<Element*> rows = rowsOf(table);
        auto at = std::find(rows.begin(), rows.end(), &row);
        // Picked before the removal: the row below, else the row above for the last row, else
        // nullptr for the only one.
        Element* next = at + 1 != rows.end() ? *(at + 1) : (at != rows.begin() ? *(at - 1) : nullptr);
        editor.remove(row);
        removeEmptyTable(context, table);
        // If the table went as well, removeEmptyTable has already placed the caret.
        if (context.body.contains(table))
            caretNear(context, next ? cellCovering(*next, column) : nullptr, table);
        return;
    }
    case DECMD_DELETECOLS: {
        for (Element* each : rowsOf(table)) {
            Element* covering = cellCovering(*each, column);
            if (!covering)
                continue;
            // A cell spanning several columns only gets narrower, from 3 to 2 for instance, and
            // keeps its content; a single cell is removed.
            if (colSpanOf(*covering) > 1)
                setColSpan(*covering, colSpanOf(*covering) - 1);
            else
                editor.remove(*covering);
            // A row without cells goes too, which lets removeEmptyTable see that the last column
            // was deleted.
            if (cellsOf(*each).empty())
                editor.remove(*each);
        }
        removeEmptyTable(context, table);
        if (!context.body.contains(table))
            return;
        // After the deletion the same column number names the cell that moved up from the right;
        // when the last column was deleted, the one to its left is used.
        Element* stays = cellCovering(row, column);
        if (!stays && column > 0)
            stays = cellCovering(row, column - 1);
        caretNear(context, context.body.contains(row) ? stays : nullptr, table);
        return;
    }
    case DECMD_MERGECELLS: {
        std::vector<Element*> cells = cellsOf(row);
        auto at = std::find(cells.begin(), cells.end(), cell);
        if (at == cells.end() || at + 1 == cells.end())
            return;
        Element& next = **(at + 1);
        auto nextHeld = elementHandle(next);
        // Moving child 0 to the end of the cell each time keeps the order of the content, and the
        // loop ends when the neighbour is empty.
        while (next.childCount() > 0)
            editor.move(*next.child(0), *cell, cell->childCount());
        // The spans add up, 1 and 2 becoming 3, so later cells of the row keep their columns. The
        // neighbour's span is read before it is removed.
        setColSpan(*cell, colSpanOf(*cell) + colSpanOf(next));
        editor.remove(next);
        return;
    }
    case DECMD_SPLITCELL:
        // Gives one column to a new empty cell on the right: span 3 becomes 2 plus 1, and the
        // row's total stays the same. tableStatus enables this only for spans above 1.
        setColSpan(*cell, colSpanOf(*cell) - 1);
        editor.insert(row, cell->indexInParent() + 1, Element::create("TD"));
        return;
    default:
        return;
    }
}

} // namespace commands

} // namespace scriven
