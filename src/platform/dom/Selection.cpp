#include "platform/dom/Selection.h"

#include "platform/dom/ControlRange.h"
#include "platform/dom/Document.h"
#include "platform/dom/TextRange.h"
#include "platform/dom/TextUnits.h"

namespace scriven {

void TextPositions::count(const Document& document, const PointRange& range)
{
    if (countedAt_ == document.changeCount())
        return;
    start = range.start.container ? document.offsetOf(*range.start.container, range.start.offset) : 0;
    end = range.end.container ? document.offsetOf(*range.end.container, range.end.offset) : 0;
    countedAt_ = document.changeCount();
}

PointRange TextPositions::place(const Document& document, std::size_t from, std::size_t to)
{
    const BodyText& text = document.bodyText();
    start = keptPosition(text.chars(), std::min(from, to));
    end = keptPosition(text.chars(), std::max(from, to));
    countedAt_ = document.changeCount();
    DomPoint first = text.pointAt(start, Affinity::Forward);
    return {first, start == end ? first : text.pointAt(end, Affinity::Backward)};
}

Selection::Selection(Document& document) : document_(document) { document_.keepLive(range_); }

Selection::~Selection() { document_.dropLive(range_); }

std::string Selection::type() const
{
    if (isControl())
        return "Control";
    return range().collapsed() ? "None" : "Text";
}

bool Selection::isControl() const
{
    if (controls_.empty())
        return false;
    // One element outside the document is enough to disqualify the whole list, though controls_
    // itself stays filled.
    for (const auto& element : controls_) {
        if (element->ownerDocument() != &document_)
            return false;
    }
    return true;
}

const PointRange& Selection::range() const
{
    range_ = document_.keptInBody(range_);
    if (!controls_.empty() && !isControl()) {
        // The control went; the caret stands after what took its place.
        range_.start = range_.end;
    }
    return range_;
}

bool Selection::backwards() const { return backwards_ && !isControl() && !range().collapsed(); }

std::shared_ptr<Range> Selection::createRange() const
{
    auto document = std::static_pointer_cast<Document>(const_cast<Document&>(document_).shared_from_this());
    if (isControl())
        return std::make_shared<ControlRange>(document, controls_);
    return std::make_shared<TextRange>(document, range(), true);
}

void Selection::empty()
{
    DomPoint start = range().start;
    setRange({start, start});
}

void Selection::setRange(const PointRange& range, bool backwards)
{
    PointRange wanted = settled(range);
    bool moved = !same(wanted.start, range_.start) || !same(wanted.end, range_.end);
    if (controls_.empty() && !moved && backwards == backwards_)
        return;
    controls_.clear();
    range_ = std::move(wanted);
    backwards_ = backwards;
    positions_.forget();
    document_.noteSelectionChange();
}

void Selection::setText(std::size_t anchor, std::size_t focus)
{
    TextPositions positions;
    setRange(positions.place(document_, anchor, focus), anchor > focus);
    positions_ = positions;
}

void Selection::setCaretAtStart()
{
    std::shared_ptr<Element> body = document_.body();
    if (!body) {
        setCaret(0);
        return;
    }
    DomPoint start = settled({pointAtStart(*body), pointAtEnd(*body)}).start;
    setRange({start, start});
}

void Selection::setControls(std::vector<std::shared_ptr<Element>> elements)
{
    if (elements.empty()) {
        empty();
        return;
    }
    if (elements.front()->parentNode())
        range_ = {pointBefore(*elements.front()), pointAfter(*elements.front())};
    controls_ = std::move(elements);
    positions_.forget();
    document_.noteSelectionChange();
}

void Selection::setControl(std::shared_ptr<Element> element)
{
    std::vector<std::shared_ptr<Element>> elements;
    // A null element becomes an empty list, hence a caret; isControl() dereferences each entry, so
    // null must not be stored.
    if (element)
        elements.push_back(std::move(element));
    setControls(std::move(elements));
}

std::size_t Selection::start() const
{
    positions_.count(document_, range());
    return positions_.start;
}

std::size_t Selection::end() const
{
    positions_.count(document_, range());
    return positions_.end;
}

std::size_t Selection::anchor() const { return backwards() ? end() : start(); }
std::size_t Selection::focus() const { return backwards() ? start() : end(); }

} // namespace scriven
