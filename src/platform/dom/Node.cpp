#include "platform/dom/Node.h"

#include <algorithm>

#include "platform/dom/Document.h"
#include "platform/dom/Element.h"
#include "platform/dom/NodeMemory.h"
#include "platform/runtime/RuntimeError.h"

namespace scriven {

namespace {

// A text node, a comment or a declaration: the nodes that hold text.
class PlainNode : public Node {
public:
    PlainNode(NodeKind kind, std::string data) : Node(kind), data_(std::move(data)) {}
    std::string data_;
};

const std::string kNoData;

} // namespace

const std::vector<std::shared_ptr<Node>> Node::kNoChildren;

Node::~Node() = default;

ParentNode::~ParentNode()
{
    // Deep trees are freed with a list instead of recursion, so nesting depth never exhausts the stack.
    std::vector<std::shared_ptr<Node>> pending = std::move(children_);
    while (!pending.empty()) {
        std::shared_ptr<Node> node = std::move(pending.back());
        pending.pop_back();
        node->setParent(nullptr);
        if (node.use_count() == 1 && !node->holdsData()) {
            auto& children = static_cast<ParentNode&>(*node).children_;
            for (auto& child : children)
                pending.push_back(std::move(child));
            children.clear();
        }
    }
}

std::shared_ptr<Node> Node::createText(std::string text)
{
    return makeNode<PlainNode>(NodeKind::Text, std::move(text));
}

std::shared_ptr<Node> Node::createComment(std::string text)
{
    return makeNode<PlainNode>(NodeKind::Comment, std::move(text));
}

std::shared_ptr<Node> Node::createDeclaration(std::string text)
{
    return makeNode<PlainNode>(NodeKind::Declaration, std::move(text));
}

const std::string& Node::data() const
{
    return holdsData() ? static_cast<const PlainNode*>(this)->data_ : kNoData;
}

std::string& Node::mutableData() { return static_cast<PlainNode*>(this)->data_; }

std::vector<std::shared_ptr<Node>>& Node::ownChildren() { return static_cast<ParentNode*>(this)->children_; }

std::shared_ptr<Element> Node::parentElement() const
{
    Node* parent = parentNode();
    if (!parent || !parent->isElement())
        return nullptr;
    return std::static_pointer_cast<Element>(parent->shared_from_this());
}

std::size_t Node::indexInParent() const
{
    Node* parent = parentNode();
    if (!parent)
        return std::string::npos;
    const auto& siblings = parent->ownChildren();
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this)
            return i;
    }
    return std::string::npos;
}

Document* Node::ownerDocument() const
{
    const Node* node = this;
    while (node->parentNode())
        node = node->parentNode();
    if (node->kind() != NodeKind::Document)
        return nullptr;
    return const_cast<Document*>(static_cast<const Document*>(node));
}

bool Node::contains(const Node& other) const
{
    for (const Node* node = &other; node; node = node->parentNode()) {
        if (node == this)
            return true;
    }
    return false;
}

void Node::changed() const
{
    if (Document* document = ownerDocument())
        document->noteChange();
}

void Node::insertChild(std::size_t index, std::shared_ptr<Node> node)
{
    std::vector<std::shared_ptr<Node>> nodes;
    nodes.push_back(std::move(node));
    insertChildren(index, std::move(nodes));
}

void Node::appendChild(std::shared_ptr<Node> node)
{
    insertChild(childCount(), std::move(node));
}

std::shared_ptr<Node> Node::removeChild(std::size_t index)
{
    if (index >= childCount())
        throw RuntimeError(err::InvalidProcedureCall);
    auto& children = ownChildren();
    std::shared_ptr<Node> node = std::move(children[index]);
    children.erase(children.begin() + static_cast<std::ptrdiff_t>(index));
    node->setParent(nullptr);
    changed();
    return node;
}

void Node::removeChildren(std::size_t from, std::size_t to)
{
    to = std::min(to, childCount());
    if (from >= to)
        return;
    auto& children = ownChildren();
    // Kept alive until the notice is out, then freed (iteratively) here.
    std::vector<std::shared_ptr<Node>> removed(std::make_move_iterator(children.begin() + static_cast<std::ptrdiff_t>(from)),
                                               std::make_move_iterator(children.begin() + static_cast<std::ptrdiff_t>(to)));
    children.erase(children.begin() + static_cast<std::ptrdiff_t>(from), children.begin() + static_cast<std::ptrdiff_t>(to));
    for (auto& node : removed)
        node->setParent(nullptr);
    changed();
}

void Node::insertChildren(std::size_t index, std::vector<std::shared_ptr<Node>> nodes)
{
    for (const auto& node : nodes) {
        if (!node || node->kind() == NodeKind::Document || node->contains(*this) || holdsData())
            throw RuntimeError(err::InvalidProcedureCall);
    }
    for (auto& node : nodes) {
        Node* oldParent = node->parentNode();
        if (!oldParent)
            continue;
        std::size_t oldIndex = node->indexInParent();
        if (oldParent == this && oldIndex < index)
            --index;
        auto& oldSiblings = oldParent->ownChildren();
        oldSiblings.erase(oldSiblings.begin() + static_cast<std::ptrdiff_t>(oldIndex));
        node->setParent(nullptr);
        if (oldParent != this)
            oldParent->changed();
    }
    if (holdsData()) {
        changed();
        return;
    }
    auto& children = ownChildren();
    index = std::min(index, children.size());
    for (auto& node : nodes)
        node->setParent(this);
    if (Document* document = ownerDocument()) {
        for (const auto& node : nodes)
            document->imageSizes().noteArrival(*node);
    }
    children.insert(children.begin() + static_cast<std::ptrdiff_t>(index), std::make_move_iterator(nodes.begin()),
                     std::make_move_iterator(nodes.end()));
    changed();
}

void Node::remove()
{
    if (Node* parent = parentNode())
        parent->removeChild(indexInParent());
}

void Node::setData(std::string data)
{
    if (!holdsData())
        throw RuntimeError(err::InvalidProcedureCall);
    std::string& current = mutableData();
    if (data == current)
        return;
    current = std::move(data);
    changed();
}

void Node::adoptChild(std::shared_ptr<Node> node)
{
    node->setParent(this);
    ownChildren().push_back(std::move(node));
}

} // namespace scriven
