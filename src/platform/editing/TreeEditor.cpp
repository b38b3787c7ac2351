#include "platform/editing/TreeEditor.h"

#include <algorithm>
#include <array>

#include "platform/runtime/RuntimeError.h"

namespace scriven {

namespace {

constexpr std::array<std::string_view, 14> kFormattingTags = {"B",    "STRONG", "I",      "EM",  "U",  "FONT", "SPAN",
                                                              "SUB",  "SUP",    "S",      "STRIKE", "TT", "BIG",  "SMALL"};

// Formatting elements and links left empty by a command are dropped; a named anchor or an element with
// an id is a target of its own and stays.
bool dropsWhenEmpty(const Node& node)
{
    if (!node.isElement() || node.childCount() > 0)
        return false;
    const auto& element = static_cast<const Element&>(node);
    if (element.getAttribute("name") || element.getAttribute("id"))
        return false;
    return element.is("A") || isFormattingTag(element.tagName());
}

} // namespace

bool isFormattingTag(std::string_view tag)
{
    return std::find(kFormattingTags.begin(), kFormattingTags.end(), tag) != kFormattingTags.end();
}

std::shared_ptr<Element> shallowCopy(const Element& model)
{
    auto copy = Element::create(model.tagName());
    for (const auto& attribute : model.attributes())
        copy->setAttribute(attribute.name, attribute.value);
    return copy;
}

void TreeEditor::untrack(const DomPoint& point)
{
    // Points are matched by address, not by value: another tracked point at the same position
    // stays tracked.
    tracked_.erase(std::remove(tracked_.begin(), tracked_.end(), &point), tracked_.end());
}

void TreeEditor::insert(Node& parent, std::size_t index, std::shared_ptr<Node> node)
{
    index = std::min(index, parent.childCount());
    for (DomPoint* p : tracked_) {
        // With an insertion at 2, a point at 3 becomes 4, while a point at 2 stays and so ends up
        // before the new node.
        if (p->container.get() == &parent && p->offset > index)
            ++p->offset;
    }
    parent.insertChild(index, std::move(node));
}

void TreeEditor::insertAt(DomPoint at, std::shared_ptr<Node> node)
{
    DomPoint place = splitText(at);
    insert(*place.container, place.offset, std::move(node));
}

std::shared_ptr<Node> TreeEditor::remove(Node& node)
{
    Node* parent = node.parentNode();
    if (!parent)
        return handle(node);
    std::size_t index = node.indexInParent();
    for (DomPoint* p : tracked_) {
        if (node.contains(*p->container))
            *p = {handle(*parent), index};
        else if (p->container.get() == parent && p->offset > index)
            --p->offset;
    }
    return parent->removeChild(index);
}

void TreeEditor::move(Node& node, Node& parent, std::size_t index)
{
    auto held = handle(node);
    if (Node* oldParent = node.parentNode()) {
        std::size_t oldIndex = node.indexInParent();
        // Unlike in remove, points inside the node are left alone, as their container travels with
        // it; only offsets behind its old place shrink.
        for (DomPoint* p : tracked_) {
            if (p->container.get() == oldParent && p->offset > oldIndex)
                --p->offset;
        }
        oldParent->removeChild(oldIndex);
    }
    insert(parent, index, held);
}

void TreeEditor::splitTextNode(Node& text, std::size_t at)
{
    Node& parent = *text.parentNode();
    std::size_t index = text.indexInParent();
    auto tail = Node::createText(text.data().substr(at));
    text.setData(text.data().substr(0, at));
    // A point after the text stays after both halves.
    for (DomPoint* p : tracked_) {
        // Splitting "abcdef" at 2, a point at 5 becomes 3 in the tail, while a point at 2 stays at
        // the end of the first half.
        if (p->container.get() == &text && p->offset > at)
            *p = {tail, p->offset - at};
        else if (p->container.get() == &parent && p->offset > index)
            ++p->offset;
    }
    // Not through insert, which would shift the points behind the text a second time.
    parent.insertChild(index + 1, tail);
}

DomPoint TreeEditor::splitText(DomPoint at)
{
    Node& node = *at.container;
    if (!node.isText())
        return at;
    if (at.offset == 0)
        return pointBefore(node);
    if (at.offset >= node.data().size())
        return pointAfter(node);
    splitTextNode(node, at.offset);
    return pointAfter(node);
}

DomPoint TreeEditor::splitUpTo(DomPoint at, Node& ancestor)
{
    // The climb below ends only at the ancestor's parent, so both conditions must hold before
    // anything is split.
    if (!ancestor.contains(*at.container) || !ancestor.parentNode())
        throw RuntimeError(err::InvalidProcedureCall);
    DomPoint p = splitText(at);
    // Each pass lifts the point one level. For "abcd" in a P, split at 2, splitText gives offset 1
    // in the P, then splitElement moves "cd" to a copy. At an edge nothing is split, which
    // breakLine detects by the parent's unchanged child count.
    while (p.container.get() != ancestor.parentNode()) {
        Node& element = *p.container;
        if (p.offset == 0) {
            p = pointBefore(element);
            continue;
        }
        if (p.offset >= element.childCount()) {
            p = pointAfter(element);
            continue;
        }
        splitElement(static_cast<Element&>(element), p.offset);
        p = pointAfter(element);
    }
    return p;
}

std::shared_ptr<Element> TreeEditor::splitElement(Element& element, std::size_t at)
{
    Node& parent = *element.parentNode();
    std::size_t index = element.indexInParent();
    auto copy = shallowCopy(element);
    for (DomPoint* p : tracked_) {
        // A point exactly at `at` stays in the first half; with `at` 2, a point at 5 becomes 3 in
        // the copy. Points deeper in the moved children need no change, as their containers are
        // kept.
        if (p->container.get() == &element && p->offset > at)
            *p = {copy, p->offset - at};
        else if (p->container.get() == &parent && p->offset > index)
            ++p->offset;
    }
    std::vector<std::shared_ptr<Node>> moved(element.childNodes().begin() + static_cast<std::ptrdiff_t>(at),
                                             element.childNodes().end());
    element.removeChildren(at, element.childCount());
    for (auto& node : moved)
        copy->appendChild(node);
    parent.insertChild(index + 1, copy);
    return copy;
}

std::shared_ptr<Element> TreeEditor::wrap(Node& first, Node& last, std::string_view tagName)
{
    Node& parent = *first.parentNode();
    std::size_t index = first.indexInParent();
    // Both nodes must share a parent, and `first` must not come after `last`, for this unsigned
    // count to hold.
    std::size_t count = last.indexInParent() - index + 1;
    auto wrapper = Element::create(tagName);
    for (DomPoint* p : tracked_) {
        if (p->container.get() != &parent)
            continue;
        // Wrapping children 1 and 2: offset 1 stays before the wrapper, 2 becomes 1 inside it, and
        // 3 becomes 2, as two children turn into one.
        if (p->offset > index && p->offset < index + count)
            *p = {wrapper, p->offset - index};
        else if (p->offset >= index + count)
            p->offset -= count - 1;
    }
    std::vector<std::shared_ptr<Node>> moved(parent.childNodes().begin() + static_cast<std::ptrdiff_t>(index),
                                             parent.childNodes().begin() + static_cast<std::ptrdiff_t>(index + count));
    parent.removeChildren(index, index + count);
    for (auto& node : moved)
        wrapper->appendChild(node);
    parent.insertChild(index, wrapper);
    return wrapper;
}

void TreeEditor::unwrap(Element& element)
{
    Node* parent = element.parentNode();
    if (!parent)
        return;
    auto held = elementHandle(element);
    std::size_t index = element.indexInParent();
    std::size_t count = element.childCount();
    auto parentHandle = handle(*parent);
    for (DomPoint* p : tracked_) {
        if (p->container.get() == &element)
            *p = {parentHandle, index + p->offset};
        else if (p->container.get() == parent && p->offset > index)
            p->offset = p->offset + count - 1;
    }
    std::vector<std::shared_ptr<Node>> children = element.childNodes().toVector();
    element.removeChildren(0, count);
    parent->removeChild(index);
    for (std::size_t i = 0; i < children.size(); ++i)
        parent->insertChild(index + i, children[i]);
}

std::shared_ptr<Element> TreeEditor::rename(Element& element, std::string_view tagName)
{
    auto renamed = Element::create(tagName);
    for (const auto& attribute : element.attributes())
        renamed->setAttribute(attribute.name, attribute.value);
    for (DomPoint* p : tracked_) {
        if (p->container.get() == &element)
            p->container = renamed;
    }
    std::vector<std::shared_ptr<Node>> children = element.childNodes().toVector();
    element.removeChildren(0, children.size());
    for (auto& child : children)
        renamed->appendChild(child);
    Node* parent = element.parentNode();
    if (parent) {
        std::size_t index = element.indexInParent();
        auto held = elementHandle(element);
        parent->removeChild(index);
        parent->insertChild(index, renamed);
    }
    return renamed;
}

DomPoint TreeEditor::insertText(DomPoint at, std::string_view text)
{
    Node& node = *at.container;
    if (node.isText()) {
        std::string data = node.data();
        data.insert(at.offset, text);
        node.setData(std::move(data));
        for (DomPoint* p : tracked_) {
            // Inserting two bytes at 2 takes a point at 2 to 4: `>=` lets a caret follow the typed
            // text.
            if (p->container.get() == &node && p->offset >= at.offset)
                p->offset += text.size();
        }
        return {at.container, at.offset + text.size()};
    }
    // Adjoining text is extended before a new node is made, the text in front being tried first.
    // Tracked points at the spot move into that text, so that the second call carries them past
    // the insertion.
    if (at.offset > 0 && node.child(at.offset - 1)->isText()) {
        Node& before = *node.child(at.offset - 1);
        DomPoint inBefore{handle(before), before.data().size()};
        for (DomPoint* p : tracked_) {
            if (p->container.get() == &node && p->offset == at.offset)
                *p = inBefore;
        }
        return insertText(inBefore, text);
    }
    if (Node* after = node.child(at.offset); after && after->isText()) {
        DomPoint inAfter{handle(*after), 0};
        for (DomPoint* p : tracked_) {
            if (p->container.get() == &node && p->offset == at.offset)
                *p = inAfter;
        }
        return insertText(inAfter, text);
    }
    auto made = Node::createText(std::string(text));
    for (DomPoint* p : tracked_) {
        if (p->container.get() != &node)
            continue;
        if (p->offset == at.offset)
            *p = {made, text.size()};
        else if (p->offset > at.offset)
            ++p->offset;
    }
    node.insertChild(at.offset, made);
    return {made, text.size()};
}

void TreeEditor::eraseText(Node& text, std::size_t from, std::size_t to)
{
    to = std::min(to, text.data().size());
    if (from >= to)
        return;
    std::string data = text.data();
    data.erase(from, to - from);
    text.setData(std::move(data));
    for (DomPoint* p : tracked_) {
        if (p->container.get() != &text || p->offset <= from)
            continue;
        // Erasing 1 to 4: points at 3 and 4 fall back to 1, and one at 5 becomes 2.
        p->offset = p->offset <= to ? from : p->offset - (to - from);
    }
}

void TreeEditor::normalize(Node& root)
{
    if (changes_) {
        normalizeChanges(changes_(), root);
        return;
    }
    normalizeAll(root);
}

void TreeEditor::normalizeAll(Node& root)
{
    // Children before their parents, so that an element emptied below is dropped in turn.
    struct Frame {
        Node* node;
        std::size_t next;
    };
    std::vector<Frame> stack{{&root, 0}};
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next < frame.node->childCount()) {
            Node* child = frame.node->child(frame.next++);
            if (child->isElement())
                stack.push_back({child, 0});
            continue;
        }
        Node& parent = *frame.node;
        stack.pop_back();
        tidyChildren(parent);
    }
}

void TreeEditor::normalizeChanges(const std::vector<const TreeChange*>& changes, const Node& root)
{
    struct Around {
        std::shared_ptr<Node> parent;
        std::size_t from;
        std::size_t to;
    };
    std::vector<Around> places;
    std::vector<std::shared_ptr<Node>> inserted;
    // A later change in the same parent may have moved the place: a parent of few children is tidied whole.
    auto around = [&](const std::shared_ptr<Node>& parent, std::size_t first, std::size_t last) {
        if (parent->childCount() <= 64)
            places.push_back({parent, 0, static_cast<std::size_t>(-1)});
        else
            places.push_back({parent, first > 1 ? first - 2 : 0, last + 1});
    };
    for (const TreeChange* change : changes) {
        switch (change->kind) {
        case TreeChange::Kind::Inserted:
            around(change->target, change->index, change->index + change->nodes.size());
            for (const auto& node : change->nodes) {
                if (node->isElement())
                    inserted.push_back(node);
            }
            break;
        case TreeChange::Kind::Removed:
            around(change->target, change->index, change->index);
            break;
        case TreeChange::Kind::Text:
            if (Node* parent = change->target->parentNode()) {
                std::size_t index = change->target->indexInParent();
                around(handle(*parent), index, index);
            }
            break;
        case TreeChange::Kind::Attributes:
            break;
        }
    }
    for (const auto& node : inserted) {
        if (root.contains(*node))
            normalizeAll(*node);
    }
    for (const Around& place : places) {
        Node* parent = place.parent.get();
        if (!root.contains(*parent))
            continue;
        tidyChildren(*parent, place.from, place.to);
        // An element left empty goes in turn, and so on up.
        while (parent != &root && dropsWhenEmpty(*parent) && parent->parentNode()) {
            Node* up = parent->parentNode();
            std::size_t index = parent->indexInParent();
            tidyChildren(*up, index > 0 ? index - 1 : 0, index);
            parent = up;
        }
    }
}

void TreeEditor::tidyChildren(Node& parent, std::size_t from, std::size_t to)
{
    std::size_t i = from;
    while (i < parent.childCount() && i <= to) {
        Node& child = *parent.child(i);
        if ((child.isText() && child.data().empty()) || dropsWhenEmpty(child)) {
            remove(child);
            to = to > 0 ? to - 1 : 0;
            i = i > from ? i - 1 : from;
            continue;
        }
        Node* next = parent.child(i + 1);
        if (!child.isText() || !next || !next->isText()) {
            ++i;
            continue;
        }
        std::size_t length = child.data().size();
        auto childHandle = handle(child);
        for (DomPoint* p : tracked_) {
            if (p->container.get() == next)
                *p = {childHandle, length + p->offset};
            else if (p->container.get() == &parent && p->offset == i + 1)
                *p = {childHandle, length};
        }
        child.setData(child.data() + next->data());
        remove(*next);
        to = to > 0 ? to - 1 : 0;
    }
}

} // namespace scriven
