#include "platform/dom/TextRange.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "platform/dom/Document.h"
#include "platform/dom/HtmlParser.h"
#include "platform/dom/HtmlSerializer.h"
#include "platform/dom/NodePlaces.h"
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

// Takes out everything between two points (a before b), keeping the elements that either point cuts.
void deleteBetween(const DomPoint& a, const DomPoint& b)
{
    RememberingPlaces levels; // each level cut asks where it stands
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

TextRange::TextRange(std::shared_ptr<Document> document, const PointRange& points, bool fromSelection)
    : document_(std::move(document)), points_(points), fromSelection_(fromSelection)
{
    document_->keepLive(points_);
}

TextRange::TextRange(std::shared_ptr<Document> document, std::size_t start, std::size_t end)
    : document_(std::move(document))
{
    document_->keepLive(points_);
    setPositions(start, end);
}

TextRange::~TextRange() { document_->dropLive(points_); }

const BodyText& TextRange::bodyText() const { return document_->bodyText(); }

const PointRange& TextRange::points() const
{
    // Asking whether a point is in the body walks from it to the body: in a deep document, at every step of
    // a walk word by word, unless it is asked only once the document has changed.
    if (keptAt_ != document_->changeCount()) {
        points_ = document_->keptInBody(points_);
        keptAt_ = document_->changeCount();
    }
    return points_;
}

void TextRange::setPositions(std::size_t start, std::size_t end)
{
    points_ = positions_.place(*document_, start, end);
    keptAt_ = document_->changeCount(); // points of the body's text
}

std::size_t TextRange::start() const
{
    countPositions();
    return positions_.start;
}

std::size_t TextRange::end() const
{
    countPositions();
    return positions_.end;
}

void TextRange::select() { document_->selection().setRange(points()); }

void TextRange::scrollIntoView(bool alignToTop) { document_->noteScroll({nullptr, start(), end(), alignToTop}); }

std::shared_ptr<Element> TextRange::parentElement()
{
    if (!document_->body())
        throw RuntimeError(err::ObjectNotSet);
    PointRange seen = settled(points());
    Element* element = seen.collapsed() ? containerElement(seen.start) : commonAncestor(seen);
    if (!element)
        return document_->body();
    return elementHandle(*element);
}

void TextRange::collapse(bool toStart)
{
    const PointRange& at = points();
    points_ = toStart ? PointRange{at.start, at.start} : PointRange{at.end, at.end};
    // A walk word by word collapses before each step: counting again would read the whole body each time.
    positions_.collapse(toStart);
}

bool TextRange::isEqual(const Range& other) const
{
    const auto* range = dynamic_cast<const TextRange*>(&other);
    if (!range || range->document_ != document_)
        return false;
    const PointRange& mine = points();
    const PointRange& theirs = range->points();
    return samePlace(mine.start, theirs.start) && samePlace(mine.end, theirs.end);
}

std::shared_ptr<Range> TextRange::duplicate() const { return std::make_shared<TextRange>(document_, points()); }

std::string TextRange::text() const
{
    countPositions();
    return bodyText().text(positions_.start, positions_.end);
}

void TextRange::setText(std::string_view text) { replaceWith(plainTextNodes(text)); }

std::string TextRange::htmlText() const
{
    const PointRange& at = points();
    if (at.collapsed() || !at.start.container)
        return {};
    Element* ancestor = commonAncestor(at);
    return ancestor ? markupBetween(*ancestor, at.start, at.end) : std::string();
}

void TextRange::pasteHTML(std::string_view html)
{
    std::shared_ptr<Element> body = document_->body();
    if (!body)
        throw RuntimeError(err::ObjectNotSet);
    Element* context = containerElement(settled(points()).start);
    replaceWith(parseFragment(html, context ? *context : *body));
}

void TextRange::replaceWith(std::vector<std::shared_ptr<Node>> nodes)
{
    if (!document_->body())
        throw RuntimeError(err::ObjectNotSet);
    // Where the content shows: a caret before a paragraph pastes into it.
    PointRange at = settled(points());
    DomPoint after;
    if (ContentEditor* editor = document_->contentEditor()) {
        after = editor->replaceContent(at, std::move(nodes), fromSelection_);
    } else {
        if (!at.collapsed())
            deleteBetween(at.start, at.end);
        after = nodes.empty() ? at.start : insertAt(at.start, std::move(nodes));
        if (fromSelection_)
            document_->selection().setRange({after, after});
    }
    points_ = {after, after};
    keptAt_.reset();
    positions_.forget();
}

bool TextRange::expand(std::string_view unit)
{
    countPositions();
    const auto& chars = bodyText().chars();
    std::size_t start = positions_.start;
    std::size_t end = positions_.end;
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
    bool changed = start != positions_.start || end != positions_.end;
    if (changed)
        setPositions(start, end);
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
    countPositions();
    int moved = 0;
    std::size_t position = moveBy(positions_.start, unit, count, moved);
    setPositions(position, position);
    return moved;
}

int TextRange::moveStart(std::string_view unit, int count)
{
    countPositions();
    int moved = 0;
    std::size_t start = moveBy(positions_.start, unit, count, moved);
    setPositions(start, std::max(start, positions_.end));
    return moved;
}

int TextRange::moveEnd(std::string_view unit, int count)
{
    countPositions();
    int moved = 0;
    std::size_t end = moveBy(positions_.end, unit, count, moved);
    setPositions(std::min(positions_.start, end), end);
    return moved;
}

void TextRange::moveToElementText(Element& element)
{
    std::shared_ptr<Element> body = document_->body();
    if (!body || !body->contains(element))
        throw RuntimeError(err::InvalidProcedureCall);
    points_ = settled({pointAtStart(element), pointAtEnd(element)});
    keptAt_.reset();
    positions_.forget();
}

} // namespace scriven
