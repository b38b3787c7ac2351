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

struct Remembered {
    int scopes = 0;
    // Set when a remembered node left its parent: the edit moves the path itself, and remembering it again
    // at every level would cost more than the walks, so the rest of the edit walks.
    bool broken = false;
    // Closed upwards: the parent of a remembered node is remembered too, so a node that leaves its parent
    // and is not remembered takes no remembered node with it.
    std::unordered_map<const Node*, NodePlace> places;
    // The nodes from the root down to a deep node, root first; each of them is remembered.
    std::vector<std::pair<const Node*, std::vector<const Node*>>> paths;

    bool active() const { return scopes > 0 && !broken; }
    void forget()
    {
        places.clear();
        paths.clear();
    }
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
    NodePlace place;
    for (const Node* at = &node;; at = at->parentNode()) {
        if (auto known = remembered.places.find(at); known != remembered.places.end()) {
            place = known->second;
            break;
        }
        if (!at->parentNode()) {
            place = rootPlace(*at);
            remembered.places.emplace(at, place);
            break;
        }
        walked.push_back(at);
    }
    for (auto at = walked.rbegin(); at != walked.rend(); ++at) {
        place = childPlace(place, **at);
        remembered.places.emplace(*at, place);
    }
    return place;
}

const std::vector<const Node*>& pathTo(const Node& node, std::size_t depth)
{
    auto& paths = remembered.paths;
    auto known = std::find_if(paths.begin(), paths.end(), [&](const auto& path) { return path.first == &node; });
    if (known != paths.end())
        return known->second;
    if (paths.size() == kPaths)
        paths.erase(paths.begin());
    std::vector<const Node*> path(depth + 1);
    const Node* at = &node;
    for (std::size_t level = depth + 1; level-- > 0; at = at->parentNode())
        path[level] = at;
    paths.emplace_back(&node, std::move(path));
    return paths.back().second;
}

} // namespace

NodePlace placeOf(const Node& node)
{
    const Node* at = &node;
    const Node* child = nullptr;
    const Node* grandchild = nullptr;
    std::size_t depth = 0;
    while (Node* parent = at->parentNode()) {
        if (depth == kShortWalk && remembered.active())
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
    const std::size_t nodeDepth = placeOf(node).depth;
    if (nodeDepth < depth)
        return nullptr;
    std::size_t up = nodeDepth - depth;
    // A deep place found while remembering has its whole path remembered, so the path stays true.
    if (up > kShortWalk && remembered.active())
        return pathTo(node, nodeDepth)[depth];
    const Node* at = &node;
    for (; up > 0; --up)
        at = at->parentNode();
    return at;
}

RememberingPlaces::RememberingPlaces() { ++remembered.scopes; }

RememberingPlaces::~RememberingPlaces()
{
    if (--remembered.scopes > 0)
        return;
    remembered.forget();
    remembered.broken = false;
}

void leavingParent(const Node& node)
{
    if (!remembered.places.empty() && remembered.places.count(&node)) {
        remembered.forget();
        remembered.broken = true;
    }
}

} // namespace scriven
