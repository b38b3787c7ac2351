/*
 * Implements row and cell access for tables, along with the checked setters of their attributes.
 * Rows and cells are gathered afresh from the child nodes at each call, and an index given by the
 * caller counts only those, not text or other children. Insertion and deletion therefore go
 * through checkedIndex, find the neighbouring row or cell, and then work with its real place in
 * its parent.
 */
#include "platform/dom/TableElements.h"

#include "platform/dom/ValueRules.h"
#include "platform/runtime/RuntimeError.h"

namespace scriven {

namespace {

bool isSection(const Node& node)
{
    // The type check must come before the cast, since text nodes are among the children too.
    if (!node.isElement())
        return false;
    const auto& element = static_cast<const Element&>(node);
    return element.is("TBODY") || element.is("THEAD") || element.is("TFOOT");
}

bool hasTag(const Node& node, std::string_view tag)
{
    return node.isElement() && static_cast<const Element&>(node).is(tag);
}

std::size_t checkedIndex(int index, int count, bool allowEnd)
{
    // -1 means the end: the place after the last item when inserting, the last item itself when
    // deleting. With three items that is 3 or 2. Deleting from an empty list leaves -1, which the
    // range check below rejects.
    if (index == -1)
        index = allowEnd ? count : count - 1;
    if (index < 0 || index > count || (!allowEnd && index == count))
        throw RuntimeError(err::InvalidProcedureCall);
    return static_cast<std::size_t>(index);
}

std::string wholeNumberText(std::string_view value)
{
    // An empty accepted length gives empty text, which keeps a cleared value from being turned
    // into a number.
    if (acceptedLength(value).empty())
        return {};
    return std::to_string(acceptedWholeNumber(value));
}

} // namespace

ElementCollection TableElement::rows() const
{
    std::vector<std::shared_ptr<Element>> rows;
    // Looks at direct children of a section only, so rows of a table nested in a cell are not
    // picked up.
    auto take = [&rows](const Node& parent) {
        for (const auto& child : parent.childNodes()) {
            if (hasTag(*child, "TR"))
                rows.push_back(std::static_pointer_cast<Element>(child));
        }
    };
    for (const auto& child : childNodes()) {
        if (hasTag(*child, "TR"))
            rows.push_back(std::static_pointer_cast<Element>(child));
        else if (isSection(*child))
            take(*child);
    }
    return ElementCollection(std::move(rows));
}

std::shared_ptr<Element> TableElement::insertRow(int index)
{
    ElementCollection current = rows();
    std::size_t at = checkedIndex(index, current.length(), true);
    auto row = Element::create("TR");
    // The new row joins the section of the row it displaces. With one row in THEAD and two in
    // TBODY, index 1 puts it first in TBODY, not last in THEAD.
    if (at < static_cast<std::size_t>(current.length())) {
        auto before = current.item(static_cast<int>(at));
        before->parentNode()->insertChild(before->indexInParent(), row);
        return row;
    }
    // At the end, the row goes right after the last one and into the same parent, so if the last
    // row is in a TFOOT, the new one lands there as well.
    if (current.length() > 0) {
        auto last = current.item(current.length() - 1);
        last->parentNode()->insertChild(last->indexInParent() + 1, row);
        return row;
    }
    // Without rows there is no neighbour to follow, so the last TBODY takes the row. The index is
    // lowered inside the test because an unsigned count cannot go below 0 to end the loop.
    for (std::size_t i = childCount(); i-- > 0;) {
        if (hasTag(*child(i), "TBODY")) {
            child(i)->appendChild(row);
            return row;
        }
    }
    // An empty THEAD or TFOOT is not used; the table gets a TBODY of its own for the row.
    auto body = Element::create("TBODY");
    body->appendChild(row);
    appendChild(body);
    return row;
}

void TableElement::deleteRow(int index)
{
    ElementCollection current = rows();
    // Only the row is removed; a section left empty by it stays in the table.
    current.item(static_cast<int>(checkedIndex(index, current.length(), false)))->remove();
}

void TableElement::setBorder(std::string_view value) { setText("border", wholeNumberText(value)); }
void TableElement::setCellPadding(std::string_view value) { setText("cellPadding", acceptedLength(value)); }
void TableElement::setCellSpacing(std::string_view value) { setText("cellSpacing", acceptedLength(value)); }
void TableElement::setAlign(std::string_view value)
{
    setText("align", acceptedKeyword(value, {"left", "center", "right"}));
}

ElementCollection TableRowElement::cells() const
{
    std::vector<std::shared_ptr<Element>> cells;
    for (const auto& child : childNodes()) {
        if (hasTag(*child, "TD") || hasTag(*child, "TH"))
            cells.push_back(std::static_pointer_cast<Element>(child));
    }
    return ElementCollection(std::move(cells));
}

std::shared_ptr<Element> TableRowElement::insertCell(int index)
{
    ElementCollection current = cells();
    std::size_t at = checkedIndex(index, current.length(), true);
    auto cell = Element::create("TD");
    // The cell index is translated to a child index: if text stands before the first cell, cell 0
    // is child 1. The new cell is a TD even beside TH cells.
    if (at < static_cast<std::size_t>(current.length()))
        insertChild(current.item(static_cast<int>(at))->indexInParent(), cell);
    else if (current.length() > 0)
        insertChild(current.item(current.length() - 1)->indexInParent() + 1, cell);
    else
        appendChild(cell);
    return cell;
}

void TableRowElement::deleteCell(int index)
{
    ElementCollection current = cells();
    current.item(static_cast<int>(checkedIndex(index, current.length(), false)))->remove();
}

int TableCellElement::colSpan() const
{
    std::string value = text("colSpan");
    int span = 0;
    for (char c : value) {
        // Reading stops at the first non-digit, so "2x" gives 2 and " 3" gives the default of 1.
        // Stopping past 1000 keeps the number at 10009 or less before it is cut, so long digit
        // strings cannot overflow.
        if (c < '0' || c > '9' || span > 1000)
            break;
        span = span * 10 + (c - '0');
    }
    return span < 1 ? 1 : std::min(span, 1000);
}

void TableCellElement::setColSpan(int value)
{
    // Writing is stricter than reading: an out-of-range span raises an error here, while colSpan()
    // brings stored text into 1 to 1000.
    if (value < 1 || value > 1000)
        throw RuntimeError(err::InvalidProcedureCall);
    setAttribute("colSpan", std::to_string(value));
}

void TableBoxElement::setWidth(std::string_view value) { setText("width", acceptedLength(value)); }
void TableBoxElement::setHeight(std::string_view value) { setText("height", acceptedLength(value)); }
void TableCellElement::setAlign(std::string_view value)
{
    setText("align", acceptedKeyword(value, {"left", "center", "right", "justify"}));
}
void TableCellElement::setVAlign(std::string_view value)
{
    setText("vAlign", acceptedKeyword(value, {"top", "middle", "bottom", "baseline"}));
}
void TableBoxElement::setBgColor(std::string_view value) { setText("bgColor", acceptedColour(value)); }
void TableBoxElement::setBorderColor(std::string_view value) { setText("borderColor", acceptedColour(value)); }

} // namespace scriven
