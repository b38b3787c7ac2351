#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace scriven {

class SimpleElement;
// An element lives as long as someone holds it or one of its ancestors.
using SimpleElementRef = std::shared_ptr<SimpleElement>;

// The children of an element, in document order.
class SimpleElements {
public:
    void Add(SimpleElementRef se) { items_.push_back(std::move(se)); }
    // No element for an index outside the list.
    SimpleElementRef Item(std::int16_t index) const
    {
        if (index < 0 || index >= Count())
            return nullptr;
        return items_[static_cast<std::size_t>(index)];
    }
    std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }
    // Also past the reach of the 16-bit index.
    SimpleElementRef last() const { return items_.empty() ? nullptr : items_.back(); }

private:
    friend class SimpleElement;
    std::vector<SimpleElementRef> items_;
};

class SimpleElement {
public:
    SimpleElement() = default;
    explicit SimpleElement(std::string elementName) : name(std::move(elementName)) {}
    ~SimpleElement();
    SimpleElement(const SimpleElement&) = delete;
    SimpleElement& operator=(const SimpleElement&) = delete;

    SimpleElements& ChildElements() { return children_; }
    const SimpleElements& ChildElements() const { return children_; }

    std::string name;
    std::string Text;

private:
    SimpleElements children_;
};

} // namespace scriven
