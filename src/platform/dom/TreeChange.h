#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dom/AttributeList.h"
#include "platform/dom/Node.h"

namespace scriven {

// One change of the body's tree, kept so that it can be taken back and made again: only what changed (the
// children put in or taken out, the bytes of a text that changed, an element's attributes), never a copy
// of the document. Making a change again, or taking it back, is `Document::replay`.
struct TreeChange {
    enum class Kind : std::uint8_t { Inserted, Removed, Text, Attributes };
    // A node that a replay took out of a parent outside the document (a copy being filled while detached),
    // put back there when the replay is reversed.
    struct Parked {
        std::shared_ptr<Node> node;
        std::shared_ptr<Node> parent;
        std::size_t index;
    };

    Kind kind = Kind::Text;
    // The parent of the children, the text node, or the element.
    std::shared_ptr<Node> target;
    // The first child inserted or removed; the byte of the text where the change starts.
    std::size_t index = 0;
    std::vector<std::shared_ptr<Node>> nodes;
    // The bytes at `index` now, and those they replaced; a replay swaps them.
    std::string now;
    std::string was;
    // The element's other attributes; a replay swaps them with its own.
    AttributeStorage attributes;
    std::vector<Parked> parked;
};

// Where two texts differ: how many bytes both begin with, and how many of the rest both end with.
inline std::pair<std::size_t, std::size_t> sharedEnds(std::string_view a, std::string_view b)
{
    std::size_t shorter = std::min(a.size(), b.size());
    std::size_t head = 0;
    while (head < shorter && a[head] == b[head])
        ++head;
    std::size_t tail = 0;
    while (tail < shorter - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
        ++tail;
    return {head, tail};
}

// Hears of every change of the body's tree (not of a replay): `willChange` before the change is made, so
// that the state before it can still be read, and `changed` with the change made.
class TreeChangeRecorder {
public:
    virtual ~TreeChangeRecorder() = default;
    virtual void willChange() = 0;
    virtual void changed(TreeChange change) = 0;
    // The body's whole content was written anew through `innerHTML`.
    virtual void bodyWritten() = 0;
};

} // namespace scriven
