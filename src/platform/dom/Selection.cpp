/*
 * Keeps a selection in two forms, a pair of text positions and a list of elements, and decides at
 * each read which one counts. The elements win while all of them belong to the document; otherwise
 * the text positions do. Changes are reported through noteSelectionChange, and createRange turns
 * the form that counts into a range.
 */
#include "platform/dom/Selection.h"

#include "platform/dom/ControlRange.h"
#include "platform/dom/Document.h"
#include "platform/dom/TextRange.h"
#include "platform/dom/TextUnits.h"

namespace scriven {

std::string Selection::type() const
{
    if (isControl())
        return "Control";
    return anchor() == focus() ? "None" : "Text";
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

// The stored position is checked against the present text at each read, so the result can differ
// from anchor_.
std::size_t Selection::anchor() const { return keptPosition(document_.bodyText().chars(), anchor_); }
std::size_t Selection::focus() const { return keptPosition(document_.bodyText().chars(), focus_); }

std::shared_ptr<Range> Selection::createRange() const
{
    // The document must already be owned by a shared_ptr, or shared_from_this throws.
    auto document = std::static_pointer_cast<Document>(const_cast<Document&>(document_).shared_from_this());
    if (isControl())
        return std::make_shared<ControlRange>(document, controls_);
    return std::make_shared<TextRange>(document, start(), end());
}

void Selection::empty() { setCaret(start()); }

void Selection::setText(std::size_t anchor, std::size_t focus)
{
    // With elements still listed, equal positions are not enough to skip: leaving a control
    // selection is itself a change.
    if (controls_.empty() && anchor == anchor_ && focus == focus_)
        return;
    controls_.clear();
    anchor_ = anchor;
    focus_ = focus;
    document_.noteSelectionChange();
}

void Selection::setControls(std::vector<std::shared_ptr<Element>> elements)
{
    if (elements.empty()) {
        setCaret(start());
        return;
    }
    controls_ = std::move(elements);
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

} // namespace scriven
