#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dom/ChildList.h"
#include "platform/dom/NodePlaces.h"

namespace scriven {

class Document;
class Element;

enum class NodeKind : std::uint8_t { Document, Element, Text, Comment, Declaration };

// A node of the document tree. A parent owns its children; a node that someone still holds survives its
// removal and simply has no parent any more, so references kept across writes never dangle.
//
// Every node but the document is made by makeNode, its count beside it in node memory, and finds its
// count from its own address: a large document has hundreds of thousands of nodes, and a weak pointer to
// itself and a table of its functions would make a text node two fifths larger. A node is freed as the kind
// it was made as, so it needs no virtual destructor.
class Node {
public:
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // The owners of this node shared once more; std::bad_weak_ptr when it has none (a document made
    // otherwise than by Document::create, or a node being freed).
    std::shared_ptr<Node> shared_from_this();
    std::shared_ptr<const Node> shared_from_this() const;
    std::weak_ptr<Node> weak_from_this() noexcept;
    std::weak_ptr<const Node> weak_from_this() const noexcept;

    NodeKind kind() const { return static_cast<NodeKind>(parentAndKind_ & kKindMask); }
    bool isElement() const { return kind() == NodeKind::Element; }
    bool isText() const { return kind() == NodeKind::Text; }

    Node* parentNode() const { return reinterpret_cast<Node*>(parentAndKind_ & ~kKindMask); }
    // The parent when it is an element (the document node is not one).
    std::shared_ptr<Element> parentElement() const;
    // Text nodes, comments and declarations hold none.
    const ChildList& childNodes() const;
    std::size_t childCount() const { return childNodes().size(); }
    Node* child(std::size_t index) const
    {
        const auto& children = childNodes();
        return index < children.size() ? children[index].get() : nullptr;
    }
    // Position among the parent's children; npos when detached.
    std::size_t indexInParent() const;
    // The document this node belongs to, or null when it is not in one.
    Document* ownerDocument() const;
    bool contains(const Node& other) const;

    // Moves `node` here (out of wherever it was). Refuses to put a node inside itself, or into one that
    // holds text.
    void insertChild(std::size_t index, std::shared_ptr<Node> node);
    void appendChild(std::shared_ptr<Node> node);
    std::shared_ptr<Node> removeChild(std::size_t index);
    void removeChildren(std::size_t from, std::size_t to);
    // Puts several nodes at `index` with one notice (each is first taken out of wherever it was).
    void insertChildren(std::size_t index, std::vector<std::shared_ptr<Node>> nodes);
    // The children from .. to give way to the nodes, with one notice. A point that was inside them is
    // then before the new nodes, the end of a range (or a caret) after them.
    void replaceChildren(std::size_t from, std::size_t to, std::vector<std::shared_ptr<Node>> nodes);
    // Takes this node out of its parent.
    void remove();

    // The text of a text node, a comment or a declaration (empty for the others, which hold none).
    const std::string& data() const;
    // Error 5 for a node that holds no text.
    void setData(std::string data);

    static std::shared_ptr<Node> createText(std::string text);
    static std::shared_ptr<Node> createComment(std::string text);
    static std::shared_ptr<Node> createDeclaration(std::string text);

protected:
    explicit Node(NodeKind kind) : parentAndKind_(static_cast<std::uintptr_t>(kind)) {}
    ~Node() = default;
    // Tells the owning document that its content changed.
    void changed() const;

private:
    friend class HtmlTreeBuilder;
    friend class Element;
    friend class ParentNode;
    void adoptChild(std::shared_ptr<Node> node); // for the parser: no checks, no notice
    void setParent(Node* parent)
    {
        if (parentNode())
            leavingParent(*this);
        parentAndKind_ = reinterpret_cast<std::uintptr_t>(parent) | (parentAndKind_ & kKindMask);
    }
    bool holdsData() const { return kind() >= NodeKind::Text; }
    std::string& mutableData();
    // Only for a parent node.
    ChildList& ownChildren();

    // The kind lives in the low bits of the parent's address (nodes are aligned to eight bytes): with
    // tens of thousands of nodes in a large document every word of a node counts.
    static constexpr std::uintptr_t kKindMask = 7;
    std::uintptr_t parentAndKind_;
    static const ChildList kNoChildren;
};

// A node that holds others: the document and the elements. The nodes that hold text carry no list of
// children, which in a large document is a third of their size.
class ParentNode : public Node {
protected:
    explicit ParentNode(NodeKind kind) : Node(kind) {}
    ~ParentNode();

private:
    friend class Node;
    friend class HtmlTreeBuilder;
    ChildList children_;
};

inline const ChildList& Node::childNodes() const
{
    return holdsData() ? kNoChildren : static_cast<const ParentNode*>(this)->children_;
}

} // namespace scriven
