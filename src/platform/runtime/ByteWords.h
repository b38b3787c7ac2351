#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace scriven {

// Eight bytes at a time in one 64-bit number and sixteen in the compiler's portable vector type, for the
// scans over whole documents. In a word a byte is marked by its high bit; a vector comparison sets all of a
// byte's bits.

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

// Marks exactly the bytes equal to `c`.
constexpr std::uint64_t markEqualExactly(std::uint64_t word, char c)
{
    std::uint64_t x = word ^ (kEachByte * static_cast<unsigned char>(c));
    return ~(((x & ~kHighBits) + ~kHighBits) | x) & kHighBits;
}

// Index of the first marked byte, 8 when none is; without a branch, which the data would decide at random.
constexpr std::size_t firstMarked(std::uint64_t marks)
{
    return static_cast<std::size_t>(std::countr_zero(marks | (std::uint64_t{1} << 63))) / 8 + (marks == 0);
}

// Copies `count` bytes a word at a time; both sides may be read or written eight bytes beyond `count`.
inline void copyWords(char* to, const char* from, std::size_t count)
{
    for (std::size_t i = 0; i < count; i += 8)
        storeWord(to + i, loadWord(from + i));
}

// Lowers the ASCII capitals; a byte from 0x80 on stays as it is.
constexpr std::uint64_t lowerAscii(std::uint64_t word)
{
    std::uint64_t low = word & ~kHighBits;
    std::uint64_t fromA = low + kEachByte * (0x80 - 'A');
    std::uint64_t beyondZ = low + kEachByte * (0x80 - 'Z' - 1);
    std::uint64_t capitals = fromA & ~beyondZ & ~word & kHighBits;
    return word + (capitals >> 2);
}

using Bytes16 = unsigned char __attribute__((vector_size(16)));

// All bytes but the first, to clear or keep that one without going through memory.
constexpr Bytes16 kAllButFirst = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                  0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

inline Bytes16 load16(const char* p)
{
    Bytes16 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void store16(char* p, Bytes16 v)
{
    std::memcpy(p, &v, sizeof v);
}

// A comparison's set bytes as the bits of a number, the first byte the lowest bit.
template <typename Mask>
unsigned setBytes(Mask v)
{
    static_assert(sizeof(Mask) == 16);
#if defined(__SSE2__)
    __m128i bits;
    std::memcpy(&bits, &v, sizeof bits);
    return static_cast<unsigned>(_mm_movemask_epi8(bits));
#else
    unsigned bits = 0;
    for (int i = 0; i < 16; ++i)
        bits |= static_cast<unsigned>(v[i] != 0) << i;
    return bits;
#endif
}

// For the result of comparing two Bytes16: any position equal.
template <typename Mask>
bool anyByteSet(Mask v)
{
    return setBytes(v) != 0;
}

// For the result of comparing two Bytes16: the first position set, 16 when none is.
template <typename Mask>
std::size_t firstByteSet(Mask v)
{
    return static_cast<std::size_t>(std::countr_zero(setBytes(v) | 0x10000u));
}

// For each value of eight bits a word with all bits set in the bytes whose bits are set.
inline constexpr auto kBytesOfBits = [] {
    struct Table {
        std::uint64_t words[256] = {};
    } table;
    for (unsigned bits = 0; bits < 256; ++bits)
        for (unsigned i = 0; i < 8; ++i)
            if (bits >> i & 1)
                table.words[bits] |= std::uint64_t{0xFF} << (8 * i);
    return table;
}();

// The inverse of setBytes: the bytes whose bits are set in the low sixteen bits of `bits`, all their bits
// set.
inline Bytes16 bytesOfBits(unsigned bits)
{
    using Words = std::uint64_t __attribute__((vector_size(16)));
    Words words = {kBytesOfBits.words[bits & 0xFF], kBytesOfBits.words[bits >> 8 & 0xFF]};
    return reinterpret_cast<Bytes16>(words);
}

} // namespace scriven
