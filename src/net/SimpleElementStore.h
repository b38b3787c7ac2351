#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "net/SimpleElement.h"

namespace scriven {

// The elements of one read document, made in blocks and freed together: a list of thousands of small
// entries costs a few allocations instead of several per element. Every element handed out shares the
// store's ownership.
class SimpleElementStore : public std::enable_shared_from_this<SimpleElementStore> {
public:
    SimpleElementStore() = default;
    ~SimpleElementStore();
    SimpleElementStore(const SimpleElementStore&) = delete;
    SimpleElementStore& operator=(const SimpleElementStore&) = delete;

    // Keeps a copy of bytes that elements will view (the document read, a name put together apart) for as
    // long as the store lives, and returns it.
    std::string_view keep(std::string_view bytes);
    // The same for the document read, taken over instead of copied; giveBack returns it where no element
    // will view it.
    std::string_view keepDocument(std::string& document)
    {
        document_ = std::move(document);
        document.clear();
        return document_;
    }
    void giveBack(std::string& document) { document = std::move(document_); }
    // An element whose name and text lie in bytes kept here.
    SimpleElement& make(std::string_view name, std::string_view text)
    {
        if (nextElement_ == elementsEnd_)
            addElementBlock();
        return *::new (static_cast<void*>(nextElement_++)) SimpleElement({}, name, text);
    }
    // The element's children once all of them are known; they must be elements of this store.
    void setChildren(SimpleElement& parent, std::span<SimpleElement* const> children);
    // A text that lies in bytes kept here.
    static void setText(SimpleElement& element, std::string_view text) { element.Text = SimpleText({}, text); }
    SimpleElementRef refTo(SimpleElement& element) { return SimpleElementRef(shared_from_this(), &element); }

private:
    void addElementBlock();

    // Elements are made in place as they are read: the blocks before the last are full, the last is filled
    // up to nextElement_.
    struct ElementBlock {
        SimpleElement* places;
        std::size_t size;
    };
    std::vector<ElementBlock> elementBlocks_;
    SimpleElement* nextElement_ = nullptr;
    SimpleElement* elementsEnd_ = nullptr;
    std::string document_;
    std::vector<std::unique_ptr<char[]>> kept_;
    std::vector<std::unique_ptr<SimpleElement*[]>> childBlocks_;
    SimpleElement** nextChildPlace_ = nullptr;
    SimpleElement** childPlacesEnd_ = nullptr;
};

} // namespace scriven
