#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dom/Node.h"
#include "platform/dom/Points.h"

namespace scriven {

// Which side a text position takes where two pieces of the tree meet: the end of what comes before it, or
// the start of what comes after it.
enum class Affinity { Backward, Forward };

// The text of an element's content as the user reads it, one character a position: runs of white space are
// one blank (none at the start of a line) except inside PRE, a block boundary and BR give CR LF, NBSP is
// U+00A0, and character references are already decoded in the tree. Text ranges and the word unit count
// in it. Each piece remembers where it came from, so positions map back to the tree.
class BodyText {
public:
    // What a walk can look for on the way: where an element's text begins and ends, and the text position of
    // a point of the tree.
    struct Probe {
        const Node* element = nullptr;
        const Node* container = nullptr;
        std::size_t offset = 0;
    };
    struct Found {
        std::optional<std::size_t> elementStart;
        std::optional<std::size_t> elementEnd;
        std::optional<std::size_t> point;
    };

    static BodyText build(const Node& root);
    static BodyText build(const Node& root, const Probe& probe, Found* found);
    // The text of root's children `from` .. `to` - 1 alone, its positions counted from the first of them.
    static BodyText build(const Node& root, std::size_t from, std::size_t to, const Probe& probe, Found* found);

    const std::u32string& chars() const { return chars_; }
    std::size_t length() const { return chars_.size(); }
    std::string text(std::size_t start, std::size_t end) const;
    std::string text() const { return text(0, chars_.size()); }

    // The point of the tree at a text position. Only valid until the tree changes.
    DomPoint pointAt(std::size_t position, Affinity affinity) const;

private:
    friend class BodyTextBuilder;
    enum class Piece { Text, Collapsed, LineBreak, BlockBreak };
    struct Segment {
        std::size_t start;  // first text position
        std::size_t length; // text positions it covers
        Piece piece;
        Node* node;          // the text node, or the BR
        std::size_t byteStart; // in the text node
        std::size_t byteEnd;
    };
    DomPoint startOf(std::size_t segment) const;
    DomPoint endOf(std::size_t segment) const;
    DomPoint inside(const Segment& segment, std::size_t position) const;

    const Node* root_ = nullptr;
    std::u32string chars_;
    std::vector<Segment> segments_;
};

} // namespace scriven
