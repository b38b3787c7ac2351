#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace scriven {

class SimpleElement;
class SimpleElementStore;
// An element lives as long as someone holds it or one of its ancestors. The elements of a read document
// share one store, so holding any one of them keeps the whole document.
using SimpleElementRef = std::shared_ptr<SimpleElement>;

// The children of an element, in document order.
class SimpleElements {
public:
    void Add(SimpleElementRef se);
    // No element for an index outside the list.
    SimpleElementRef Item(std::int16_t index) const
    {
        if (index < 0 || index >= Count())
            return nullptr;
        return at(static_cast<std::size_t>(index));
    }
    std::int32_t Count() const
    {
        return static_cast<std::int32_t>(storedCount_ + (added_ ? added_->size() : 0));
    }
    // Also past the reach of the 16-bit index.
    SimpleElementRef last() const
    {
        return Count() == 0 ? nullptr : at(static_cast<std::size_t>(Count() - 1));
    }

private:
    friend class SimpleElement;
    friend class SimpleElementStore;

    SimpleElementRef at(std::size_t index) const;

    // The children read with the document lie in its store; those added afterwards are held here.
    SimpleElementStore* store_ = nullptr;
    SimpleElement* const* stored_ = nullptr;
    std::size_t storedCount_ = 0;
    std::unique_ptr<std::vector<SimpleElementRef>> added_;
};

class SimpleElement {
public:
    SimpleElement() = default;
    explicit SimpleElement(std::string elementName) : name(std::move(elementName)) {}
    ~SimpleElement()
    {
        if (children_.added_)
            freeAddedChildren();
    }
    SimpleElement(const SimpleElement&) = delete;
    SimpleElement& operator=(const SimpleElement&) = delete;

    SimpleElements& ChildElements() { return children_; }
    const SimpleElements& ChildElements() const { return children_; }

    std::string name;
    std::string Text;

private:
    friend class SimpleElementStore;

    void freeAddedChildren();

    struct Read {};
    SimpleElement(Read, std::string_view elementName, std::string_view text)
        : name(elementName), Text(text)
    {
    }

    SimpleElements children_;
};

} // namespace scriven
