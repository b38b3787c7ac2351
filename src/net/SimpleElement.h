#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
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

// A copy of the bytes in a block of their own, none for no bytes; the block does not move with its owner,
// so views of it stay good.
inline std::unique_ptr<char[]> copyOfBytes(std::string_view bytes)
{
    if (bytes.empty())
        return nullptr;
    auto copy = std::make_unique_for_overwrite<char[]>(bytes.size());
    std::memcpy(copy.get(), bytes.data(), bytes.size());
    return copy;
}

// An element's name or text. What a read document gives an element views that document's bytes, which the
// document's store holds, so reading a list makes no copy of each of its texts; what is set afterwards is a
// copy the element owns.
class SimpleText {
public:
    SimpleText() = default;
    SimpleText(std::string_view text) { assign(text); }
    SimpleText(const char* text) : SimpleText(std::string_view(text)) {}
    SimpleText(const std::string& text) : SimpleText(std::string_view(text)) {}
    SimpleText(const SimpleText& other) { assign(other.view_); }
    SimpleText(SimpleText&& other) noexcept
        : view_(std::exchange(other.view_, {})), owned_(std::move(other.owned_))
    {
    }
    SimpleText& operator=(const SimpleText& other)
    {
        assign(other.view_);
        return *this;
    }
    SimpleText& operator=(SimpleText&& other) noexcept
    {
        if (this != &other) {
            view_ = std::exchange(other.view_, {});
            owned_ = std::move(other.owned_);
        }
        return *this;
    }
    SimpleText& operator=(std::string_view text)
    {
        assign(text);
        return *this;
    }
    SimpleText& operator=(const char* text) { return *this = std::string_view(text); }
    SimpleText& operator=(const std::string& text) { return *this = std::string_view(text); }

    operator std::string_view() const { return view_; }
    std::string_view view() const { return view_; }
    std::string str() const { return std::string(view_); }
    const char* data() const { return view_.data(); }
    std::size_t size() const { return view_.size(); }
    bool empty() const { return view_.empty(); }

    friend bool operator==(const SimpleText& a, std::string_view b) { return a.view_ == b; }
    friend std::ostream& operator<<(std::ostream& out, const SimpleText& text) { return out << text.view_; }

private:
    friend class SimpleElement;
    friend class SimpleElementStore;

    struct Viewed {};
    SimpleText(Viewed, std::string_view bytes) : view_(bytes) {}

    // The copy is made before the old one goes, so a text may be set from a piece of itself.
    void assign(std::string_view text)
    {
        owned_ = copyOfBytes(text);
        view_ = {owned_.get(), text.size()};
    }

    std::string_view view_;
    std::unique_ptr<char[]> owned_;
};

class SimpleElement {
public:
    SimpleElement() = default;
    explicit SimpleElement(std::string_view elementName) : name(elementName) {}
    ~SimpleElement()
    {
        if (children_.added_)
            freeAddedChildren();
    }
    SimpleElement(const SimpleElement&) = delete;
    SimpleElement& operator=(const SimpleElement&) = delete;

    SimpleElements& ChildElements() { return children_; }
    const SimpleElements& ChildElements() const { return children_; }

    SimpleText name;
    SimpleText Text;

private:
    friend class SimpleElementStore;

    void freeAddedChildren();

    // An element of a read document: its name and text lie in the document's store.
    struct Read {};
    SimpleElement(Read, std::string_view elementName, std::string_view text)
        : name({}, elementName), Text({}, text)
    {
    }

    SimpleElements children_;
};

} // namespace scriven
