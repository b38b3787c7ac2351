#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

namespace scriven {

class Node;

// The children of a node. Edits come in runs at one place (a paragraph typed into, split, joined) among
// up to a hundred thousand siblings, so the list keeps its free room as a gap where it last changed instead
// of at its end: a change near the last one moves only the children between the two, and a child is still
// found by its index directly. Counts are 32 bits wide, which keeps the list as small as a vector.
class ChildList {
public:
    using value_type = std::shared_ptr<Node>;

    // Carries where the gap is, so that walking the children reads no more than walking a vector.
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = ChildList::value_type;
        using difference_type = std::ptrdiff_t;
        using pointer = const value_type*;
        using reference = const value_type&;

        const_iterator() = default;
        reference operator*() const { return data_[place(index_)]; }
        pointer operator->() const { return data_ + place(index_); }
        reference operator[](difference_type n) const { return data_[place(index_ + static_cast<std::size_t>(n))]; }
        const_iterator& operator++() { ++index_; return *this; }
        const_iterator operator++(int) { const_iterator was = *this; ++index_; return was; }
        const_iterator& operator--() { --index_; return *this; }
        const_iterator operator--(int) { const_iterator was = *this; --index_; return was; }
        const_iterator& operator+=(difference_type n) { index_ += static_cast<std::size_t>(n); return *this; }
        const_iterator& operator-=(difference_type n) { index_ -= static_cast<std::size_t>(n); return *this; }
        friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
        friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
        friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const_iterator a, const_iterator b)
        {
            return static_cast<difference_type>(a.index_) - static_cast<difference_type>(b.index_);
        }
        friend bool operator==(const_iterator a, const_iterator b) { return a.index_ == b.index_; }
        friend auto operator<=>(const_iterator a, const_iterator b) { return a.index_ <=> b.index_; }

    private:
        friend class ChildList;
        const_iterator(const ChildList& list, std::size_t index)
            : data_(list.data_), gapStart_(list.gapStart_), gap_(list.gap()), index_(index)
        {
        }
        std::size_t place(std::size_t index) const { return index < gapStart_ ? index : index + gap_; }
        const value_type* data_ = nullptr;
        std::size_t gapStart_ = 0;
        std::size_t gap_ = 0;
        std::size_t index_ = 0;
    };
    using iterator = const_iterator;

    ChildList() = default;
    ChildList(ChildList&& other) noexcept;
    ChildList& operator=(ChildList&& other) noexcept;
    ChildList(const ChildList&) = delete;
    ChildList& operator=(const ChildList&) = delete;
    ~ChildList();

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const value_type& operator[](std::size_t index) const { return data_[place(index)]; }
    value_type& operator[](std::size_t index) { return data_[place(index)]; }
    const value_type& back() const { return (*this)[size_ - 1]; }
    value_type& back() { return (*this)[size_ - 1]; }
    const_iterator begin() const { return {*this, 0}; }
    const_iterator end() const { return {*this, size_}; }

    // The children as they are now, kept apart from later changes.
    std::vector<value_type> toVector() const { return {begin(), end()}; }

    void push_back(value_type node)
    {
        if (gapStart_ != size_ || gap() == 0)
            openAt(size_, 1);
        data_[gapStart_++] = std::move(node);
        ++size_;
    }
    void pop_back() { erase(end() - 1); }
    // Inserts [first, last) before `at`; an empty list takes exactly that many.
    template <typename InputIt>
    void insert(const_iterator at, InputIt first, InputIt last);
    void erase(const_iterator from, const_iterator to);
    void erase(const_iterator at) { erase(at, at + 1); }
    void clear();
    // Hands the children over in order, leaving this list empty.
    operator std::vector<value_type>() &&;

private:
    std::size_t gap() const { return capacity_ - size_; }
    std::size_t place(std::size_t index) const { return index < gapStart_ ? index : index + gap(); }
    // Moves the gap to before `index`, or makes it at least `room` long there.
    void openAt(std::size_t index, std::size_t room);

    value_type* data_ = nullptr; // capacity_ slots; those in the gap are empty
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = 0;
    std::uint32_t gapStart_ = 0;
};

template <typename InputIt>
void ChildList::insert(const_iterator at, InputIt first, InputIt last)
{
    const auto count = static_cast<std::size_t>(std::distance(first, last));
    if (count == 0)
        return;
    openAt(at.index_, count);
    for (std::size_t i = gapStart_; first != last; ++first, ++i)
        data_[i] = *first;
    gapStart_ += static_cast<std::uint32_t>(count);
    size_ += static_cast<std::uint32_t>(count);
}

} // namespace scriven
