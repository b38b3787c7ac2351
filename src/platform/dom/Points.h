#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "platform/dom/Element.h"
#include "platform/dom/Node.h"

namespace scriven {

// A place in the tree, as a boundary point of the W3C DOM: in a text node, `offset` is a byte offset into
// its data (0 .. data().size()); in an element or the document, it is a child index (0 .. childCount()),
// the place before the child of that index. A point holds its node, so one kept across writes never
// dangles. This is where the selection and every text range live; positions of the body's text (BodyText)
// are only a way to move and to count.
struct DomPoint {
    std::shared_ptr<Node> container;
    std::size_t offset = 0;
};

inline bool same(const DomPoint& a, const DomPoint& b) { return a.container == b.container && a.offset == b.offset; }

// A stretch of the document from `start` to `end` (start never after end once ordered).
struct PointRange {
    DomPoint start;
    DomPoint end;
    bool collapsed() const { return same(start, end); }
};

// Handles to a node as the tree holds it.
std::shared_ptr<Node> handle(Node& node);
std::shared_ptr<Element> elementHandle(Node& node);

DomPoint pointBefore(Node& node);
DomPoint pointAfter(Node& node);
DomPoint pointAtStart(Node& node);
DomPoint pointAtEnd(Node& node);
// The end offset of a node: the byte length of a text, the child count of an element.
std::size_t endOffset(const Node& node);

// -1, 0 or 1 as `a` lies before, at or after `b` in document order. Both must be in the same tree.
int comparePoints(const DomPoint& a, const DomPoint& b);
PointRange ordered(DomPoint a, DomPoint b);

// True when `a` and `b` (in any order) show as the same place: no character, object, line break or
// paragraph boundary lies between them.
bool samePlace(const DomPoint& a, const DomPoint& b);

// The innermost element that holds the position (the element itself for a position in an element).
Element* containerElement(const DomPoint& p);
// The innermost element holding both ends of the range.
Element* commonAncestor(const PointRange& range);

// Where a point between nodes shows as the start (or, `forward` false, the end) of the content beside it:
// down into the text or element that follows it (precedes it), through every element that holds content
// and is no object of its own (an image, a rule, a line break), and into an empty block; past the last
// block of a container, back to the end of that block. A point inside a text stays. So a caret at the
// start of an element's text is inside that element, and a caret in an empty block is in that block.
DomPoint inward(DomPoint point, bool forward);
// The range as a person sees it: a caret inward forward; a stretch's start inward forward (from the end of
// a text into what follows it) and its end inward backward (from the start of a text into what precedes
// it), so that the smallest element holding it is the one whose text it holds.
PointRange settled(const PointRange& range);
// The other way: the range's start out before (its end out after) every inline element it stands at the
// edge of, so that the range takes whole the elements whose content it holds.
PointRange widened(const PointRange& range);

// A point as child indices from `root` down to its container, then its offset; empty when the point is
// not inside root. Such a path finds the same place again in a copy of the tree, or after it is parsed anew.
std::vector<std::size_t> pathFrom(const Node& root, const DomPoint& point);
std::optional<DomPoint> pointAtPath(Node& root, const std::vector<std::size_t>& path);

// Walks the nodes under `root` in document order, a step in constant time (the positions of the nodes on
// the way down are kept, so no step searches a node's siblings).
class TreeWalker {
public:
    // Starts at `start`, which is root or lies inside it; nullptr starts past the end.
    TreeWalker(const Node& root, Node* start);
    Node* current() const { return current_; }
    // To the first child, else to what follows the current node's subtree.
    void next();
    // To what follows the current node's subtree.
    void skipChildren();

private:
    const Node* root_;
    Node* current_;
    std::vector<std::size_t> indices_;
};

// The node that follows `node` in document order, staying inside `root`; nullptr at the end.
Node* nextInOrder(const Node& node, const Node& root);
// The next node after the whole subtree of `node`, staying inside `root`.
Node* nextSkippingChildren(const Node& node, const Node& root);

} // namespace scriven
