#pragma once

#include <cstddef>
#include <memory>

#include "platform/dom/BodyText.h"
#include "platform/dom/Range.h"

namespace scriven {

class Document;

// A stretch of the body's text (BodyText positions). The positions outlive changes of the tree: after one
// they are kept within the new text, so a range never points at something that is gone.
class TextRange : public Range {
public:
    TextRange(std::shared_ptr<Document> document, std::size_t start, std::size_t end);

    std::size_t start() const;
    std::size_t end() const;
    bool collapsed() const { return start() == end(); }
    void setPositions(std::size_t start, std::size_t end);

    bool isControlRange() const override { return false; }
    void select() override;
    void scrollIntoView(bool alignToTop = true) override;
    // The innermost element holding the caret; for a stretch, the smallest element holding all of it.
    std::shared_ptr<Element> parentElement() override;
    void collapse(bool toStart = true) override;
    bool isEqual(const Range& other) const override;
    std::shared_ptr<Range> duplicate() const override;
    std::string text() const override;
    // Replaces the stretch by plain text (line ends become BR); the range then lies just after it.
    void setText(std::string_view text) override;
    std::string htmlText() const override;
    // Replaces the stretch by the parsed markup; the range then lies just after what was pasted.
    void pasteHTML(std::string_view html) override;
    // Units: "character", "word", "textedit".
    bool expand(std::string_view unit) override;
    // Collapses to the start, then moves; each returns the units actually moved.
    int move(std::string_view unit, int count = 1) override;
    int moveStart(std::string_view unit, int count = 1) override;
    int moveEnd(std::string_view unit, int count = 1) override;
    void moveToElementText(Element& element) override;

    // Where the positions are in the tree (valid until the tree changes).
    DomPoint startPoint() const;
    DomPoint endPoint() const;

private:
    const BodyText& bodyText() const;
    void clamp() const;
    std::size_t moveBy(std::size_t position, std::string_view unit, int count, int& moved) const;
    void replaceWith(std::vector<std::shared_ptr<Node>> nodes);

    std::shared_ptr<Document> document_;
    mutable std::size_t start_;
    mutable std::size_t end_;
};

} // namespace scriven
