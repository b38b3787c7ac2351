#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Text.h"
#include "platform/runtime/RuntimeError.h"

namespace scriven {

// An element of a common control's collection: a 1-based index that follows removals, and a key.
class KeyedItem {
public:
    KeyedItem() = default;
    KeyedItem(const KeyedItem&) = delete;
    KeyedItem& operator=(const KeyedItem&) = delete;
    virtual ~KeyedItem() = default;
    int index() const { return index_; }
    const std::string& key() const { return key_; }

private:
    template <typename>
    friend class KeyedItems;
    int index_ = 0;
    std::string key_;
};

// A collection of the common controls (tabs, toolbar buttons, list images): elements by 1-based index or
// by key, keys unique and matched ignoring case, an empty key meaning none.
template <typename Item>
class KeyedItems {
public:
    explicit KeyedItems(std::string owner) : owner_(std::move(owner)) {}

    int count() const { return static_cast<int>(items_.size()); }
    Item& item(int index) const
    {
        if (index < 1 || index > count())
            throw RuntimeError(err::IndexOutOfBounds, owner_);
        return *items_[index - 1];
    }
    Item& item(std::string_view key) const
    {
        if (Item* found = find(key))
            return *found;
        throw RuntimeError(err::ElementNotFound, owner_);
    }
    Item* find(std::string_view key) const
    {
        if (key.empty())
            return nullptr;
        for (auto& item : items_) {
            if (equalsIgnoringCase(item->key_, key))
                return item.get();
        }
        return nullptr;
    }
    void remove(int index)
    {
        item(index);
        items_.erase(items_.begin() + (index - 1));
        renumber();
    }
    void remove(std::string_view key) { remove(item(key).index()); }
    void clear() { items_.clear(); }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

protected:
    // Places a new element before `index` (0: at the end).
    Item& insert(int index, std::string key, std::unique_ptr<Item> made)
    {
        if (index < 0 || index > count() + 1)
            throw RuntimeError(err::IndexOutOfBounds, owner_);
        if (find(key))
            throw RuntimeError(err::KeyNotUnique, owner_);
        made->key_ = std::move(key);
        Item& added = *made;
        items_.insert(index == 0 ? items_.end() : items_.begin() + (index - 1), std::move(made));
        renumber();
        return added;
    }

private:
    void renumber()
    {
        for (std::size_t i = 0; i < items_.size(); ++i)
            items_[i]->index_ = static_cast<int>(i + 1);
    }
    std::string owner_;
    std::vector<std::unique_ptr<Item>> items_;
};

} // namespace scriven
