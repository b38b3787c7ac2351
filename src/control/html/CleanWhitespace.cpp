#include "control/html/CleanWhitespace.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/runtime/Text.h"

namespace scriven {

namespace {

bool isWhitespace(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

constexpr std::uint64_t kOnes = 0x0101010101010101u;
constexpr std::uint64_t kHighBits = 0x8080808080808080u;

std::uint64_t load(const char* p)
{
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// The high bit of each byte below `limit`. A borrow only ever marks bytes after a marked one, so the first
// mark is exact and a later one may be a false alarm.
std::uint64_t below(std::uint64_t word, unsigned char limit)
{
    return (word - kOnes * limit) & ~word & kHighBits;
}

std::uint64_t equal(std::uint64_t word, char c)
{
    return below(word ^ (kOnes * static_cast<unsigned char>(c)), 1);
}

// The slack `collapse` may write beyond the cleaned text.
constexpr std::size_t kSlack = 8;

// Writes the cleaned `text` to `out`, which has room for its size and the slack, and returns the length.
// Eight bytes are copied at a time up to a byte that may need more than a copy: a control character, or a
// blank that a blank, a control character or a "<" follows. A false alarm is copied like any byte.
std::size_t collapse(std::string_view text, char* out)
{
    static_assert(std::endian::native == std::endian::little);
    const char* in = text.data();
    const std::size_t size = text.size();
    std::size_t length = 0;
    std::size_t read = 0;
    while (read < size) {
        if (read + 9 <= size) {
            std::uint64_t word = load(in + read);
            std::uint64_t next = load(in + read + 1);
            std::memcpy(out + length, &word, sizeof word);
            std::uint64_t blank = equal(word, ' ');
            std::uint64_t stops = (below(word, 0x20) & ~blank) | (blank & (below(next, 0x21) | equal(next, '<')));
            if (!stops) {
                read += 8;
                length += 8;
                continue;
            }
            std::size_t run = static_cast<std::size_t>(std::countr_zero(stops)) / 8;
            read += run;
            length += run;
        }
        if (!isWhitespace(in[read])) {
            out[length++] = in[read++];
            continue;
        }
        while (read < size && isWhitespace(in[read]))
            ++read;
        if (read == size || !(in[read] == '<' && length > 0 && out[length - 1] == '>'))
            out[length++] = ' ';
    }
    return length;
}

std::string collapsed(std::string_view text)
{
    std::string cleaned(text.size() + kSlack, '\0');
    cleaned.resize(collapse(text, cleaned.data()));
    return cleaned;
}

} // namespace

std::string cleanWhitespace(std::string& s)
{
    s = collapsed(trim(s));
    return std::string(trim(s));
}

void cleanWhitespaceTrimmed(std::string& s)
{
    // Without the whitespace at its ends the text cleans to the trimmed form directly.
    std::size_t first = 0, last = s.size();
    while (first < last && isWhitespace(s[first]))
        ++first;
    while (last > first && isWhitespace(s[last - 1]))
        --last;
    s = collapsed(std::string_view(s).substr(first, last - first));
}

} // namespace scriven
