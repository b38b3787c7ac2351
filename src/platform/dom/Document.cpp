#include "platform/dom/Document.h"

#include <algorithm>
#include <optional>

#include "platform/dom/HtmlParser.h"
#include "platform/dom/HtmlSerializer.h"
#include "platform/dom/Points.h"
#include "platform/dom/TagSets.h"
#include "platform/dom/TextRange.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace scriven {

namespace {

std::shared_ptr<Element> childElement(const Node* parent, std::string_view tag)
{
    if (!parent)
        return nullptr;
    for (const auto& child : parent->childNodes()) {
        if (child->isElement() && static_cast<const Element&>(*child).is(tag))
            return std::static_pointer_cast<Element>(child);
    }
    return nullptr;
}

bool isStyleSheet(const Element& element)
{
    if (element.is("STYLE"))
        return true;
    return element.is("LINK") && instr(element.getAttribute("rel").value_or(""), "stylesheet", 1, Compare::Text) > 0;
}

} // namespace

Document::Document() : ParentNode(NodeKind::Document), selection_(*this), imageSizes_(std::make_shared<ImageSizes>()) {}

std::shared_ptr<Document> Document::create()
{
    auto document = std::make_shared<Document>();
    parseDocument("", *document);
    document->census(*document, true);
    return document;
}

void Document::load(std::string_view html)
{
    removeChildren(0, childCount());
    // The parser builds the tree in place, unannounced.
    parseDocument(html, *this);
    census(*this, true);
    selection_.setCaretAtStart();
    noteChangeOf(*this);
}

std::string Document::documentHTML() const
{
    return contentMarkupOf(*this);
}

std::shared_ptr<Element> Document::documentElement() const { return childElement(this, "HTML"); }
std::shared_ptr<Element> Document::head() const { return childElement(documentElement().get(), "HEAD"); }
std::shared_ptr<Element> Document::body() const { return childElement(documentElement().get(), "BODY"); }

std::shared_ptr<TextRange> Document::createTextRange()
{
    std::shared_ptr<Element> bodyElement = body();
    if (!bodyElement)
        throw RuntimeError(err::ObjectNotSet);
    auto self = std::static_pointer_cast<Document>(shared_from_this());
    return std::make_shared<TextRange>(self, settled({pointAtStart(*bodyElement), pointAtEnd(*bodyElement)}));
}

const std::vector<Element*>& Document::elementsInOrder() const
{
    if (orderStamp_ == shapeChanges_)
        return order_;
    order_.clear();
    std::vector<std::pair<const Node*, std::size_t>> stack{{this, 0}};
    while (!stack.empty()) {
        auto& [node, next] = stack.back();
        if (next >= node->childCount()) {
            stack.pop_back();
            continue;
        }
        Node* child = node->child(next++);
        if (!child->isElement())
            continue;
        order_.push_back(static_cast<Element*>(child));
        stack.emplace_back(child, 0);
    }
    orderStamp_ = shapeChanges_;
    return order_;
}

int Document::sourceIndexOf(const Element& element) const
{
    if (indexStamp_ != shapeChanges_) {
        const auto& order = elementsInOrder();
        indexes_.clear();
        indexes_.reserve(order.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            indexes_.emplace(order[i], static_cast<int>(i));
        indexStamp_ = shapeChanges_;
    }
    auto it = indexes_.find(&element);
    return it == indexes_.end() ? -1 : it->second;
}

ElementCollection Document::all() const
{
    std::vector<std::shared_ptr<Element>> elements;
    for (Element* element : elementsInOrder())
        elements.push_back(std::static_pointer_cast<Element>(element->shared_from_this()));
    return ElementCollection(std::move(elements));
}

std::shared_ptr<Element> Document::getElementById(std::string_view id) const
{
    for (Element* element : elementsInOrder()) {
        auto value = element->getAttribute("id");
        if (value && *value == id)
            return std::static_pointer_cast<Element>(element->shared_from_this());
    }
    return nullptr;
}

bool Document::holdsElementTagged(std::string_view tagName) const
{
    auto found = tagCounts_.find(tagNameOf(tagName));
    return found != tagCounts_.end() && found->second > 0;
}

ElementCollection Document::styleSheets() const
{
    std::vector<std::shared_ptr<Element>> sheets;
    for (const Element* element : sheets_)
        sheets.push_back(std::static_pointer_cast<Element>(const_cast<Element*>(element)->shared_from_this()));
    // Few, so put in document order one by one: each by the point just before it.
    auto before = [](const Element& element) {
        return DomPoint{element.parentNode()->shared_from_this(), element.indexInParent()};
    };
    std::stable_sort(sheets.begin(), sheets.end(), [&](const auto& a, const auto& b) {
        return comparePoints(before(*a), before(*b)) < 0;
    });
    return ElementCollection(std::move(sheets));
}

void Document::census(const Node& subtree, bool arriving)
{
    // A list, not recursion: nesting depth never exhausts the stack.
    std::vector<const Node*> pending{&subtree};
    while (!pending.empty()) {
        const Node* node = pending.back();
        pending.pop_back();
        if (node->isElement()) {
            const auto& element = static_cast<const Element&>(*node);
            std::size_t& count = tagCounts_[element.tagName()];
            count = arriving ? count + 1 : count - 1;
            if (arriving) {
                imageSizes_->noteArrival(element);
                if (isStyleSheet(element))
                    sheets_.push_back(&element);
            } else if (element.is("STYLE") || element.is("LINK")) {
                std::erase(sheets_, &element);
            }
        }
        for (const auto& child : node->childNodes())
            pending.push_back(child.get());
    }
}

void Document::recountSheet(const Element& element)
{
    if (!element.is("LINK"))
        return;
    bool listed = std::find(sheets_.begin(), sheets_.end(), &element) != sheets_.end();
    if (isStyleSheet(element) && !listed)
        sheets_.push_back(&element);
    else if (!isStyleSheet(element) && listed)
        std::erase(sheets_, &element);
}

std::shared_ptr<Element> Document::createStyleSheet(std::string_view href)
{
    auto headElement = head();
    if (!headElement)
        throw RuntimeError(err::InvalidProcedureCall);
    std::shared_ptr<Element> sheet;
    if (href.empty()) {
        sheet = Element::create("STYLE");
        sheet->setAttribute("type", "text/css");
    } else {
        sheet = Element::create("LINK");
        sheet->setAttribute("rel", "stylesheet");
        sheet->setAttribute("type", "text/css");
        sheet->setAttribute("href", std::string(href));
    }
    // Last in document order: after a sheet that sits in the body, else at the end of the head.
    ElementCollection sheets = styleSheets();
    if (sheets.length() > 0) {
        auto last = sheets.item(sheets.length() - 1);
        if (!headElement->contains(*last)) {
            last->parentNode()->insertChild(last->indexInParent() + 1, sheet);
            return sheet;
        }
    }
    headElement->appendChild(sheet);
    return sheet;
}

std::shared_ptr<Element> Document::createElement(std::string_view tagName) const
{
    if (tagName.empty() || tagName.find_first_of(" \t\r\n<>/=\"'") != std::string_view::npos)
        throw RuntimeError(err::InvalidProcedureCall);
    return Element::create(tagName);
}

void Document::dropLive(const PointRange& range)
{
    std::erase(live_, &range);
}

PointRange Document::keptInBody(const PointRange& range) const
{
    std::shared_ptr<Element> bodyElement = body();
    if (!bodyElement)
        return {};
    auto inBody = [&](const DomPoint& point) { return point.container && bodyElement->contains(*point.container); };
    if (inBody(range.start) && inBody(range.end))
        return range;
    DomPoint start = inward(pointAtStart(*bodyElement), true);
    return {start, start};
}

void Document::replacingChildren(const Node& parent, std::size_t from, std::size_t to, std::size_t count, bool moving)
{
    if (liveHolds_ > 0)
        return;
    const auto& children = parent.childNodes();
    // Whether the point lies inside one of the children that go.
    std::optional<std::size_t> childDepth;
    auto insideGoing = [&](const DomPoint& point) {
        if (!childDepth)
            childDepth = placeOf(parent).depth + 1;
        const Node* node = ancestorAt(*point.container, *childDepth);
        if (!node || node->parentNode() != &parent)
            return false;
        return std::any_of(children.begin() + static_cast<std::ptrdiff_t>(from),
                           children.begin() + static_cast<std::ptrdiff_t>(to),
                           [&](const auto& child) { return child.get() == node; });
    };
    auto parentHandle = const_cast<Node&>(parent).shared_from_this();
    for (PointRange* range : live_) {
        bool collapsed = range->collapsed();
        for (DomPoint* point : {&range->start, &range->end}) {
            bool isEnd = point == &range->end || collapsed;
            if (point->container.get() == &parent) {
                if (point->offset <= from)
                    continue;
                if (point->offset >= to)
                    point->offset = point->offset + count - (to - from);
                else
                    point->offset = isEnd ? from + count : from;
                continue;
            }
            if (moving || from == to || !point->container || !insideGoing(*point))
                continue;
            *point = {parentHandle, isEnd ? from + count : from};
        }
    }
}

void Document::replacingData(const Node& text, const std::string& before, const std::string& after)
{
    if (liveHolds_ > 0)
        return;
    auto holds = [&](const PointRange* range) {
        return range->start.container.get() == &text || range->end.container.get() == &text;
    };
    if (std::none_of(live_.begin(), live_.end(), holds))
        return;
    // The changed stretch: what lies before it stays, what lies after it shifts.
    auto [prefix, suffix] = sharedEnds(before, after);
    for (PointRange* range : live_) {
        for (DomPoint* point : {&range->start, &range->end}) {
            if (point->container.get() != &text || point->offset <= prefix)
                continue;
            if (point->offset >= before.size() - suffix)
                point->offset = point->offset + after.size() - before.size();
            else
                point->offset = std::min(point->offset, after.size() - suffix);
        }
    }
}

void Document::noteChange()
{
    ++changes_;
    notify();
}

void Document::noteChangeOf(const Node& node)
{
    if (nodeObserver_)
        nodeObserver_(node);
    if (!node.isText() && node.kind() != NodeKind::Comment)
        ++shapeChanges_;
    if (node.isElement())
        recountSheet(static_cast<const Element&>(node));
    noteChange();
}

void Document::noteSelectionChange()
{
    ++selectionChanges_;
    notify();
}

void Document::notify()
{
    if (!listener_ || notifying_)
        return;
    notifying_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{notifying_};
    listener_();
}

namespace {

thread_local Document* detachedChangesTo = nullptr;

} // namespace

void Document::recordDetachedChanges(bool on)
{
    if (on)
        detachedChangesTo = this;
    else if (detachedChangesTo == this)
        detachedChangesTo = nullptr;
}

Document* Document::recordingDetachedChanges() { return detachedChangesTo; }

TreeChangeRecorder* Document::recorderFor(const Node& container) const
{
    if (!recorder_ || replaying_)
        return nullptr;
    const NodePlace place = placeOf(container);
    if (!place.document)
        return detachedChangesTo == this ? recorder_ : nullptr;
    auto bodyElement = body();
    return bodyElement && place.section == bodyElement.get() ? recorder_ : nullptr;
}

void Document::replay(TreeChange& change, bool forward)
{
    struct Replaying {
        bool& flag;
        ~Replaying() { flag = false; }
    } replaying{replaying_};
    replaying_ = true;
    Node& target = *change.target;
    switch (change.kind) {
    case TreeChange::Kind::Inserted:
    case TreeChange::Kind::Removed:
        if ((change.kind == TreeChange::Kind::Inserted) == forward) {
            for (const auto& node : change.nodes) {
                if (Node* parent = node->parentNode(); parent && !node->ownerDocument())
                    change.parked.push_back({node, parent->shared_from_this(), node->indexInParent()});
            }
            target.insertChildren(change.index, change.nodes);
            return;
        }
        if (change.index + change.nodes.size() <= target.childCount() &&
            std::equal(change.nodes.begin(), change.nodes.end(),
                       target.childNodes().begin() + static_cast<std::ptrdiff_t>(change.index))) {
            target.removeChildren(change.index, change.index + change.nodes.size());
        } else {
            for (const auto& node : change.nodes) {
                if (node->parentNode() == &target)
                    node->remove();
            }
        }
        // In the order they were taken, so that each goes back to the index it had.
        for (const auto& parked : change.parked)
            parked.parent->insertChild(parked.index, parked.node);
        change.parked.clear();
        return;
    case TreeChange::Kind::Text: {
        std::string data = target.data();
        std::size_t at = std::min(change.index, data.size());
        data.replace(at, change.now.size(), change.was);
        std::swap(change.now, change.was);
        target.setData(std::move(data));
        return;
    }
    case TreeChange::Kind::Attributes: {
        auto& element = static_cast<Element&>(target);
        std::swap(element.attributes_, change.attributes);
        noteChangeOf(element);
        return;
    }
    }
}

const BodyText& Document::bodyText() const
{
    if (bodyText_ && bodyTextStamp_ == changes_)
        return *bodyText_;
    auto bodyElement = body();
    bodyText_ = bodyElement ? BodyText::build(*bodyElement) : BodyText::build(*this);
    bodyTextStamp_ = changes_;
    return *bodyText_;
}

Document::TextAround Document::textAround(const Node& container, std::size_t offset) const
{
    auto bodyElement = body();
    TextAround around;
    if (!bodyElement)
        return around;
    BodyText::Found found;
    BodyText::Probe probe{nullptr, &container, offset};
    const Node* top = &container;
    while (top->parentNode() && top->parentNode() != bodyElement.get())
        top = top->parentNode();
    // Only blocks (and the blanks between them) keep the text of one from running into the next.
    auto standsApart = [](const Node& node) {
        if (node.isElement())
            return isBlockTag(static_cast<const Element&>(node).tagName());
        return !node.isText() || node.data().find_first_not_of(" \t\r\n\f") == std::string::npos;
    };
    auto showsText = [&](std::size_t index) {
        return bodyElement->child(index)->isElement() &&
               BodyText::build(*bodyElement, index, index + 1, {}, nullptr).length() > 0;
    };
    std::size_t count = bodyElement->childCount();
    std::size_t from = 0;
    std::size_t to = count;
    if (top->parentNode() == bodyElement.get() && top->isElement() && standsApart(*top)) {
        std::size_t index = top->indexInParent();
        bool apart = true;
        from = index;
        while (apart && from > 0) {
            apart = standsApart(*bodyElement->child(--from));
            if (apart && showsText(from))
                break;
        }
        to = index + 1;
        while (apart && to < count) {
            apart = standsApart(*bodyElement->child(to++));
            if (apart && showsText(to - 1))
                break;
        }
        if (!apart) {
            from = 0;
            to = count;
        }
    }
    around.text = BodyText::build(*bodyElement, from, to, probe, &found);
    around.position = found.point.value_or(around.text.length());
    return around;
}

std::size_t Document::offsetOf(const Node& container, std::size_t offset) const
{
    auto bodyElement = body();
    if (!bodyElement)
        return 0;
    BodyText::Found found;
    BodyText text = BodyText::build(*bodyElement, {nullptr, &container, offset}, &found);
    return found.point.value_or(text.length());
}

std::optional<std::pair<std::size_t, std::size_t>> Document::textExtent(const Element& element) const
{
    auto bodyElement = body();
    if (!bodyElement || !bodyElement->contains(element))
        return std::nullopt;
    BodyText::Found found;
    BodyText::build(*bodyElement, {&element, nullptr, 0}, &found);
    if (!found.elementStart || !found.elementEnd)
        return std::nullopt;
    return std::make_pair(*found.elementStart, *found.elementEnd);
}

} // namespace scriven
