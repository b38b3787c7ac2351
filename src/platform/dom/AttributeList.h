#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <utility>

namespace scriven {

// An attribute as an element hands it out. Both views stay valid until the element's attributes change.
struct Attribute {
    std::string_view name; // as written in the source, or the object-model name when a property created it
    std::string_view value;
};

// The attributes of an element, in their order.
class AttributeList {
public:
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Attribute;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = Attribute;

        iterator() = default;
        iterator(const std::uint32_t* lengths, const char* text) : lengths_(lengths), text_(text) {}
        Attribute operator*() const
        {
            return {{text_, lengths_[0]}, {text_ + lengths_[0], lengths_[1]}};
        }
        iterator& operator++()
        {
            text_ += lengths_[0] + lengths_[1];
            lengths_ += 2;
            return *this;
        }
        iterator operator++(int)
        {
            iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const iterator& other) const { return lengths_ == other.lengths_; }

    private:
        const std::uint32_t* lengths_ = nullptr;
        const char* text_ = nullptr;
    };

    AttributeList() = default;
    explicit AttributeList(const std::uint32_t* block) : block_(block) {}

    std::size_t size() const { return block_ ? block_[0] : 0; }
    // The attribute at that position (below size()), counted from the first.
    Attribute at(std::size_t index) const
    {
        iterator it = begin();
        while (index-- > 0)
            ++it;
        return *it;
    }
    bool empty() const { return size() == 0; }
    iterator begin() const { return block_ ? iterator(block_ + 1, text()) : iterator(); }
    iterator end() const { return block_ ? iterator(block_ + 1 + 2 * block_[0], nullptr) : iterator(); }

private:
    const char* text() const { return reinterpret_cast<const char*>(block_ + 1 + 2 * block_[0]); }
    const std::uint32_t* block_ = nullptr;
};

// What an element keeps of its attributes: one block with their count, the length of every name and value,
// then their text, so that a large document pays one small allocation per element that has any.
class AttributeStorage {
public:
    AttributeStorage() = default;
    AttributeStorage(const AttributeStorage& other) : AttributeStorage() { *this = other; }
    AttributeStorage& operator=(const AttributeStorage& other);
    AttributeStorage(AttributeStorage&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
    AttributeStorage& operator=(AttributeStorage&& other) noexcept
    {
        std::swap(block_, other.block_);
        return *this;
    }
    ~AttributeStorage();

    AttributeList list() const { return AttributeList(block_); }

    // Replaces every attribute by those of `attributes` (each with a name and a value).
    template <typename Range>
    void assign(const Range& attributes)
    {
        std::size_t count = 0;
        std::size_t textBytes = 0;
        for (const auto& attribute : attributes) {
            ++count;
            textBytes += std::string_view(attribute.name).size() + std::string_view(attribute.value).size();
        }
        std::uint32_t* block = allocate(count, textBytes);
        Writer writer(block);
        for (const auto& attribute : attributes)
            writer.add(attribute.name, attribute.value);
        replace(block);
    }
    // The attribute at `index` takes that value (`name` is then not used), or one is added at the end when
    // `index` is size().
    void set(std::size_t index, std::string_view name, std::string_view value);
    void erase(std::size_t index);

private:
    struct Writer {
        explicit Writer(std::uint32_t* block);
        void add(std::string_view name, std::string_view value);
        std::uint32_t* lengths;
        char* text;
    };
    // Blocks are node memory: elements and their attributes are made and freed together.
    static std::uint32_t* allocate(std::size_t count, std::size_t textBytes);
    static std::size_t blockBytes(std::size_t count, std::size_t textBytes);
    static void release(std::uint32_t* block) noexcept;
    void replace(std::uint32_t* block);

    std::uint32_t* block_ = nullptr;
};

} // namespace scriven
