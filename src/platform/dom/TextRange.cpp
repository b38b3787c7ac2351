#include "platform/dom/TextRange.h"

#include <unordered_set>
#include <vector>

#include "platform/dom/Document.h"
#include "platform/dom/HtmlParser.h"
#include "platform/dom/HtmlSerializer.h"
#include "platform/dom/TextUnits.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace scriven {

namespace {

enum class Unit { Character, Word, TextEdit };

Unit unitOf(std::string_view name)
{
    if (equalsIgnoringCase(name, "character"))
        return Unit::Character;
    if (equalsIgnoringCase(name, "word"))
        return Unit::Word;
    if (equalsIgnoringCase(name, "textedit"))
        return Unit::TextEdit;
    throw RuntimeError(err::InvalidProcedureCall);
}

std::shared_ptr<Element> elementOf(const DomPoint& point)
{
    if (point.container->isElement())
        return std::static_pointer_cast<Element>(point.container);
    return point.container->parentElement();
}

std::shared_ptr<Element> commonAncestor(const std::shared_ptr<Element>& a, const std::shared_ptr<Element>& b)
{
    std::unordered_set<const Node*> ancestors;
    for (const Node* node = a.get(); node; node = node->parentNode())
        ancestors.insert(node);
    for (Node* node = b.get(); node; node = node->parentNode()) {
        if (ancestors.count(node) && node->isElement())
            return std::static_pointer_cast<Element>(node->shared_from_this());
    }
    return a;
}

// Takes out everything between two points (a before b), keeping the elements that either point cuts.
void deleteBetween(const DomPoint& a, const DomPoint& b)
{
    Node* startNode = a.container.get();
    Node* endNode = b.container.get();
    if (startNode == endNode && startNode->isText()) {
        std::string data = startNode->data();
        std::size_t from = std::min(a.offset, data.size());
        data.erase(from, std::max(from, std::min(b.offset, data.size())) - from);
        startNode->setData(std::move(data));
        return;
    }
    Node* endParent = endNode;
    std::size_t endIndex = b.offset;
    if (endNode->isText()) {
        endParent = endNode->parentNode();
        endIndex = endNode->indexInParent();
        endNode->setData(endNode->data().substr(std::min(b.offset, endNode->data().size())));
    }
    Node* container = startNode;
    std::size_t index = a.offset;
    if (startNode->isText()) {
        container = startNode->parentNode();
        index = startNode->indexInParent() + 1;
        startNode->setData(startNode->data().substr(0, std::min(a.offset, startNode->data().size())));
    }
    std::unordered_set<const Node*> endAncestors;
    for (const Node* node = endParent; node; node = node->parentNode())
        endAncestors.insert(node);
    while (container && !endAncestors.count(container)) {
        container->removeChildren(index, container->childCount());
        index = container->indexInParent() + 1;
        container = container->parentNode();
    }
    if (!container)
        return;
    // Down to the end, outermost first: one walk up from the end, however deep it lies.
    std::vector<Node*> holders;
    for (Node* holder = endParent; holder != container; holder = holder->parentNode())
        holders.push_back(holder);
    for (auto holder = holders.rbegin(); holder != holders.rend(); ++holder) {
        container->removeChildren(index, (*holder)->indexInParent());
        container = *holder;
        index = 0;
    }
    container->removeChildren(index, endIndex);
}

// Puts the nodes at the point (splitting a text node there); the point just after them.
DomPoint insertAt(const DomPoint& at, std::vector<std::shared_ptr<Node>> nodes)
{
    Node* container = at.container.get();
    std::size_t index = at.offset;
    if (container->isText()) {
        Node* text = container;
        container = text->parentNode();
        index = text->indexInParent();
        const std::string& data = text->data();
        if (at.offset >= data.size()) {
            ++index;
        } else if (at.offset > 0) {
            auto tail = Node::createText(data.substr(at.offset));
            text->setData(data.substr(0, at.offset));
            container->insertChild(++index, tail);
        }
    }
    std::size_t count = nodes.size();
    container->insertChildren(index, std::move(nodes));
    return {container->shared_from_this(), index + count};
}

} // namespace

TextRange::TextRange(std::shared_ptr<Document> document, std::size_t start, std::size_t end)
    : document_(std::move(document)), start_(std::min(start, end)), end_(std::max(start, end))
{
}

const BodyText& TextRange::bodyText() const { return document_->bodyText(); }

void TextRange::clamp() const
{
    const auto& chars = bodyText().chars();
    start_ = keptPosition(chars, start_);
    end_ = keptPosition(chars, end_);
    if (start_ > end_)
        std::swap(start_, end_);
}

std::size_t TextRange::start() const
{
    clamp();
    return start_;
}

std::size_t TextRange::end() const
{
    clamp();
    return end_;
}

void TextRange::setPositions(std::size_t start, std::size_t end)
{
    start_ = std::min(start, end);
    end_ = std::max(start, end);
    clamp();
}

void TextRange::select() { document_->selection().setText(start(), end()); }

void TextRange::scrollIntoView(bool alignToTop) { document_->noteScroll({nullptr, start(), end(), alignToTop}); }

DomPoint TextRange::startPoint() const
{
    clamp();
    return bodyText().pointAt(start_, start_ == end_ ? Affinity::Backward : Affinity::Forward);
}

DomPoint TextRange::endPoint() const
{
    clamp();
    return bodyText().pointAt(end_, Affinity::Backward);
}

std::shared_ptr<Element> TextRange::parentElement()
{
    if (!document_->body())
        throw RuntimeError(err::ObjectNotSet);
    auto start = elementOf(startPoint());
    if (collapsed())
        return start;
    return commonAncestor(start, elementOf(endPoint()));
}

void TextRange::collapse(bool toStart)
{
    clamp();
    if (toStart)
        end_ = start_;
    else
        start_ = end_;
}

bool TextRange::isEqual(const Range& other) const
{
    const auto* range = dynamic_cast<const TextRange*>(&other);
    return range && range->document_ == document_ && range->start() == start() && range->end() == end();
}

std::shared_ptr<Range> TextRange::duplicate() const { return std::make_shared<TextRange>(document_, start(), end()); }

std::string TextRange::text() const
{
    clamp();
    return bodyText().text(start_, end_);
}

void TextRange::setText(std::string_view text) { replaceWith(plainTextNodes(text)); }

std::string TextRange::htmlText() const
{
    if (collapsed())
        return {};
    DomPoint from = startPoint();
    DomPoint to = endPoint();
    auto ancestor = commonAncestor(elementOf(from), elementOf(to));
    return markupBetween(*ancestor, from, to);
}

void TextRange::pasteHTML(std::string_view html)
{
    if (!document_->body())
        throw RuntimeError(err::ObjectNotSet);
    replaceWith(parseFragment(html, *elementOf(startPoint())));
}

void TextRange::replaceWith(std::vector<std::shared_ptr<Node>> nodes)
{
    if (!document_->body())
        throw RuntimeError(err::ObjectNotSet);
    DomPoint at = startPoint();
    if (!collapsed())
        deleteBetween(at, endPoint());
    DomPoint after = nodes.empty() ? at : insertAt(at, std::move(nodes));
    start_ = end_ = document_->offsetOf(*after.container, after.offset);
}

bool TextRange::expand(std::string_view unit)
{
    clamp();
    const auto& chars = bodyText().chars();
    std::size_t start = start_;
    std::size_t end = end_;
    switch (unitOf(unit)) {
    case Unit::TextEdit:
        start = 0;
        end = chars.size();
        break;
    case Unit::Character:
        if (start == end)
            end = nextCharacter(chars, end).value_or(end);
        break;
    case Unit::Word: {
        bool wasCollapsed = start == end;
        if (wasCollapsed && start == chars.size()) {
            start = previousWordStart(chars, start).value_or(start);
            break;
        }
        if (!isWordStart(chars, start))
            start = previousWordStart(chars, start).value_or(start);
        if (wasCollapsed)
            end = nextWordStart(chars, start).value_or(end);
        else if (!isWordStart(chars, end))
            end = nextWordStart(chars, end).value_or(end);
        break;
    }
    }
    bool changed = start != start_ || end != end_;
    start_ = start;
    end_ = end;
    return changed;
}

std::size_t TextRange::moveBy(std::size_t position, std::string_view unitName, int count, int& moved) const
{
    const auto& chars = bodyText().chars();
    Unit unit = unitOf(unitName);
    moved = 0;
    if (unit == Unit::TextEdit) {
        std::size_t target = count > 0 ? chars.size() : count < 0 ? 0 : position;
        moved = target != position ? (count > 0 ? 1 : -1) : 0;
        return target;
    }
    for (int i = 0; i < std::abs(count); ++i) {
        std::optional<std::size_t> next;
        if (unit == Unit::Word)
            next = count > 0 ? nextWordStart(chars, position) : previousWordStart(chars, position);
        else
            next = count > 0 ? nextCharacter(chars, position) : previousCharacter(chars, position);
        if (!next)
            break;
        position = *next;
        moved += count > 0 ? 1 : -1;
    }
    return position;
}

int TextRange::move(std::string_view unit, int count)
{
    clamp();
    int moved = 0;
    start_ = end_ = moveBy(start_, unit, count, moved);
    return moved;
}

int TextRange::moveStart(std::string_view unit, int count)
{
    clamp();
    int moved = 0;
    start_ = moveBy(start_, unit, count, moved);
    end_ = std::max(start_, end_);
    return moved;
}

int TextRange::moveEnd(std::string_view unit, int count)
{
    clamp();
    int moved = 0;
    end_ = moveBy(end_, unit, count, moved);
    start_ = std::min(start_, end_);
    return moved;
}

void TextRange::moveToElementText(Element& element)
{
    auto extent = document_->textExtent(element);
    if (!extent)
        throw RuntimeError(err::InvalidProcedureCall);
    start_ = extent->first;
    end_ = extent->second;
}

} // namespace scriven
