#include "control/html/CleanWhitespace.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <immintrin.h>
#include <string_view>

#include "platform/runtime/ByteWords.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/WideVectors.h"

namespace scriven {

namespace {

// Cleans the bytes of `s` from `from` to `to`, writing them over `s` from its start; the cleaned form is
// never longer than what it was made of. Returns the cleaned length. Sixteen bytes are taken at a time up
// to a byte that may need more than a copy: a control character, a blank that a blank or a control
// character follows, or a blank between ">" and "<".
std::size_t collapse(std::string& s, std::size_t from, std::size_t to)
{
    char* p = s.data();
    std::size_t length = 0;
    std::size_t read = from;
    while (read < to) {
        if (read > 0 && read + 17 <= to) {
            Bytes16 bytes = load16(p + read);
            Bytes16 next = load16(p + read + 1);
            // Each byte's predecessor; at a blank that no whitespace follows it is no whitespace either, so
            // the text read serves for all but the first, which may lie where the cleaned text was written.
            // A blank first before a "<" is left to the byte-wise test.
            Bytes16 before = (load16(p + read - 1) & kAllButFirst) | Bytes16{'>'};
            auto stops = (bytes < 0x20) | ((bytes == ' ') & ((next <= 0x20) | ((before == '>') & (next == '<'))));
            // Until the first change the text is in place; a whole vector may go where it lands before
            // anything unread.
            std::size_t gap = read - length;
            if (gap >= 16)
                store16(p + length, bytes);
            // Without a stop the next position does not wait for the search.
            if (!anyByteSet(stops)) {
                if (gap > 0 && gap < 16)
                    std::memmove(p + length, p + read, 16);
                read += 16;
                length += 16;
                continue;
            }
            std::size_t run = firstByteSet(stops);
            if (gap > 0 && gap < 16) {
                for (std::size_t i = 0; i < run; ++i)
                    p[length + i] = p[read + i];
            }
            read += run;
            length += run;
        }
        if (!isCleanedWhitespace(p[read])) {
            p[length++] = p[read++];
            continue;
        }
        while (read < to && isCleanedWhitespace(p[read]))
            ++read;
        if (read == to || !(p[read] == '<' && length > 0 && p[length - 1] == '>'))
            p[length++] = ' ';
    }
    return length;
}

SCRIVEN_WIDE_VECTORS inline __mmask64 whitespaceOf(__m512i bytes)
{
    return _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8(' ')) |
           _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('\n')) |
           _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('\r')) |
           _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('\t'));
}

// The first `n` bytes of a block, at most all 64.
SCRIVEN_WIDE_VECTORS inline __mmask64 firstBytes(std::size_t n)
{
    return _bzhi_u64(~0ull, static_cast<unsigned>(std::min<std::size_t>(n, 64)));
}

// collapse() with the 64-byte instructions, 64 bytes at a time and without a branch: a run of whitespace
// becomes one blank where its last byte stood, or nothing where it lies between ">" and "<". Whether a
// run began after ">" is carried to its end by an addition, whose carry takes it on into the next block.
SCRIVEN_WIDE_VECTORS std::size_t collapseWide(std::string& s, std::size_t from, std::size_t to)
{
    char* p = s.data();
    std::size_t length = 0;
    std::uint64_t lastWhitespace = 0, lastClose = 0; // the byte before the block's, as bit 0
    unsigned char afterClose = 0;
    for (std::size_t pos = from; pos < to; pos += 64) {
        // Masked loads and stores only at the end: they cost several times a whole one.
        std::size_t rest = to - pos;
        bool whole = rest > 64;
        __mmask64 live = firstBytes(rest);
        __m512i bytes = whole ? _mm512_loadu_si512(p + pos) : _mm512_maskz_loadu_epi8(live, p + pos);
        __m512i following = whole ? _mm512_loadu_si512(p + pos + 1)
                                  : _mm512_maskz_loadu_epi8(firstBytes(rest - 1), p + pos + 1);
        std::uint64_t white = whitespaceOf(bytes);
        std::uint64_t close = _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('>'));
        std::uint64_t starts = white & ~((white << 1) | lastWhitespace);
        std::uint64_t startsAfterClose = starts & ((close << 1) | lastClose);
        std::uint64_t ends = white & ~static_cast<std::uint64_t>(whitespaceOf(following));
        std::uint64_t endsBeforeOpen = ends & _mm512_cmpeq_epi8_mask(following, _mm512_set1_epi8('<'));
        unsigned long long sum;
        unsigned char carry = _addcarry_u64(afterClose, startsAfterClose, white, &sum);
        // Past the end of each run that began after ">", its bit; the last one's is the carry.
        std::uint64_t pastAfterClose = sum & ~white;
        std::uint64_t dropped = ((pastAfterClose >> 1) | (std::uint64_t{carry} << 63)) & endsBeforeOpen;
        std::uint64_t kept = (~white | (ends & ~dropped)) & live;
        __m512i blanked = _mm512_mask_mov_epi8(bytes, ends, _mm512_set1_epi8(' '));
        __m512i cleaned = _mm512_maskz_compress_epi8(kept, blanked);
        auto n = static_cast<unsigned>(std::popcount(kept));
        // The cleaned text is never ahead of the reading, so a whole store overwrites only bytes read.
        if (whole)
            _mm512_storeu_si512(p + length, cleaned);
        else
            _mm512_mask_storeu_epi8(p + length, _bzhi_u64(~0ull, n), cleaned);
        length += n;
        lastWhitespace = white >> 63;
        lastClose = close >> 63;
        afterClose = carry;
    }
    return length;
}

std::size_t clean(std::string& s, std::size_t from, std::size_t to)
{
    return hasWideVectors() ? collapseWide(s, from, to) : collapse(s, from, to);
}

} // namespace

std::string cleanWhitespace(std::string& s)
{
    std::size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) {
        s.clear();
        return {};
    }
    s.resize(clean(s, first, s.find_last_not_of(' ') + 1));
    return std::string(trim(s));
}

void cleanWhitespaceTrimmed(std::string& s)
{
    // Without the whitespace at its ends the text cleans to the trimmed form directly.
    std::size_t first = 0, last = s.size();
    while (first < last && isCleanedWhitespace(s[first]))
        ++first;
    while (last > first && isCleanedWhitespace(s[last - 1]))
        --last;
    s.resize(clean(s, first, last));
}

} // namespace scriven
