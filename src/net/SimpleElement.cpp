/*
 * Builds and frees the element tree's storage. A read document's elements, copied bytes and child
 * pointer lists lie in blocks owned by its store, while children added later are held by their
 * parent. The stored child pointers own nothing, so a child is handed out as a reference that
 * shares the whole store.
 */
#include "net/SimpleElement.h"

#include <algorithm>
#include <memory>

#include "net/SimpleElementStore.h"

namespace scriven {

namespace {

// Blocks grow with the document up to this many elements or child places.
constexpr std::size_t kFirstBlock = 16;
constexpr std::size_t kLargestBlock = 4096;

// The size doubles from 16 and reaches 4096 at the ninth block; the capped shift cannot overflow
// however many follow.
std::size_t nextBlockSize(std::size_t blocksSoFar)
{
    return std::min(kLargestBlock, kFirstBlock << std::min<std::size_t>(blocksSoFar, 8));
}

} // namespace

void SimpleElements::Add(SimpleElementRef se)
{
    if (!added_)
        added_ = std::make_unique<std::vector<SimpleElementRef>>();
    added_->push_back(std::move(se));
}

// Expects an index below the count. With 3 stored and 2 added children, index 4 is added_[1].
SimpleElementRef SimpleElements::at(std::size_t index) const
{
    if (index < storedCount_)
        return store_->refTo(*stored_[index]);
    return (*added_)[index - storedCount_];
}

void SimpleElement::freeAddedChildren()
{
    // Freed one by one: a deeply nested tree built with Add would otherwise be freed by a recursion as deep
    // as the tree. The children of a read document go with their store.
    std::vector<SimpleElementRef> pending = std::move(*children_.added_);
    while (!pending.empty()) {
        SimpleElementRef element = std::move(pending.back());
        pending.pop_back();
        // An element held elsewhere keeps its children until its last holder goes.
        if (!element || element.use_count() > 1 || !element->children_.added_)
            continue;
        for (auto& child : *element->children_.added_)
            pending.push_back(std::move(child));
        // Left empty so that the element's destructor finds no children to descend into.
        element->children_.added_->clear();
    }
}

SimpleElementStore::~SimpleElementStore()
{
    std::allocator<SimpleElement> places;
    for (ElementBlock& block : elementBlocks_) {
        bool last = &block == &elementBlocks_.back();
        std::destroy(block.places, last ? nextElement_ : block.places + block.size);
        places.deallocate(block.places, block.size);
    }
}

std::string_view SimpleElementStore::keep(std::string_view bytes)
{
    if (bytes.empty())
        return {};
    kept_.push_back(copyOfBytes(bytes));
    return {kept_.back().get(), bytes.size()};
}

void SimpleElementStore::addElementBlock()
{
    std::size_t size = nextBlockSize(elementBlocks_.size());
    // Room in the list comes first: push_back then cannot throw and lose the new block.
    elementBlocks_.reserve(elementBlocks_.size() + 1);
    elementBlocks_.push_back({std::allocator<SimpleElement>().allocate(size), size});
    nextElement_ = elementBlocks_.back().places;
    elementsEnd_ = nextElement_ + size;
}

void SimpleElementStore::setChildren(SimpleElement& parent, std::span<SimpleElement* const> children)
{
    if (children.empty())
        return;
    // A list must be contiguous, so leftover places are given up when it does not fit. With 5
    // left, one block so far and 20 children, a block of 32 is made and 12 places stay free.
    if (static_cast<std::size_t>(childPlacesEnd_ - nextChildPlace_) < children.size()) {
        std::size_t size = std::max(children.size(), nextBlockSize(childBlocks_.size()));
        childBlocks_.push_back(std::make_unique_for_overwrite<SimpleElement*[]>(size));
        nextChildPlace_ = childBlocks_.back().get();
        childPlacesEnd_ = nextChildPlace_ + size;
    }
    SimpleElement** places = nextChildPlace_;
    nextChildPlace_ = std::copy(children.begin(), children.end(), places);
    parent.children_.store_ = this;
    parent.children_.stored_ = places;
    parent.children_.storedCount_ = children.size();
}

} // namespace scriven
