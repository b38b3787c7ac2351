#include "platform/dom/NodePlaces.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/dom/Document.h"
#include "platform/dom/Node.h"

namespace scriven {

namespace {

// A walk this short costs less than looking up what is remembered, so it is always taken whole.
constexpr std::size_t kShortWalk = 64;
// The paths kept at once: one for each live point an edit moves past (a range's ends, the selection's).
constexpr std::size_t kPaths = 8;

// The remembered nodes form a tree of their own, the tree's nodes that were asked about and their
// ancestors: a remembered node's parent is remembered too. A node that leaves its parent takes the places
// of everything below it with it, so those of its remembered descendants are forgotten, each of them once
// for each time it was remembered.
class Remembered {
public:
    int scopes = 0;

    const NodePlace* find(const Node& node) const
    {
        auto known = places_.find(&node);
        return known == places_.end() ? nullptr : &known->second.place;
    }

    // `node` with its place, below `parent` (remembered already; null for a root).
    void remember(const Node& node, const NodePlace& place, const Node* parent)
    {
        Known& known = places_[&node];
        known.place = place;
        known.parent = parent;
        if (parent) {
            std::vector<const Node*>& kids = places_.at(parent).kids;
            known.indexInKids = kids.size();
            kids.push_back(&node);
        }
    }

    void leaving(const Node& node)
    {
        auto known = places_.find(&node);
        if (known == places_.end())
            return;
        if (const Node* parent = known->second.parent) {
            Known& above = places_.at(parent);
            const std::size_t index = known->second.indexInKids;
            above.kids[index] = above.kids.back();
            places_.at(above.kids[index]).indexInKids = index;
            above.kids.pop_back();
        }
        const std::size_t depth = known->second.place.depth;
        std::erase_if(paths_,
                      [&](const auto& path) { return path.second.size() > depth && path.second[depth] == &node; });
        std::vector<const Node*> going{&node};
        while (!going.empty()) {
            auto at = places_.find(going.back());
            going.pop_back();
            going.insert(going.end(), at->second.kids.begin(), at->second.kids.end());
            places_.erase(at);
        }
    }

    bool empty() const { return places_.empty(); }

    // The nodes from the root down to a deep node whose whole path is remembered, root first.
    const std::vector<const Node*>& pathTo(const Node& node, std::size_t depth)
    {
        auto known = std::find_if(paths_.begin(), paths_.end(), [&](const auto& path) { return path.first == &node; });
        if (known != paths_.end())
            return known->second;
        if (paths_.size() == kPaths)
            paths_.erase(paths_.begin());
        std::vector<const Node*> path(depth + 1);
        const Node* at = &node;
        for (std::size_t level = depth + 1; level-- > 0; at = at->parentNode())
            path[level] = at;
        paths_.emplace_back(&node, std::move(path));
        return paths_.back().second;
    }

    void forget()
    {
        places_.clear();
        paths_.clear();
    }

private:
    struct Known {
        NodePlace place;
        const Node* parent = nullptr;
        std::vector<const Node*> kids; // the remembered children
        std::size_t indexInKids = 0;   // among the parent's
    };
    std::unordered_map<const Node*, Known> places_;
    std::vector<std::pair<const Node*, std::vector<const Node*>>> paths_;
};

thread_local Remembered remembered;

NodePlace rootPlace(const Node& root)
{
    NodePlace place;
    place.root = &root;
    if (root.kind() == NodeKind::Document)
        place.document = const_cast<Document*>(static_cast<const Document*>(&root));
    return place;
}

NodePlace childPlace(NodePlace parent, const Node& child)
{
    ++parent.depth;
    if (parent.depth == 2)
        parent.section = &child;
    return parent;
}

// A deep node's place, from the nearest remembered ancestor; every node on the way is remembered.
NodePlace placeRemembering(const Node& node)
{
    std::vector<const Node*> walked;
    const Node* top = &node;
    NodePlace place;
    for (;; top = top->parentNode()) {
        if (const NodePlace* known = remembered.find(*top)) {
            place = *known;
            break;
        }
        if (!top->parentNode()) {
            place = rootPlace(*top);
            remembered.remember(*top, place, nullptr);
            break;
        }
        walked.push_back(top);
    }
    const Node* parent = top;
    for (auto at = walked.rbegin(); at != walked.rend(); ++at) {
        place = childPlace(place, **at);
        remembered.remember(**at, place, parent);
        parent = *at;
    }
    return place;
}

} // namespace

NodePlace placeOf(const Node& node)
{
    const Node* at = &node;
    const Node* child = nullptr;
    const Node* grandchild = nullptr;
    std::size_t depth = 0;
    while (Node* parent = at->parentNode()) {
        if (depth == kShortWalk && remembered.scopes > 0)
            return placeRemembering(node);
        grandchild = child;
        child = at;
        at = parent;
        ++depth;
    }
    NodePlace place = rootPlace(*at);
    place.depth = depth;
    place.section = depth >= 2 ? grandchild : nullptr;
    return place;
}

const Node* ancestorAt(const Node& node, std::size_t depth)
{
    const NodePlace place = placeOf(node);
    const std::size_t nodeDepth = place.depth;
    if (nodeDepth < depth)
        return nullptr;
    // The top of the tree is asked for most (is it in the body?), and the place knows it.
    if (depth == 0)
        return place.root;
    if (depth == 2)
        return place.section;
    std::size_t up = nodeDepth - depth;
    // A deep place found while remembering has its whole path remembered, so the path stays true.
    if (up > kShortWalk && remembered.scopes > 0)
        return remembered.pathTo(node, nodeDepth)[depth];
    const Node* at = &node;
    for (; up > 0; --up)
        at = at->parentNode();
    return at;
}

RememberingPlaces::RememberingPlaces() { ++remembered.scopes; }

RememberingPlaces::~RememberingPlaces()
{
    if (--remembered.scopes == 0)
        remembered.forget();
}

void leavingParent(const Node& node)
{
    if (!remembered.empty())
        remembered.leaving(node);
}

} // namespace scriven
