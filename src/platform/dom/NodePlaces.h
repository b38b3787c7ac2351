#pragma once

#include <cstddef>

namespace scriven {

class Document;
class Node;

// Where a node stands in its tree.
struct NodePlace {
    const Node* root = nullptr;     // the node at the top of its tree (itself when it has no parent)
    Document* document = nullptr;   // the root when that is a document, else null
    const Node* section = nullptr;  // its ancestor (or itself) among the document element's children
    std::size_t depth = 0;          // how many parents it has
};

// Found with a walk to the root, which costs the node's depth unless its place is remembered (below).
NodePlace placeOf(const Node& node);
// The node's ancestor (or itself) that has `depth` parents; null when the node is not that deep.
const Node* ancestorAt(const Node& node, std::size_t depth);

// An edit that works level by level through a deep tree (cutting a range whose ends lie thousands of levels
// apart, or undoing that) asks where node after node along one path stands, and a walk to the root each
// time would cost the square of the depth. While one of these lives, the places of nodes more than a few
// dozen levels deep are remembered, so that the next question along the path takes a step; a node that
// leaves its parent takes with it the places remembered below it. Nothing is remembered outside one, so no
// memory is held between edits.
class RememberingPlaces {
public:
    RememberingPlaces();
    ~RememberingPlaces();
    RememberingPlaces(const RememberingPlaces&) = delete;
    RememberingPlaces& operator=(const RememberingPlaces&) = delete;
};

// For Node: `node` is about to leave its parent.
void leavingParent(const Node& node);

} // namespace scriven
