#include <algorithm>
#include <array>
#include <set>

#include "platform/editing/Commands.h"
#include "platform/editing/RangeContent.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace scriven {

namespace {

struct BlockFormat {
    std::string_view name;
    std::string_view tag;
};

constexpr std::array<BlockFormat, 9> kBlockFormats = {{{"Normal", "P"},
                                                       {"Heading 1", "H1"},
                                                       {"Heading 2", "H2"},
                                                       {"Heading 3", "H3"},
                                                       {"Heading 4", "H4"},
                                                       {"Heading 5", "H5"},
                                                       {"Heading 6", "H6"},
                                                       {"Address", "ADDRESS"},
                                                       {"Formatted", "PRE"}}};

bool isFormatBlock(const Element& element)
{
    return std::any_of(kBlockFormats.begin(), kBlockFormats.end(),
                       [&](const BlockFormat& f) { return element.tagName() == f.tag; });
}

bool isList(const Element& element) { return element.is("UL") || element.is("OL"); }

// The paragraph that holds the selection's start, without changing anything (nullptr for loose text).
Element* startParagraph(EditContext& context)
{
    const DomPoint& start = context.range.start;
    auto paragraphElement = [](const Element& e) { return isParagraph(e); };
    if (Element* paragraph = ancestorWhere(*start.container, context.body, paragraphElement))
        return paragraph;
    Node& container = *start.container;
    for (Node* beside : {container.child(start.offset), start.offset > 0 ? container.child(start.offset - 1) : nullptr}) {
        if (beside && isParagraph(*beside))
            return static_cast<Element*>(beside);
    }
    return nullptr;
}

Element* itemOf(const Node& node, const Node& body) { return ancestorWithTag(node, body, {"LI"}); }

Element* listOf(const Element& item)
{
    Node* parent = item.parentNode();
    if (!parent || !parent->isElement() || !isList(static_cast<Element&>(*parent)))
        return nullptr;
    return static_cast<Element*>(parent);
}

// Takes `child` out of its parent to just after it; the children after it go into a copy of the parent,
// and a parent left empty goes.
void liftOut(TreeEditor& editor, Node& child)
{
    auto held = handle(child);
    Element& container = static_cast<Element&>(*child.parentNode());
    auto containerHeld = elementHandle(container);
    Node& outer = *container.parentNode();
    std::size_t index = child.indexInParent();
    if (index + 1 < container.childCount()) {
        auto rest = shallowCopy(container);
        editor.insert(outer, container.indexInParent() + 1, rest);
        while (container.childCount() > index + 1)
            editor.move(*container.child(index + 1), *rest, rest->childCount());
    }
    editor.move(child, outer, container.indexInParent() + 1);
    if (container.childCount() == 0)
        editor.remove(container);
}

// A list item back to a paragraph of its own, unless it lands in an outer list.
void liftItem(EditContext& context, Element& item)
{
    liftOut(context.editor, item);
    Node* parent = item.parentNode();
    bool inList = parent && parent->isElement() && isList(static_cast<Element&>(*parent));
    if (inList)
        return;
    if (!holdsBlocks(item)) {
        context.editor.rename(item, "P");
        return;
    }
    // An item that holds a list of its own: its loose lines become paragraphs beside that list.
    TreeEditor& editor = context.editor;
    std::size_t i = 0;
    while (i < item.childCount()) {
        if (isBlockElement(*item.child(i)) || isLooseBlank(*item.child(i))) {
            ++i;
            continue;
        }
        std::size_t last = i;
        while (last + 1 < item.childCount() && !isBlockElement(*item.child(last + 1)))
            ++last;
        editor.wrap(*item.child(i), *item.child(last), "P");
        ++i;
    }
    editor.unwrap(item);
}

// The units that lists and indents act on: list items, or the paragraphs themselves.
std::vector<Element*> selectedUnits(EditContext& context)
{
    std::vector<Element*> units;
    for (Element* paragraph : selectedParagraphs(context)) {
        Element* item = itemOf(*paragraph, context.body);
        Element* unit = item ? item : paragraph;
        if (std::find(units.begin(), units.end(), unit) == units.end())
            units.push_back(unit);
    }
    return units;
}

// Wraps each run of neighbouring siblings among `nodes` in an element made by `wrap`.
template <typename Wrap>
void wrapSiblingRuns(const std::vector<Element*>& nodes, Wrap&& wrap)
{
    std::size_t i = 0;
    while (i < nodes.size()) {
        std::size_t j = i;
        while (j + 1 < nodes.size() && nodes[j + 1]->parentNode() == nodes[j]->parentNode() &&
               nodes[j + 1]->indexInParent() == nodes[j]->indexInParent() + 1)
            ++j;
        wrap(*nodes[i], *nodes[j]);
        i = j + 1;
    }
}

std::string_view alignmentOf(long command)
{
    if (command == DECMD_JUSTIFYCENTER)
        return "center";
    return command == DECMD_JUSTIFYRIGHT ? "right" : "left";
}

} // namespace

namespace commands {

long justifyStatus(EditContext& context, long command)
{
    if (context.isControl())
        return status::Disabled;
    Element* paragraph = startParagraph(context);
    std::string align = paragraph ? lowerCase(paragraph->getAttribute("align").value_or("")) : "";
    if (align.empty())
        align = "left";
    return align == alignmentOf(command) ? status::Latched : status::Enabled;
}

void justify(EditContext& context, long command)
{
    for (Element* paragraph : selectedParagraphs(context)) {
        if (command == DECMD_JUSTIFYLEFT)
            paragraph->removeAttribute("align");
        else
            paragraph->setAttribute("align", std::string(alignmentOf(command)));
    }
}

long listStatus(EditContext& context, long command)
{
    if (context.isControl())
        return status::Disabled;
    Element* paragraph = startParagraph(context);
    Element* item = paragraph ? itemOf(*paragraph, context.body) : nullptr;
    Element* list = item ? listOf(*item) : nullptr;
    if (!list)
        return status::Enabled;
    return list->is(command == DECMD_ORDERLIST ? "OL" : "UL") ? status::Latched : status::Enabled;
}

void list(EditContext& context, long command)
{
    std::string_view tag = command == DECMD_ORDERLIST ? "OL" : "UL";
    bool latched = listStatus(context, command) == status::Latched;
    std::vector<Element*> units = selectedUnits(context);
    if (latched) {
        for (Element* unit : units) {
            Element* list = unit->is("LI") ? listOf(*unit) : nullptr;
            if (list && list->is(tag))
                liftItem(context, *unit);
        }
        return;
    }
    TreeEditor& editor = context.editor;
    std::vector<Element*> items;
    std::set<Element*> renamed;
    for (Element* unit : units) {
        if (Element* list = unit->is("LI") ? listOf(*unit) : nullptr) {
            if (!list->is(tag) && renamed.insert(list).second)
                editor.rename(*list, tag);
            continue;
        }
        if (unit->is("LI")) {
            items.push_back(unit);
            continue;
        }
        bool plain = unit->is("P") || unit->is("DIV");
        items.push_back(plain ? editor.rename(*unit, "LI").get() : editor.wrap(*unit, *unit, "LI").get());
    }
    wrapSiblingRuns(items, [&](Element& first, Element& last) { mergeWithNeighbours(editor, *editor.wrap(first, last, tag)); });
}

long indentStatus(EditContext& context, long command)
{
    if (context.isControl())
        return status::Disabled;
    if (command == DECMD_INDENT)
        return status::Enabled;
    Element* paragraph = startParagraph(context);
    if (!paragraph)
        return status::Disabled;
    bool indented = itemOf(*paragraph, context.body) || ancestorWithTag(*paragraph, context.body, {"BLOCKQUOTE"});
    return indented ? status::Enabled : status::Disabled;
}

void indent(EditContext& context, long command)
{
    TreeEditor& editor = context.editor;
    std::vector<Element*> units = selectedUnits(context);
    if (command == DECMD_INDENT) {
        std::vector<Element*> items;
        std::vector<Element*> blocks;
        for (Element* unit : units)
            (unit->is("LI") && listOf(*unit) ? items : blocks).push_back(unit);
        // A list item goes one level deeper into a list of the same kind; anything else into a quote.
        wrapSiblingRuns(items, [&](Element& first, Element& last) {
            std::string kind = listOf(first)->tagName();
            editor.wrap(first, last, kind);
        });
        wrapSiblingRuns(blocks, [&](Element& first, Element& last) { editor.wrap(first, last, "BLOCKQUOTE"); });
        return;
    }
    for (Element* unit : units) {
        if (unit->is("LI") && listOf(*unit)) {
            liftItem(context, *unit);
            continue;
        }
        Element* quote = ancestorWithTag(*unit, context.body, {"BLOCKQUOTE"});
        if (!quote)
            continue;
        Node* child = unit;
        while (child->parentNode() != quote)
            child = child->parentNode();
        liftOut(editor, *child);
    }
}

long blockFormatStatus(EditContext& context) { return context.isControl() ? status::Disabled : status::Enabled; }

std::string blockFormat(EditContext& context)
{
    Element* block = ancestorWhere(*context.range.start.container, context.body, isFormatBlock);
    if (!block)
        return "Normal";
    for (const BlockFormat& format : kBlockFormats) {
        if (block->tagName() == format.tag)
            return std::string(format.name);
    }
    return "Normal";
}

void setBlockFormat(EditContext& context, const CommandValue& value)
{
    std::string name = valueText(value);
    auto format = std::find_if(kBlockFormats.begin(), kBlockFormats.end(),
                               [&](const BlockFormat& f) { return equalsIgnoringCase(f.name, name); });
    if (format == kBlockFormats.end())
        throw RuntimeError(err::InvalidProcedureCall);
    TreeEditor& editor = context.editor;
    for (Element* paragraph : selectedParagraphs(context)) {
        if (isFormatBlock(*paragraph)) {
            if (paragraph->tagName() != format->tag)
                editor.rename(*paragraph, format->tag);
            continue;
        }
        // A list item or a division keeps itself and gets the block inside.
        if (format->tag != "P" && paragraph->childCount() > 0)
            editor.wrap(*paragraph->child(0), *paragraph->child(paragraph->childCount() - 1), format->tag);
    }
}

} // namespace commands

} // namespace scriven
