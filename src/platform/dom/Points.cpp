#include "platform/dom/Points.h"

#include <algorithm>

#include "platform/dom/Element.h"
#include "platform/dom/NodePlaces.h"
#include "platform/dom/TagSets.h"

namespace scriven {

namespace {

// Indices from the root down to `node`, then `offset`.
std::vector<std::size_t> pathTo(const DomPoint& p)
{
    std::vector<std::size_t> path{p.offset};
    for (const Node* node = p.container.get(); node->parentNode(); node = node->parentNode())
        path.push_back(node->indexInParent());
    std::reverse(path.begin(), path.end());
    return path;
}

bool isBlank(const std::string& data)
{
    return data.find_first_not_of(" \t\r\n\f") == std::string::npos;
}

bool isBlockElement(const Node& node)
{
    return node.isElement() && isBlockTag(static_cast<const Element&>(node).tagName());
}

// Inside a preformatted element blanks are text, wherever they stand.
bool keepsBlanks(const Node& node)
{
    for (const Node* at = &node; at; at = at->parentNode()) {
        if (at->isElement() && isPreformattedTag(static_cast<const Element&>(*at).tagName()))
            return true;
    }
    return false;
}

bool isInlineElement(const Node& node)
{
    if (!node.isElement())
        return false;
    const std::string& tag = static_cast<const Element&>(node).tagName();
    return !isBlockTag(tag) && !isScopeBoundary(tag);
}

bool isVisibleObject(const Node& node)
{
    if (!node.isElement())
        return false;
    const auto& tag = static_cast<const Element&>(node).tagName();
    return isVoidTag(tag) || isBlockTag(tag);
}

// The block that a position's line belongs to: the nearest block element, cell or the top of the tree.
const Node* blockOf(const DomPoint& p)
{
    const Node* node = p.container.get();
    for (; node->parentNode(); node = node->parentNode()) {
        if (node->isElement() && isBlockTag(static_cast<const Element&>(*node).tagName()))
            return node;
    }
    return node;
}

const Node& rootOf(const Node& node)
{
    const Node* top = &node;
    while (top->parentNode())
        top = top->parentNode();
    return *top;
}

} // namespace

std::shared_ptr<Node> handle(Node& node) { return node.shared_from_this(); }

std::shared_ptr<Element> elementHandle(Node& node)
{
    return std::static_pointer_cast<Element>(node.shared_from_this());
}

DomPoint pointBefore(Node& node) { return {handle(*node.parentNode()), node.indexInParent()}; }
DomPoint pointAfter(Node& node) { return {handle(*node.parentNode()), node.indexInParent() + 1}; }
DomPoint pointAtStart(Node& node) { return {handle(node), 0}; }
DomPoint pointAtEnd(Node& node) { return {handle(node), endOffset(node)}; }

std::size_t endOffset(const Node& node) { return node.isText() ? node.data().size() : node.childCount(); }

int comparePoints(const DomPoint& a, const DomPoint& b)
{
    if (a.container == b.container)
        return a.offset < b.offset ? -1 : (a.offset > b.offset ? 1 : 0);
    auto pa = pathTo(a);
    auto pb = pathTo(b);
    // A shorter path that is a prefix of the longer one stands before everything inside it.
    if (std::lexicographical_compare(pa.begin(), pa.end(), pb.begin(), pb.end()))
        return -1;
    return pa == pb ? 0 : 1;
}

PointRange ordered(DomPoint a, DomPoint b)
{
    if (comparePoints(a, b) > 0)
        std::swap(a, b);
    return {std::move(a), std::move(b)};
}

bool samePlace(const DomPoint& a, const DomPoint& b)
{
    auto [x, y] = ordered(a, b);
    if (same(x, y))
        return true;
    if (blockOf(x) != blockOf(y))
        return false;
    if (x.container->isText()) {
        if (x.container == y.container)
            return x.offset == y.offset;
        if (x.offset < x.container->data().size())
            return false;
    }
    const Node& root = rootOf(*x.container);
    Node* node = nullptr;
    if (x.container->isText())
        node = nextInOrder(*x.container, root);
    else if (x.offset < x.container->childCount())
        node = x.container->child(x.offset);
    else
        node = nextSkippingChildren(*x.container, root);
    for (; node; node = nextInOrder(*node, root)) {
        bool holdsEnd = node->contains(*y.container);
        if (!holdsEnd && comparePoints(pointBefore(*node), y) >= 0)
            return true;
        if (node == y.container.get() && node->isText())
            return y.offset == 0;
        if (holdsEnd)
            continue;
        if (isVisibleObject(*node) || (node->isText() && !node->data().empty()))
            return false;
    }
    return true;
}

Element* containerElement(const DomPoint& p)
{
    Node* node = p.container.get();
    while (node && !node->isElement())
        node = node->parentNode();
    return static_cast<Element*>(node);
}

Element* commonAncestor(const PointRange& range)
{
    // Both lifted to the same depth, then up together until they meet: one walk each, however deep the
    // ends lie (asking at each level whether it holds the end would cost the square of the depth).
    const Node* a = containerElement(range.start);
    const Node* b = range.end.container.get();
    if (!a || !b)
        return nullptr;
    std::size_t depthA = placeOf(*a).depth;
    std::size_t depthB = placeOf(*b).depth;
    for (; depthB > depthA; --depthB)
        b = b->parentNode();
    for (; depthA > depthB; --depthA)
        a = a->parentNode();
    while (a != b) {
        a = a->parentNode();
        b = b->parentNode();
    }
    return a && a->isElement() ? const_cast<Element*>(static_cast<const Element*>(a)) : nullptr;
}

DomPoint inward(DomPoint point, bool forward)
{
    while (point.container && !point.container->isText()) {
        Node& container = *point.container;
        std::size_t index = forward ? point.offset : point.offset - 1;
        Node* beside = forward || point.offset > 0 ? container.child(index) : nullptr;
        if (!beside && forward && point.offset > 0 && isBlockElement(*container.child(point.offset - 1))) {
            // Past the last block there is no line: the caret is at the end of that block.
            forward = false;
            continue;
        }
        if (!beside)
            break;
        if (beside->isText()) {
            // Blanks between blocks belong to no line: the line is past them.
            Node* further = forward ? container.child(index + 1) : (index > 0 ? container.child(index - 1) : nullptr);
            if (isBlank(beside->data()) && further && isBlockElement(*further) && !keepsBlanks(container)) {
                point.offset = forward ? index + 1 : index;
                continue;
            }
            return {handle(*beside), forward ? 0 : beside->data().size()};
        }
        if (!beside->isElement())
            break;
        const std::string& tag = static_cast<const Element&>(*beside).tagName();
        if (isVoidTag(tag) || isHiddenTextTag(tag) || (beside->childCount() == 0 && !isBlockTag(tag)))
            break;
        point = forward ? pointAtStart(*beside) : pointAtEnd(*beside);
    }
    return point;
}

PointRange settled(const PointRange& range)
{
    DomPoint start = inward(range.start, true);
    if (range.collapsed())
        return {start, start};
    // A stretch that starts at the end of a text starts in what follows it, and one that ends at the start
    // of a text ends in what precedes it: the text it holds is all that counts.
    if (start.container->isText() && start.offset == start.container->data().size() && start.container->parentNode())
        start = inward(pointAfter(*start.container), true);
    DomPoint end = inward(range.end, false);
    if (end.container->isText() && end.offset == 0 && end.container->parentNode())
        end = inward(pointBefore(*end.container), false);
    if (comparePoints(start, end) > 0)
        return range;
    return {std::move(start), std::move(end)};
}

PointRange widened(const PointRange& range)
{
    auto outward = [](DomPoint point, bool forward) {
        while (point.container && point.offset == (forward ? endOffset(*point.container) : 0)) {
            Node& node = *point.container;
            if (!node.isText() && !isInlineElement(node))
                break;
            if (!node.parentNode())
                break;
            point = forward ? pointAfter(node) : pointBefore(node);
        }
        return point;
    };
    if (range.collapsed())
        return range;
    return {outward(range.start, false), outward(range.end, true)};
}

std::vector<std::size_t> pathFrom(const Node& root, const DomPoint& point)
{
    std::vector<std::size_t> path{point.offset};
    for (const Node* node = point.container.get(); node != &root; node = node->parentNode()) {
        if (!node->parentNode())
            return {};
        path.push_back(node->indexInParent());
    }
    std::reverse(path.begin(), path.end());
    return path;
}

std::optional<DomPoint> pointAtPath(Node& root, const std::vector<std::size_t>& path)
{
    if (path.empty())
        return std::nullopt;
    Node* node = &root;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        node = node->child(path[i]);
        if (!node)
            return std::nullopt;
    }
    if (path.back() > endOffset(*node))
        return std::nullopt;
    return DomPoint{handle(*node), path.back()};
}

TreeWalker::TreeWalker(const Node& root, Node* start) : root_(&root), current_(start)
{
    for (const Node* node = start; node && node != &root; node = node->parentNode())
        indices_.push_back(node->indexInParent());
    std::reverse(indices_.begin(), indices_.end());
}

void TreeWalker::next()
{
    if (!current_)
        return;
    if (current_->childCount() > 0) {
        indices_.push_back(0);
        current_ = current_->child(0);
        return;
    }
    skipChildren();
}

void TreeWalker::skipChildren()
{
    while (current_) {
        if (current_ == root_ || indices_.empty()) {
            current_ = nullptr;
            return;
        }
        Node* parent = current_->parentNode();
        std::size_t index = indices_.back() + 1;
        if (Node* sibling = parent->child(index)) {
            indices_.back() = index;
            current_ = sibling;
            return;
        }
        indices_.pop_back();
        current_ = parent;
        if (current_ == root_) {
            current_ = nullptr;
            return;
        }
    }
}

Node* nextInOrder(const Node& node, const Node& root)
{
    if (node.childCount() > 0)
        return node.child(0);
    return nextSkippingChildren(node, root);
}

Node* nextSkippingChildren(const Node& node, const Node& root)
{
    for (const Node* current = &node; current && current != &root; current = current->parentNode()) {
        Node* parent = current->parentNode();
        if (!parent)
            return nullptr;
        if (Node* sibling = parent->child(current->indexInParent() + 1))
            return sibling;
    }
    return nullptr;
}

} // namespace scriven
