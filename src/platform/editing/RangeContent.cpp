#include "platform/editing/RangeContent.h"

#include <algorithm>
#include <array>

#include "platform/dom/HtmlParser.h"
#include "platform/dom/TagSets.h"

namespace scriven {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

// Calls onText for each stretch of text and onElement for each element that begins inside the range.
void walkRange(const PointRange& range, const Node& root, const std::function<void(Node&, std::size_t, std::size_t)>& onText,
               const std::function<void(Element&)>& onElement)
{
    const DomPoint& start = range.start;
    const DomPoint& end = range.end;
    Node* first = nullptr;
    if (start.container->isText()) {
        Node& text = *start.container;
        std::size_t to = text.data().size();
        if (end.container == start.container)
            to = end.offset;
        if (to > start.offset)
            onText(text, start.offset, to);
        if (end.container == start.container)
            return;
        first = &text;
    } else {
        first = nodeAtOrAfter(start, root);
    }
    TreeWalker walker(root, first);
    if (first && first == start.container.get())
        walker.next();
    Node* endNode = end.container->isText() ? end.container.get() : nodeAtOrAfter(end, root);
    for (; walker.current() && walker.current() != endNode; walker.next()) {
        Node* node = walker.current();
        if (node->isText())
            onText(*node, 0, node->data().size());
        else if (node->isElement())
            onElement(static_cast<Element&>(*node));
    }
    if (walker.current() && walker.current() == end.container.get() && end.offset > 0)
        onText(*walker.current(), 0, end.offset);
}

constexpr std::array<std::string_view, 10> kParagraphTags = {"P",  "H1", "H2",      "H3",  "H4",
                                                             "H5", "H6", "ADDRESS", "PRE", "DIV"};

Element* enclosingParagraph(const Node& node, const Node& body)
{
    return ancestorWhere(node, body, [](const Element& e) { return isParagraph(e); });
}

// The paragraph around the node that cannot hold a block: what a block put into it splits. A list item or
// a division holds blocks.
Element* lineAround(const Node& node, const Node& body)
{
    Element* paragraph = enclosingParagraph(node, body);
    return paragraph && !paragraph->is("LI") && !paragraph->is("DIV") ? paragraph : nullptr;
}

// The nearest cell holding the node, or the body.
const Node* cellOf(const Node& node, const Node& body)
{
    const Node* cell = ancestorWithTag(node, body, {"TD", "TH"});
    return cell ? cell : &body;
}

} // namespace

bool TextPiece::visible() const
{
    const std::string& data = text->data();
    for (std::size_t i = from; i < to; ++i) {
        if (!isBlank(data[i]))
            return true;
    }
    return false;
}

std::vector<TextPiece> textPieces(const PointRange& range, const Node& root)
{
    std::vector<TextPiece> pieces;
    walkRange(
        range, root, [&](Node& text, std::size_t from, std::size_t to) { pieces.push_back({&text, from, to}); },
        [](Element&) {});
    return pieces;
}

std::vector<Element*> objectsWithin(const PointRange& range, const Node& root)
{
    std::vector<Element*> objects;
    walkRange(range, root, [](Node&, std::size_t, std::size_t) {},
              [&](Element& element) {
                  if (isVoidTag(element.tagName()))
                      objects.push_back(&element);
              });
    return objects;
}

Node* nodeAtOrAfter(const DomPoint& point, const Node& root)
{
    Node& container = *point.container;
    if (container.isText())
        return point.offset == 0 ? &container : nextSkippingChildren(container, root);
    if (Node* child = container.child(point.offset))
        return child;
    return &container == &root ? nullptr : nextSkippingChildren(container, root);
}

std::vector<Node*> nodesWithin(const PointRange& range, const Node& root, const std::function<bool(const Node&)>& descend)
{
    std::vector<Node*> nodes;
    Node* endNode = nodeAtOrAfter(range.end, root);
    TreeWalker walker(root, nodeAtOrAfter(range.start, root));
    while (walker.current() && walker.current() != endNode) {
        Node* node = walker.current();
        if (node->contains(*range.end.container) || (descend && descend(*node))) {
            walker.next();
            continue;
        }
        nodes.push_back(node);
        walker.skipChildren();
    }
    return nodes;
}

Element* ancestorWhere(const Node& node, const Node& stop, const std::function<bool(const Element&)>& matches)
{
    for (Node* current = const_cast<Node*>(&node); current && current != &stop; current = current->parentNode()) {
        if (current->isElement() && matches(static_cast<const Element&>(*current)))
            return static_cast<Element*>(current);
    }
    return nullptr;
}

Element* ancestorWithTag(const Node& node, const Node& stop, std::initializer_list<std::string_view> tags)
{
    return ancestorWhere(node, stop, [&](const Element& e) {
        return std::find(tags.begin(), tags.end(), e.tagName()) != tags.end();
    });
}

bool isParagraphTag(std::string_view tag)
{
    return tag == "LI" || std::find(kParagraphTags.begin(), kParagraphTags.end(), tag) != kParagraphTags.end();
}

bool isBlockElement(const Node& node)
{
    return node.isElement() && isBlockTag(static_cast<const Element&>(node).tagName());
}

bool isParagraph(const Node& node)
{
    if (!node.isElement() || !isParagraphTag(static_cast<const Element&>(node).tagName()))
        return false;
    const auto& children = node.childNodes();
    return std::none_of(children.begin(), children.end(), [](const auto& child) { return isBlockElement(*child); });
}

Element& paragraphOf(EditContext& context, Node& node)
{
    if (Element* paragraph = enclosingParagraph(node, context.body))
        return *paragraph;
    // The child of the nearest block (or of an inline element that holds blocks) on the way up from the
    // node, and the run of inline siblings around it.
    Node* child = &node;
    while (child->parentNode() != &context.body && !holdsBlocks(*child->parentNode()))
        child = child->parentNode();
    Node& parent = *child->parentNode();
    std::size_t first = child->indexInParent();
    std::size_t last = first;
    while (first > 0 && !holdsBlocks(*parent.child(first - 1)))
        --first;
    while (last + 1 < parent.childCount() && !holdsBlocks(*parent.child(last + 1)))
        ++last;
    return *context.editor.wrap(*parent.child(first), *parent.child(last), "P");
}

Element& paragraphAt(EditContext& context, const DomPoint& point)
{
    Node& container = *point.container;
    if (container.isText() || isParagraph(container) || (&container != &context.body && !holdsBlocks(container)))
        return paragraphOf(context, container);
    // Between nodes of a block that holds no line of its own: the inline neighbour's line, or a new one.
    Node* before = point.offset > 0 ? container.child(point.offset - 1) : nullptr;
    Node* after = container.child(point.offset);
    // A caret beside the line that gets wrapped goes into it.
    auto caretInto = [&](Element& paragraph, bool atEnd) -> Element& {
        if (context.isCaret() && !paragraph.contains(*context.range.start.container))
            context.caretAt(atEnd ? pointAtEnd(paragraph) : pointAtStart(paragraph));
        return paragraph;
    };
    if (after && !holdsBlocks(*after))
        return caretInto(paragraphOf(context, *after), false);
    if (before && !holdsBlocks(*before))
        return caretInto(paragraphOf(context, *before), true);
    auto paragraph = Element::create("P");
    context.editor.insert(container, point.offset, paragraph);
    bool caretHere = same(context.range.start, context.range.end);
    if (caretHere)
        context.caretAt(pointAtStart(*paragraph));
    return *paragraph;
}

std::vector<Element*> selectedParagraphs(EditContext& context)
{
    if (context.range.collapsed())
        return {&paragraphAt(context, context.range.start)};
    std::vector<Node*> holders;
    walkRange(
        context.range, context.body,
        [&](Node& text, std::size_t from, std::size_t to) {
            if (TextPiece{&text, from, to}.visible())
                holders.push_back(&text);
        },
        [&](Element& element) {
            if (isVoidTag(element.tagName()) && !isBlockTag(element.tagName()))
                holders.push_back(&element);
        });
    std::vector<Element*> paragraphs;
    for (Node* node : holders) {
        Element& paragraph = paragraphOf(context, *node);
        if (std::find(paragraphs.begin(), paragraphs.end(), &paragraph) == paragraphs.end())
            paragraphs.push_back(&paragraph);
    }
    if (paragraphs.empty())
        paragraphs.push_back(&paragraphAt(context, context.range.start));
    return paragraphs;
}

void deleteContents(EditContext& context)
{
    TreeEditor& editor = context.editor;
    if (context.control) {
        DomPoint place = pointBefore(*context.control);
        editor.track(place);
        editor.remove(*context.control);
        editor.untrack(place);
        context.caretAt(place);
        return;
    }
    if (context.range.collapsed())
        return;
    context.range.end = editor.splitText(context.range.end);
    context.range.start = editor.splitText(context.range.start);
    Element* startParagraph = enclosingParagraph(*context.range.start.container, context.body);
    Element* endParagraph = enclosingParagraph(*context.range.end.container, context.body);
    std::shared_ptr<Node> keepEnd = endParagraph ? handle(*endParagraph) : nullptr;
    for (Node* node : nodesWithin(context.range, context.body))
        editor.remove(*node);
    bool join = startParagraph && endParagraph && startParagraph != endParagraph &&
                !startParagraph->contains(*endParagraph) && !endParagraph->contains(*startParagraph) &&
                cellOf(*startParagraph, context.body) == cellOf(*endParagraph, context.body) &&
                endParagraph->parentNode();
    if (join) {
        // The line after the selection joins the one before it; a block inside that paragraph stays.
        while (endParagraph->childCount() > 0 && !holdsBlocks(*endParagraph->child(0)))
            editor.move(*endParagraph->child(0), *startParagraph, startParagraph->childCount());
        // The emptied paragraph goes, and the list items and lists it leaves empty.
        Node* emptied = endParagraph;
        while (emptied && emptied != &context.body && emptied->childCount() == 0 && emptied->parentNode()) {
            Node* parent = emptied->parentNode();
            editor.remove(*emptied);
            emptied = parent;
        }
    }
    context.caretAt(context.range.start);
    editor.normalize(context.body);
}

namespace {

bool isTablePart(const Element& element)
{
    static constexpr std::array<std::string_view, 9> parts = {"TR", "TD", "TH", "TBODY", "THEAD", "TFOOT", "CAPTION",
                                                              "COLGROUP", "COL"};
    return std::find(parts.begin(), parts.end(), element.tagName()) != parts.end();
}

// Replaces an element of a tree that is not in the document by its content.
void dissolve(Element& element)
{
    Node& parent = *element.parentNode();
    auto held = elementHandle(element);
    std::size_t index = element.indexInParent();
    std::vector<std::shared_ptr<Node>> children = element.childNodes().toVector();
    element.removeChildren(0, children.size());
    parent.removeChild(index);
    for (std::size_t i = 0; i < children.size(); ++i)
        parent.insertChild(index + i, children[i]);
}

// What is pasted must be able to stand where it goes, as its markup would be read back: rows and cells
// outside a table of their own and links inside a link keep only their content.
void fitInto(std::vector<std::shared_ptr<Node>>& nodes, bool insideLink)
{
    auto holder = Element::create("DIV");
    for (auto& node : nodes)
        holder->appendChild(node);
    std::vector<Element*> misfits;
    for (TreeWalker walker(*holder, holder.get()); walker.current();) {
        Node* node = walker.current();
        if (node->isElement() && static_cast<Element*>(node)->is("TABLE")) {
            walker.skipChildren();
            continue;
        }
        if (node->isElement() && node != holder.get()) {
            auto& element = static_cast<Element&>(*node);
            if (isTablePart(element) || (insideLink && element.is("A")))
                misfits.push_back(&element);
        }
        walker.next();
    }
    for (Element* element : misfits)
        dissolve(*element);
    nodes = holder->childNodes().toVector();
    holder->removeChildren(0, nodes.size());
}

} // namespace

void insertNodes(EditContext& context, std::vector<std::shared_ptr<Node>> nodes)
{
    TreeEditor& editor = context.editor;
    DomPoint place = editor.splitText(context.range.start);
    fitInto(nodes, ancestorWithTag(*place.container, context.body, {"A"}) != nullptr);
    if (nodes.empty())
        return;
    bool hasBlock = std::any_of(nodes.begin(), nodes.end(), [](const auto& n) { return holdsBlocks(*n); });
    bool hasItem = std::any_of(nodes.begin(), nodes.end(),
                               [](const auto& n) { return n->isElement() && static_cast<Element&>(*n).is("LI"); });
    Element* item = hasItem ? ancestorWithTag(*place.container, context.body, {"LI"}) : nullptr;
    if (item) {
        // Pasted items go between the two halves of the item at the caret.
        place = editor.splitUpTo(place, *item);
    } else if (hasBlock) {
        // A block goes between lines: the paragraph, or the inline elements, around the caret split there.
        Element* outer = lineAround(*place.container, context.body);
        for (Node* above = place.container.get(); !outer && above && above != &context.body; above = above->parentNode()) {
            auto& element = static_cast<Element&>(*above);
            if (isBlockElement(element) || isTablePart(element))
                break;
            // The outermost inline element above the caret.
            for (Node* up = above; up != &context.body && !isBlockElement(*up) && !isTablePart(static_cast<Element&>(*up));
                 up = up->parentNode())
                outer = static_cast<Element*>(up);
        }
        if (outer) {
            auto held = elementHandle(*outer);
            place = editor.splitUpTo(place, *outer);
            // An empty paragraph gives way to the block.
            if (outer->childCount() == 0 && outer->parentNode() == place.container.get()) {
                bool before = outer->indexInParent() < place.offset;
                editor.remove(*outer);
                if (before)
                    --place.offset;
            }
        }
    }
    Node& parent = *place.container;
    std::size_t index = place.offset;
    for (auto& node : nodes)
        editor.insert(parent, index++, node);
    // After a block of text the caret stands at the end of its content, where the next key goes on writing.
    const Node& last = *nodes.back();
    bool blockLast = isBlockElement(last) && !isVoidTag(static_cast<const Element&>(last).tagName()) &&
                     !static_cast<const Element&>(last).is("TABLE");
    context.caretAt(blockLast ? inward(pointAfter(*nodes.back()), false) : pointAfter(*nodes.back()));
}

bool holdsBlocks(const Node& node)
{
    if (isBlockElement(node))
        return true;
    if (!node.isElement())
        return false;
    TreeWalker walker(node, const_cast<Node*>(&node));
    for (walker.next(); walker.current(); walker.next()) {
        if (isBlockElement(*walker.current()))
            return true;
    }
    return false;
}

bool isLooseBlank(const Node& node)
{
    if (!node.isText() || TextPiece{const_cast<Node*>(&node), 0, node.data().size()}.visible())
        return false;
    const auto& siblings = node.parentNode()->childNodes();
    return std::any_of(siblings.begin(), siblings.end(), [](const auto& sibling) { return isBlockElement(*sibling); });
}

void wrapRuns(EditContext& context, const std::function<bool(Node&)>& skip, const std::function<void(Node&)>& prepare,
              const std::function<std::shared_ptr<Element>(Node& first, Node& last)>& wrap)
{
    TreeEditor& editor = context.editor;
    PointRange& range = context.range;
    range = widened(range);
    range.end = editor.splitText(range.end);
    range.start = editor.splitText(range.start);
    std::vector<std::pair<Node*, Node*>> runs;
    Node* last = nullptr;
    for (Node* node : nodesWithin(range, context.body, holdsBlocks)) {
        if (isLooseBlank(*node) || skip(*node)) {
            last = nullptr;
            continue;
        }
        prepare(*node);
        bool follows = last && last->parentNode() == node->parentNode() && node->indexInParent() == last->indexInParent() + 1;
        if (follows)
            runs.back().second = node;
        else
            runs.emplace_back(node, node);
        last = node;
    }
    for (auto& [first, end] : runs)
        wrap(*first, *end);
    editor.normalize(context.body);
}

std::vector<Element*> matchingWithin(Node& node, const std::function<bool(const Element&)>& matches)
{
    std::vector<Element*> found;
    for (TreeWalker walker(node, &node); walker.current(); walker.next()) {
        Node* inner = walker.current();
        if (inner->isElement() && matches(static_cast<Element&>(*inner)))
            found.push_back(static_cast<Element*>(inner));
    }
    return found;
}

std::vector<std::shared_ptr<Node>> parseAtCaret(EditContext& context, std::string_view html)
{
    Element* container = containerElement(context.range.start);
    return parseFragment(html, container ? *container : context.body);
}

} // namespace scriven
