#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/dom/BodyText.h"
#include "platform/dom/Points.h"
#include "platform/dom/Range.h"
#include "platform/dom/Selection.h"

namespace scriven {

class Document;

// A stretch of the body: two points of the tree, kept valid through every change of the document. The
// units it moves by and the text it counts are those of the body's text (BodyText positions).
class TextRange : public Range {
public:
    // `fromSelection`: the range the selection made, whose pastes leave the caret after what they put.
    TextRange(std::shared_ptr<Document> document, const PointRange& points, bool fromSelection = false);
    // Over text positions of the body.
    TextRange(std::shared_ptr<Document> document, std::size_t start, std::size_t end);
    ~TextRange() override;
    TextRange(const TextRange&) = delete;
    TextRange& operator=(const TextRange&) = delete;

    // Where the range lives: both ends in the body, start never after end.
    const PointRange& points() const;
    // The ends as text positions.
    std::size_t start() const;
    std::size_t end() const;
    bool collapsed() const { return points().collapsed(); }
    void setPositions(std::size_t start, std::size_t end);

    bool isControlRange() const override { return false; }
    void select() override;
    void scrollIntoView(bool alignToTop = true) override;
    // The innermost element holding the caret; for a stretch, the smallest element holding all of it.
    std::shared_ptr<Element> parentElement() override;
    void collapse(bool toStart = true) override;
    // Both ends show at the same places.
    bool isEqual(const Range& other) const override;
    std::shared_ptr<Range> duplicate() const override;
    std::string text() const override;
    // Replaces the stretch by plain text (line ends become BR); the range then lies just after it.
    void setText(std::string_view text) override;
    std::string htmlText() const override;
    // Replaces the stretch by the parsed markup; the range then lies just after what was pasted, and so
    // does the caret when the range came from the selection.
    void pasteHTML(std::string_view html) override;
    // Units: "character", "word", "textedit".
    bool expand(std::string_view unit) override;
    // Collapses to the start, then moves; each returns the units actually moved.
    int move(std::string_view unit, int count = 1) override;
    int moveStart(std::string_view unit, int count = 1) override;
    int moveEnd(std::string_view unit, int count = 1) override;
    void moveToElementText(Element& element) override;

private:
    const BodyText& bodyText() const;
    void countPositions() const { positions_.count(*document_, points()); }
    std::size_t moveBy(std::size_t position, std::string_view unit, int count, int& moved) const;
    void replaceWith(std::vector<std::shared_ptr<Node>> nodes);

    std::shared_ptr<Document> document_;
    mutable PointRange points_;
    // The document's change count when the points were last found in the body: until it changes, they are.
    mutable std::optional<std::uint64_t> keptAt_;
    bool fromSelection_ = false;
    mutable TextPositions positions_;
};

} // namespace scriven
