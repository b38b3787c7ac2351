#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/dom/Points.h"

namespace scriven {

class Document;
class Element;
class Range;

// The text positions (BodyText) of a range's points, counted when asked and kept until the document
// changes.
class TextPositions {
public:
    // Counts them for the range unless they are still those of the document as it is.
    void count(const Document& document, const PointRange& range);
    // The points of two positions of the body's text (kept within it and never inside a line end): a caret
    // takes the start of what follows, a stretch starts at the start of what follows its start and ends at
    // the end of what precedes its end. The positions are remembered for them.
    PointRange place(const Document& document, std::size_t start, std::size_t end);
    void forget() { countedAt_ = 0; }
    // The range collapsed to one end: that end's position is both (still counted, if it was).
    void collapse(bool toStart)
    {
        if (toStart)
            end = start;
        else
            start = end;
    }
    std::size_t start = 0;
    std::size_t end = 0;

private:
    std::uint64_t countedAt_ = 0;
};

// The document's selection: a caret ("None"), a stretch of text ("Text") or whole elements ("Control").
// It lives in points of the tree, kept valid through every change: `range()` from start to end, the anchor
// (where the selection began) at the end when `backwards()`. Text positions (BodyText) are a way to set
// and read it, counted when asked.
class Selection {
public:
    explicit Selection(Document& document);
    ~Selection();
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;

    // "None", "Text" or "Control". A control selection whose element has left the document becomes a
    // caret after what took the element's place.
    std::string type() const;
    // A text range with the selection's points for "None" and "Text", a control range for "Control".
    std::shared_ptr<Range> createRange() const;
    // Back to a caret at the start of the selection.
    void empty();

    // The selection's points, always in the body (the start of the body when there was nothing yet).
    const PointRange& range() const;
    bool backwards() const;
    // Selects the range as a person sees it: a point between nodes goes into the content beside it, so a
    // caret at the start of an element's text is inside that element.
    void setRange(const PointRange& range, bool backwards = false);

    void setText(std::size_t anchor, std::size_t focus);
    void setCaret(std::size_t position) { setText(position, position); }
    // The caret at the start of the body's text, found in the tree: no text positions are counted for it.
    void setCaretAtStart();
    void setControls(std::vector<std::shared_ptr<Element>> elements);
    void setControl(std::shared_ptr<Element> element);

    // The ends as text positions.
    std::size_t anchor() const;
    std::size_t focus() const;
    std::size_t start() const;
    std::size_t end() const;
    bool isControl() const;
    const std::vector<std::shared_ptr<Element>>& controls() const { return controls_; }

private:
    Document& document_;
    mutable PointRange range_;
    bool backwards_ = false;
    std::vector<std::shared_ptr<Element>> controls_;
    mutable TextPositions positions_;
};

} // namespace scriven
