#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/dom/Points.h"
#include "platform/dom/TreeChange.h"

namespace scriven {

// Makes the changes of one editing command and keeps the points it tracks (the selection's ends, the
// command's own bookmarks) where they belong, as a live range of the object model stays: a point inside a
// removed node falls back to where the node stood, a point inside a moved node moves with it.
class TreeEditor {
public:
    // The point is kept right until untracked or the editor is gone; it must outlive either.
    void track(DomPoint& point) { tracked_.push_back(&point); }
    void track(PointRange& range)
    {
        track(range.start);
        track(range.end);
    }
    void untrack(const DomPoint& point);

    // Puts `node` (out of the tree) into `parent` before the child at `index`.
    void insert(Node& parent, std::size_t index, std::shared_ptr<Node> node);
    void insertAt(DomPoint at, std::shared_ptr<Node> node);
    // Takes the node out of the tree; what it holds goes with it.
    std::shared_ptr<Node> remove(Node& node);
    // Moves the node, with what it holds, before the child at `index` of `parent` (index counted once the
    // node has been taken out).
    void move(Node& node, Node& parent, std::size_t index);

    // Splits the text node a point lies in, so that the point falls between nodes; returns that point in the
    // parent. A point already between nodes comes back as it was.
    DomPoint splitText(DomPoint at);
    // Splits every element from the point's container up to and including `ancestor`, so the point falls
    // between nodes in the ancestor's parent; returns that point. No empty half is made.
    DomPoint splitUpTo(DomPoint at, Node& ancestor);

    // Moves the element's children from `at` on into a copy of it put right after it; returns the copy.
    std::shared_ptr<Element> splitElement(Element& element, std::size_t at);
    // Wraps the siblings `first` .. `last` in a new element of that tag; returns it.
    std::shared_ptr<Element> wrap(Node& first, Node& last, std::string_view tagName);
    // Replaces the element by what it holds.
    void unwrap(Element& element);
    // A new element of `tagName` takes the place of `element`, with its attributes and everything it holds.
    std::shared_ptr<Element> rename(Element& element, std::string_view tagName);

    // Inserts text at the point (into the text there, or a new text node); tracked points at the point move
    // past it. Returns the point after the text.
    DomPoint insertText(DomPoint at, std::string_view text);
    // Removes the bytes from .. to of a text node.
    void eraseText(Node& text, std::size_t from, std::size_t to);

    // Merges neighbouring text nodes and drops empty ones, and drops formatting elements left empty,
    // everywhere under `root`; when the editor follows the changes of its command, only where they were
    // made (normalizeChanges).
    void normalize(Node& root);
    void followChanges(std::function<std::vector<const TreeChange*>()> changes) { changes_ = std::move(changes); }
    // The same, only where the changes were made: around the children put in or taken out and the texts
    // changed, inside what was put in, and up through the elements that this leaves empty.
    void normalizeChanges(const std::vector<const TreeChange*>& changes, const Node& root);

private:
    void splitTextNode(Node& text, std::size_t at);
    void normalizeAll(Node& root);
    void tidyChildren(Node& parent) { tidyChildren(parent, 0, static_cast<std::size_t>(-1)); }
    // Tidies the children `from` .. `to` (and merges the last with a text after it).
    void tidyChildren(Node& parent, std::size_t from, std::size_t to);
    std::vector<DomPoint*> tracked_;
    std::function<std::vector<const TreeChange*>()> changes_;
};

// Tags of the inline formatting elements that the commands make and remove.
bool isFormattingTag(std::string_view tag);
// A new element of that tag with the attributes of `model`.
std::shared_ptr<Element> shallowCopy(const Element& model);

} // namespace scriven
