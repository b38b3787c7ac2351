#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace scriven {

class Document;
class Element;
class Range;

// The document's selection: a caret ("None"), a stretch of text ("Text") or whole elements ("Control").
// Text positions are BodyText positions: anchor where the selection began, focus where it ends.
class Selection {
public:
    explicit Selection(Document& document) : document_(document) {}

    // "None", "Text" or "Control". A control selection whose element has left the document becomes a caret.
    std::string type() const;
    // A text range for "None" and "Text" (collapsed at the caret for "None"), a control range for "Control".
    std::shared_ptr<Range> createRange() const;
    // Back to a caret at the start of the selection.
    void empty();

    void setText(std::size_t anchor, std::size_t focus);
    void setCaret(std::size_t position) { setText(position, position); }
    void setControls(std::vector<std::shared_ptr<Element>> elements);
    void setControl(std::shared_ptr<Element> element);

    std::size_t anchor() const;
    std::size_t focus() const;
    std::size_t start() const { return std::min(anchor(), focus()); }
    std::size_t end() const { return std::max(anchor(), focus()); }
    bool isControl() const;
    const std::vector<std::shared_ptr<Element>>& controls() const { return controls_; }

private:
    Document& document_;
    std::size_t anchor_ = 0;
    std::size_t focus_ = 0;
    std::vector<std::shared_ptr<Element>> controls_;
};

} // namespace scriven
