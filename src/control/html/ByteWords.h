#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace scriven {

// Eight bytes at a time in one 64-bit number, for the scans over whole documents. A byte is marked by its
// high bit.

static_assert(std::endian::native == std::endian::little);

constexpr std::uint64_t kEachByte = 0x0101010101010101u;
constexpr std::uint64_t kHighBits = kEachByte * 0x80;

inline std::uint64_t loadWord(const char* p)
{
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

inline void storeWord(char* p, std::uint64_t word)
{
    std::memcpy(p, &word, sizeof word);
}

// Marks each byte below `limit` (at most 0x80). A borrow only ever marks bytes after a marked one, so the
// first mark is exact and a later one may be a false alarm.
constexpr std::uint64_t markBelow(std::uint64_t word, unsigned char limit)
{
    return (word - kEachByte * limit) & ~word & kHighBits;
}

// Marks each byte equal to `c`, the first mark exact as with markBelow.
constexpr std::uint64_t markEqual(std::uint64_t word, char c)
{
    return markBelow(word ^ (kEachByte * static_cast<unsigned char>(c)), 1);
}

// Index of the first marked byte, 8 when none is.
constexpr std::size_t firstMarked(std::uint64_t marks)
{
    return marks ? static_cast<std::size_t>(std::countr_zero(marks)) / 8 : 8;
}

// Marks the ASCII letters from `from` to `to`; a byte from 0x80 on is never marked.
constexpr std::uint64_t markLetters(std::uint64_t word, char from, char to)
{
    std::uint64_t low = word & ~kHighBits;
    std::uint64_t fromFirst = low + kEachByte * static_cast<unsigned char>(0x80 - from);
    std::uint64_t beyondLast = low + kEachByte * static_cast<unsigned char>(0x80 - to - 1);
    return fromFirst & ~beyondLast & ~word & kHighBits;
}

constexpr std::uint64_t upperAscii(std::uint64_t word)
{
    return word - (markLetters(word, 'a', 'z') >> 2);
}

constexpr std::uint64_t lowerAscii(std::uint64_t word)
{
    return word + (markLetters(word, 'A', 'Z') >> 2);
}

} // namespace scriven
