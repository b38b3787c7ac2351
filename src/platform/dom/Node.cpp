#include "platform/dom/Node.h"

#include <algorithm>
#include <array>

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

// data() returns a reference, so nodes without text need a string that outlives the call.
const std::string kNoData;

// The recorder that hears of a change of `container`: the one of the document whose body holds it.
TreeChangeRecorder* recorderOf(const Node& container)
{
    Document* document = container.ownerDocument();
    if (!document)
        document = Document::recordingDetachedChanges();
    TreeChangeRecorder* recorder = document ? document->recorderFor(container) : nullptr;
    if (recorder)
        recorder->willChange();
    return recorder;
}

TreeChange childrenChange(TreeChange::Kind kind, Node& parent, std::size_t index,
                          std::vector<std::shared_ptr<Node>> nodes)
{
    TreeChange change;
    change.kind = kind;
    change.target = parent.shared_from_this();
    change.index = index;
    change.nodes = std::move(nodes);
    return change;
}

} // namespace

const ChildList Node::kNoChildren;

std::weak_ptr<Node> Node::weak_from_this() noexcept
{
    if (kind() == NodeKind::Document)
        return static_cast<Document*>(this)->std::enable_shared_from_this<Document>::weak_from_this();
    return BorrowedWeak<Node>(this).get();
}

std::weak_ptr<const Node> Node::weak_from_this() const noexcept
{
    return const_cast<Node*>(this)->weak_from_this();
}

std::shared_ptr<Node> Node::shared_from_this()
{
    if (kind() == NodeKind::Document)
        return static_cast<Document*>(this)->std::enable_shared_from_this<Document>::shared_from_this();
    std::shared_ptr<Node> shared = BorrowedWeak<Node>(this).get().lock();
    if (!shared)
        throw std::bad_weak_ptr();
    return shared;
}

std::shared_ptr<const Node> Node::shared_from_this() const { return const_cast<Node*>(this)->shared_from_this(); }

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
            for (std::size_t i = 0; i < children.size(); ++i)
                pending.push_back(std::move(children[i]));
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

ChildList& Node::ownChildren() { return static_cast<ParentNode*>(this)->children_; }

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
    // Edits ask for the same few nodes again and again (a paragraph among many thousands, a text in it):
    // the places of the last few found are tried first, then the search goes both ways from the latest.
    thread_local std::array<std::size_t, 8> found{};
    thread_local std::size_t latest = 0;
    const std::size_t count = siblings.size();
    for (std::size_t index : found) {
        if (index < count && siblings[index].get() == this)
            return index;
    }
    auto remember = [&](std::size_t index) {
        latest = (latest + 1) % found.size();
        found[latest] = index;
        return index;
    };
    const std::size_t hint = count == 0 ? 0 : std::min(found[latest], count - 1);
    for (std::size_t distance = 0; distance <= count; ++distance) {
        bool inRange = false;
        if (hint + distance < count) {
            inRange = true;
            if (siblings[hint + distance].get() == this)
                return remember(hint + distance);
        }
        if (distance > 0 && distance <= hint) {
            inRange = true;
            if (siblings[hint - distance].get() == this)
                return remember(hint - distance);
        }
        if (!inRange)
            break;
    }
    return std::string::npos;
}

Document* Node::ownerDocument() const { return placeOf(*this).document; }

bool Node::contains(const Node& other) const
{
    // Most often asked of a node about to be inserted, which has no parent: then its tree is the question.
    if (!parentNode())
        return placeOf(other).root == this;
    return ancestorAt(other, placeOf(*this).depth) == this;
}

void Node::changed() const
{
    if (Document* document = ownerDocument())
        document->noteChangeOf(*this);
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
    TreeChangeRecorder* recorder = recorderOf(*this);
    Document* document = ownerDocument();
    if (document)
        document->replacingChildren(*this, index, index + 1, 0, false);
    auto& children = ownChildren();
    std::shared_ptr<Node> node = std::move(children[index]);
    children.erase(children.begin() + static_cast<std::ptrdiff_t>(index));
    node->setParent(nullptr);
    if (document) {
        document->census(*node, false);
        document->noteChangeOf(*this);
    }
    if (recorder)
        recorder->changed(childrenChange(TreeChange::Kind::Removed, *this, index, {node}));
    return node;
}

void Node::removeChildren(std::size_t from, std::size_t to)
{
    replaceChildren(from, to, {});
}

void Node::insertChildren(std::size_t index, std::vector<std::shared_ptr<Node>> nodes)
{
    index = std::min(index, childCount());
    replaceChildren(index, index, std::move(nodes));
}

void Node::replaceChildren(std::size_t from, std::size_t to, std::vector<std::shared_ptr<Node>> nodes)
{
    for (const auto& node : nodes) {
        if (!node || node->kind() == NodeKind::Document || node->contains(*this) || holdsData())
            throw RuntimeError(err::InvalidProcedureCall);
    }
    to = std::min(to, childCount());
    from = std::min(from, to);
    // The nodes that come from elsewhere are taken out first, the points inside them going along.
    for (auto& node : nodes) {
        Node* oldParent = node->parentNode();
        if (!oldParent)
            continue;
        std::size_t oldIndex = node->indexInParent();
        if (oldParent == this && oldIndex >= from && oldIndex < to)
            throw RuntimeError(err::InvalidProcedureCall);
        TreeChangeRecorder* recorder = recorderOf(*oldParent);
        Document* oldDocument = oldParent->ownerDocument();
        if (oldDocument)
            oldDocument->replacingChildren(*oldParent, oldIndex, oldIndex + 1, 0, true);
        if (oldParent == this && oldIndex < from) {
            --from;
            --to;
        }
        auto& oldSiblings = oldParent->ownChildren();
        oldSiblings.erase(oldSiblings.begin() + static_cast<std::ptrdiff_t>(oldIndex));
        node->setParent(nullptr);
        if (oldDocument)
            oldDocument->census(*node, false);
        if (oldDocument && oldParent != this)
            oldDocument->noteChangeOf(*oldParent);
        if (recorder)
            recorder->changed(childrenChange(TreeChange::Kind::Removed, *oldParent, oldIndex, {node}));
    }
    if (from == to && nodes.empty())
        return;
    TreeChangeRecorder* recorder = recorderOf(*this);
    std::vector<std::shared_ptr<Node>> inserted;
    if (recorder)
        inserted = nodes;
    Document* document = ownerDocument();
    if (document)
        document->replacingChildren(*this, from, to, nodes.size(), false);
    auto& children = ownChildren();
    // Kept alive until the notice is out, then freed (iteratively) here.
    std::vector<std::shared_ptr<Node>> removed;
    removed.reserve(to - from);
    for (std::size_t i = from; i < to; ++i)
        removed.push_back(std::move(children[i]));
    children.erase(children.begin() + static_cast<std::ptrdiff_t>(from), children.begin() + static_cast<std::ptrdiff_t>(to));
    for (auto& node : removed)
        node->setParent(nullptr);
    for (auto& node : nodes)
        node->setParent(this);
    if (document) {
        for (const auto& node : removed)
            document->census(*node, false);
        for (const auto& node : nodes)
            document->census(*node, true);
    }
    children.insert(children.begin() + static_cast<std::ptrdiff_t>(from), std::make_move_iterator(nodes.begin()),
                    std::make_move_iterator(nodes.end()));
    if (document)
        document->noteChangeOf(*this);
    if (!recorder)
        return;
    if (!removed.empty())
        recorder->changed(childrenChange(TreeChange::Kind::Removed, *this, from, std::move(removed)));
    if (!inserted.empty())
        recorder->changed(childrenChange(TreeChange::Kind::Inserted, *this, from, std::move(inserted)));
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
    TreeChangeRecorder* recorder = recorderOf(*this);
    TreeChange change;
    if (recorder) {
        // Only the bytes between what both texts begin and end with.
        auto [head, tail] = sharedEnds(current, data);
        change.kind = TreeChange::Kind::Text;
        change.target = shared_from_this();
        change.index = head;
        change.was = current.substr(head, current.size() - head - tail);
        change.now = data.substr(head, data.size() - head - tail);
    }
    Document* document = ownerDocument();
    if (document)
        document->replacingData(*this, current, data);
    current = std::move(data);
    if (document)
        document->noteChangeOf(*this);
    if (recorder)
        recorder->changed(std::move(change));
}

// The node must not be in another parent's list, because nothing takes it out of there.
void Node::adoptChild(std::shared_ptr<Node> node)
{
    node->setParent(this);
    ownChildren().push_back(std::move(node));
}

} // namespace scriven
