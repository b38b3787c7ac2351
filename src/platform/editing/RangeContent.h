#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/editing/EditContext.h"

namespace scriven {

// A stretch of one text node inside a range (bytes from .. to).
struct TextPiece {
    Node* text;
    std::size_t from;
    std::size_t to;
    bool visible() const; // holds more than blanks and line ends
};

std::vector<TextPiece> textPieces(const PointRange& range, const Node& root);
// The objects (images, line breaks, rules) inside the range.
std::vector<Element*> objectsWithin(const PointRange& range, const Node& root);

// The first node that begins at or after the point, inside root; nullptr when there is none.
Node* nodeAtOrAfter(const DomPoint& point, const Node& root);
// The topmost nodes that lie wholly inside the range, in document order; a node for which `descend` holds
// is not taken whole, its children are looked at instead. The range's ends must fall between nodes.
std::vector<Node*> nodesWithin(const PointRange& range, const Node& root,
                               const std::function<bool(const Node&)>& descend = {});

// A block, or an inline element with a block inside: the inline commands look into it instead of taking it
// whole.
bool holdsBlocks(const Node& node);
// Blanks beside blocks, which belong to no line.
bool isLooseBlank(const Node& node);
// Splits the texts at the range's ends, then wraps each run of neighbouring nodes of the range (the lines
// of different blocks apart) in the element that `wrap` makes of the run's first and last node. A node
// for which `skip` holds is left out and ends the run; `prepare` sees each node that is kept first.
void wrapRuns(EditContext& context, const std::function<bool(Node&)>& skip, const std::function<void(Node&)>& prepare,
              const std::function<std::shared_ptr<Element>(Node& first, Node& last)>& wrap);
// The elements under `node` (the node included) that `matches`.
std::vector<Element*> matchingWithin(Node& node, const std::function<bool(const Element&)>& matches);

// The nearest element from `node` upwards (the node itself included) that `matches`, below `stop`.
Element* ancestorWhere(const Node& node, const Node& stop, const std::function<bool(const Element&)>& matches);
Element* ancestorWithTag(const Node& node, const Node& stop, std::initializer_list<std::string_view> tags);

// P, H1 to H6, ADDRESS, PRE, DIV and LI: the blocks that hold a line of text and take an alignment.
bool isParagraphTag(std::string_view tag);
// An element of those tags with no block inside it (a division or an item that holds blocks is a
// container of paragraphs instead).
bool isParagraph(const Node& node);
bool isBlockElement(const Node& node);
// Loose text that stands in the body (or a cell, a quote) beside blocks, as the run of inline nodes that
// holds `node`, is wrapped in a new P; the paragraph that holds the node comes back.
Element& paragraphOf(EditContext& context, Node& node);
// The paragraph at a point, wrapping loose text or making an empty P where there is none.
Element& paragraphAt(EditContext& context, const DomPoint& point);
// The paragraphs the selection touches, in document order (the one at the caret for a caret).
std::vector<Element*> selectedParagraphs(EditContext& context);

// Removes what the selection holds (a control selection: the element itself), joining the paragraphs at
// its two ends; the caret is left where it was.
void deleteContents(EditContext& context);
// Puts nodes at the caret (a block splits the paragraph it lands in); the caret goes after them.
void insertNodes(EditContext& context, std::vector<std::shared_ptr<Node>> nodes);
// The nodes that a piece of markup gives as the content of the element at the caret.
std::vector<std::shared_ptr<Node>> parseAtCaret(EditContext& context, std::string_view html);

} // namespace scriven
