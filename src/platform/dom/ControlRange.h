#pragma once

#include <memory>
#include <vector>

#include "platform/dom/Range.h"

namespace scriven {

class Document;

// A selection of whole elements (an image, a table, a rule).
class ControlRange : public Range {
public:
    explicit ControlRange(std::shared_ptr<Document> document, std::vector<std::shared_ptr<Element>> items = {});

    bool isControlRange() const override { return true; }
    void select() override;
    void scrollIntoView(bool alignToTop = true) override;
    // Error 9 outside 0 .. length - 1.
    std::shared_ptr<Element> item(int index) const override;
    int length() const override { return static_cast<int>(items_.size()); }
    void add(std::shared_ptr<Element> element) override;
    // The item itself for a range of one; otherwise the nearest element holding every item.
    std::shared_ptr<Element> commonParentElement() const override;
    bool isEqual(const Range& other) const override;

    const std::vector<std::shared_ptr<Element>>& items() const { return items_; }

private:
    std::shared_ptr<Document> document_;
    std::vector<std::shared_ptr<Element>> items_;
};

} // namespace scriven
