#include "platform/runtime/CodePage.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <immintrin.h>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>

#include "platform/runtime/Text.h"
#include "platform/runtime/WideVectors.h"

namespace scriven {

namespace {

// 0x80 to 0x9F; the rest of the code page is Latin-1.
constexpr char32_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

char32_t ansiChar(unsigned char byte)
{
    return byte >= 0x80 && byte <= 0x9F ? kHigh[byte - 0x80] : byte;
}

std::optional<unsigned char> ansiByte(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<unsigned char>(c);
    for (unsigned i = 0; i < 32; ++i) {
        if (kHigh[i] == c)
            return static_cast<unsigned char>(0x80 + i);
    }
    return std::nullopt;
}

std::string toAnsiBytes(std::string_view text, Unencodable policy)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        // The common case stays a byte copy, a run at a time.
        std::size_t ascii = asciiPrefixLength(text.substr(pos));
        bytes.append(text, pos, ascii);
        pos += ascii;
        if (pos == text.size())
            break;
        char32_t c = nextChar(text, pos);
        if (auto byte = ansiByte(c)) {
            bytes += static_cast<char>(*byte);
            continue;
        }
        switch (policy) {
        case Unencodable::Drop:
            break;
        case Unencodable::QuestionMark:
            bytes += '?';
            break;
        case Unencodable::CharacterReference:
            bytes += "&#" + std::to_string(static_cast<unsigned long>(c)) + ";";
            break;
        }
    }
    return bytes;
}

namespace {

// Each byte's UTF-8 form, made once and padded to four bytes so that it is stored at once.
struct alignas(8) Utf8 {
    char bytes[4];
    unsigned char length;
};

const std::array<Utf8, 256>& utf8Forms()
{
    static const auto table = [] {
        std::array<Utf8, 256> forms{};
        for (unsigned b = 0; b < 256; ++b) {
            std::string encoded;
            appendChar(encoded, ansiChar(static_cast<unsigned char>(b)));
            std::memcpy(forms[b].bytes, encoded.data(), encoded.size());
            forms[b].length = static_cast<unsigned char>(encoded.size());
        }
        return forms;
    }();
    return table;
}

// Every x86-64 processor has the 16-byte instructions. The text's length is counted first, so that the bytes
// are then written in place.
std::size_t portableUtf8Length(std::string_view bytes)
{
    const auto& kUtf8 = utf8Forms();
    // Every high byte adds one byte to the text, those of 0x80..0x9F (below 0xA0 as signed bytes) whatever
    // their characters need beyond two; the high bytes of each block are summed in the vector, eight at a
    // time.
    const char* in = bytes.data();
    const __m128i one = _mm_set1_epi8(1);
    const __m128i typographic = _mm_set1_epi8(static_cast<char>(0xA0));
    __m128i highCounts = _mm_setzero_si128();
    std::size_t length = 0;
    std::size_t pos = 0;
    for (; pos + 16 <= bytes.size(); pos += 16) {
        __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + pos));
        __m128i high = _mm_and_si128(_mm_srli_epi16(block, 7), one);
        highCounts = _mm_add_epi64(highCounts, _mm_sad_epu8(high, _mm_setzero_si128()));
        auto wide = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmplt_epi8(block, typographic)));
        for (; wide != 0; wide &= wide - 1)
            length += kUtf8[static_cast<unsigned char>(in[pos + static_cast<unsigned>(std::countr_zero(wide))])]
                          .length -
                      2u;
    }
    length += pos + static_cast<std::size_t>(_mm_cvtsi128_si64(highCounts)) +
              static_cast<std::size_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(highCounts, highCounts)));
    for (; pos < bytes.size(); ++pos)
        length += kUtf8[static_cast<unsigned char>(in[pos])].length;
    return length;
}

// A block is stored only where at least as many bytes follow; the slack past the end takes the whole store
// of the last character.
char* portableConvert(std::string_view bytes, char* out)
{
    const auto& kUtf8 = utf8Forms();
    const char* in = bytes.data();
    std::size_t pos = 0;
    // Sixteen bytes are stored at once; those from the first high byte on are written over next.
    for (; pos + 16 <= bytes.size();) {
        __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + pos));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), block);
        auto high = static_cast<unsigned>(_mm_movemask_epi8(block));
        if (high == 0) {
            pos += 16;
            out += 16;
            continue;
        }
        auto ascii = static_cast<std::size_t>(std::countr_zero(high));
        pos += ascii;
        out += ascii;
        const Utf8& c = kUtf8[static_cast<unsigned char>(in[pos])];
        std::memcpy(out, c.bytes, sizeof c.bytes);
        out += c.length;
        ++pos;
    }
    for (; pos < bytes.size(); ++pos) {
        const Utf8& c = kUtf8[static_cast<unsigned char>(in[pos])];
        std::memcpy(out, c.bytes, sizeof c.bytes);
        out += c.length;
    }
    return out;
}

// The same with the 64-byte instructions of newer processors: a block of ASCII bytes is copied whole, any
// other written without a branch on its bytes. Memory is asked for well ahead of the reading, which the
// processor's own look-ahead does not do far enough at this rate.
constexpr std::size_t kReadAhead = 2048;

// Each byte's UTF-8 form is made in three planes of 64 bytes, its first, second and third byte (zero where
// unused, except a first byte), the high bytes' forms looked up in tables of 128. Twenty-one characters at
// a time are gathered from the planes into three-byte slots, and the unused bytes of the slots are squeezed
// out: a block is 63 bytes, so that three gatherings fill the vector. Up to 64 bytes are stored past the
// text.
struct WideForms {
    __m512i first[2], second[2], third[2];
    // For each twenty-one characters: the place of their first and second bytes in the first two planes,
    // and of their third bytes in the third.
    __m512i firstAndSecond[3], thirdOf[3];
};

// The first byte of each slot of a gathering, as bits.
constexpr std::uint64_t kSlotStarts = 0x1249249249249249ull;
constexpr std::size_t kSlotsInBlock = 21;
constexpr std::size_t kWideBlock = 3 * kSlotsInBlock;

const WideForms& wideForms()
{
    static const WideForms forms = [] {
        std::array<std::array<unsigned char, 128>, 3> planes{};
        for (unsigned i = 0; i < 128; ++i) {
            const Utf8& form = utf8Forms()[0x80 + i];
            for (unsigned k = 0; k < form.length; ++k)
                planes[k][i] = static_cast<unsigned char>(form.bytes[k]);
        }
        std::array<std::array<unsigned char, 64>, 3> firstAndSecond{}, third{};
        for (unsigned group = 0; group < 3; ++group) {
            for (unsigned i = 0; i < kSlotsInBlock; ++i) {
                auto c = static_cast<unsigned char>(kSlotsInBlock * group + i);
                firstAndSecond[group][3 * i] = c;
                firstAndSecond[group][3 * i + 1] = static_cast<unsigned char>(64 + c);
                third[group][3 * i + 2] = c;
            }
        }
        WideForms f;
        __m512i* tables[3] = {f.first, f.second, f.third};
        for (unsigned k = 0; k < 3; ++k)
            std::memcpy(tables[k], planes[k].data(), 128);
        for (unsigned group = 0; group < 3; ++group) {
            std::memcpy(&f.firstAndSecond[group], firstAndSecond[group].data(), 64);
            std::memcpy(&f.thirdOf[group], third[group].data(), 64);
        }
        return f;
    }();
    return forms;
}

// Each byte's length in UTF-8 is one, plus one for a high byte, plus one where the high byte's form has a
// third byte.
SCRIVEN_WIDE_VECTORS std::size_t wideUtf8Length(const char* in, std::size_t size)
{
    const WideForms forms = wideForms();
    std::size_t length = size;
    for (std::size_t pos = 0; pos < size; pos += 64) {
        _mm_prefetch(in + pos + kReadAhead, _MM_HINT_T0);
        // A masked load costs more than a whole one: it is kept for the end.
        __m512i block =
            size - pos >= 64
                ? _mm512_loadu_si512(in + pos)
                : _mm512_maskz_loadu_epi8(_bzhi_u64(~0ull, static_cast<unsigned>(size - pos)), in + pos);
        __mmask64 high = _mm512_movepi8_mask(block);
        __m512i thirds = _mm512_maskz_permutex2var_epi8(high, forms.third[0], block, forms.third[1]);
        length += static_cast<std::size_t>(std::popcount(high) +
                                           std::popcount(_mm512_test_epi8_mask(thirds, thirds)));
    }
    return length;
}

// Converts the first 63 bytes of `block`; `live` marks those that are there.
template <bool whole>
SCRIVEN_WIDE_VECTORS inline char* wideConvertBlock(__m512i block, std::uint64_t live, const WideForms& forms,
                                                   char* out)
{
    // A byte's low seven bits pick its form in the tables; an ASCII byte is its own first byte.
    __mmask64 high = _mm512_movepi8_mask(block);
    __m512i firsts = _mm512_mask2_permutex2var_epi8(forms.first[0], block, high, forms.first[1]);
    __m512i seconds = _mm512_maskz_permutex2var_epi8(high, forms.second[0], block, forms.second[1]);
    __m512i thirds = _mm512_maskz_permutex2var_epi8(high, forms.third[0], block, forms.third[1]);
    std::uint64_t threeBytes = _mm512_test_epi8_mask(thirds, thirds);
    for (unsigned group = 0; group < 3; ++group) {
        __m512i slots = _mm512_permutex2var_epi8(firsts, forms.firstAndSecond[group], seconds);
        slots = _mm512_mask_permutexvar_epi8(slots, kSlotStarts << 2, forms.thirdOf[group], thirds);
        // Which bytes of the slots are used follows from the characters' lengths, made in scalar registers:
        // a test of the slots in the vector would cost more than the squeezing itself. A character's first
        // byte is used even where it is 0.
        unsigned shift = kSlotsInBlock * group;
        std::uint64_t used = (whole ? kSlotStarts : _pdep_u64(live >> shift, kSlotStarts)) |
                             _pdep_u64(high >> shift, kSlotStarts << 1) |
                             _pdep_u64(threeBytes >> shift, kSlotStarts << 2);
        _mm512_storeu_si512(out, _mm512_maskz_compress_epi8(used, slots));
        out += std::popcount(used);
    }
    return out;
}

SCRIVEN_WIDE_VECTORS char* wideConvert(const char* in, std::size_t size, char* out)
{
    // A copy of its own, so that the stores of the text, which may alias anything, do not make the tables be
    // read again.
    const WideForms forms = wideForms();
    std::size_t pos = 0;
    for (; pos + 64 <= size; pos += kWideBlock) {
        _mm_prefetch(in + pos + kReadAhead, _MM_HINT_T0);
        __m512i block = _mm512_loadu_si512(in + pos);
        if ((_mm512_movepi8_mask(block) & _bzhi_u64(~0ull, kWideBlock)) == 0) {
            _mm512_storeu_si512(out, block);
            out += kWideBlock;
            continue;
        }
        out = wideConvertBlock<true>(block, 0, forms, out);
    }
    // At most 63 bytes are left.
    if (pos < size) {
        std::uint64_t live = _bzhi_u64(~0ull, static_cast<unsigned>(size - pos));
        out = wideConvertBlock<false>(_mm512_maskz_loadu_epi8(live, in + pos), live, forms, out);
    }
    return out;
}

// The bytes are converted in pieces small enough for their bytes and their text to stay in the cache.
constexpr std::size_t kPiece = 16 * 1024;
// The writing may store this far past the text's end.
constexpr std::size_t kSlack = 64;

std::size_t textLength(std::string_view bytes)
{
    std::size_t length = 0;
    for (std::size_t pos = 0; pos < bytes.size(); pos += kPiece) {
        std::string_view piece = bytes.substr(pos, kPiece);
        length += hasWideVectors() ? wideUtf8Length(piece.data(), piece.size()) : portableUtf8Length(piece);
    }
    return length;
}

// Writes the text of the bytes at `out`, which has room for it and the slack, and gives its end.
char* convert(std::string_view bytes, char* out)
{
    for (std::size_t pos = 0; pos < bytes.size(); pos += kPiece) {
        std::string_view piece = bytes.substr(pos, kPiece);
        out = hasWideVectors() ? wideConvert(piece.data(), piece.size(), out) : portableConvert(piece, out);
    }
    return out;
}

// Adds the text of `bytes`, at most `room` bytes and the slack, to the end of `text`, written in place.
void appendConverted(std::string& text, std::string_view bytes, std::size_t room)
{
    std::size_t start = text.size();
#ifdef __cpp_lib_string_resize_and_overwrite
    text.resize_and_overwrite(start + room + kSlack, [&](char* data, std::size_t) {
        return static_cast<std::size_t>(convert(bytes, data + start) - data);
    });
#else
    text.resize(start + room + kSlack);
    text.resize(static_cast<std::size_t>(convert(bytes, text.data() + start) - text.data()));
#endif
}

// A text of unknown length starts in a small block and moves once, with the little it holds, into a large one
// that it then fills in place. The large block stays under the size at which the C library maps a block
// afresh (32 MiB), whose pages would be faulted in anew for every reply; its room past the text is handed
// back to the system page by page, so that it holds no memory and is not copied.
constexpr std::size_t kFirstRoomWithoutLength = std::size_t{256} << 10;
constexpr std::size_t kRoomWithoutLength = std::size_t{24} << 20;

// Hands the whole pages past the end of `text` and its terminator back to the system. The string keeps the
// room: writing there again simply takes fresh pages.
void releaseRoomPastEnd(std::string& text)
{
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    auto from = (reinterpret_cast<std::uintptr_t>(text.data() + text.size() + 1) + page - 1) & ~(page - 1);
    auto to = reinterpret_cast<std::uintptr_t>(text.data() + text.capacity()) & ~(page - 1);
    if (from < to)
        madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
}

} // namespace

void appendFromAnsiBytes(std::string& text, std::string_view bytes)
{
    appendConverted(text, bytes, textLength(bytes));
}

std::string fromAnsiBytes(std::string_view bytes)
{
    std::string text;
    appendFromAnsiBytes(text, bytes);
    return text;
}

void TextFromAnsiBytes::append(std::string_view bytes)
{
    for (std::size_t pos = 0; pos < bytes.size(); pos += kPiece) {
        std::string_view piece = bytes.substr(pos, kPiece);
        std::size_t before = block_.size();
        if (block_.capacity() - before >= 3 * piece.size() + kSlack) {
            // Room for the longest text the piece can make: it is written where it stays.
            appendConverted(block_, piece, 3 * piece.size());
        } else {
            // Written where it stays in the cache first, its length known from the writing.
            if (!staging_)
                staging_ = std::make_unique_for_overwrite<char[]>(3 * kPiece + kSlack);
            auto length = static_cast<std::size_t>(convert(piece, staging_.get()) - staging_.get());
            if (block_.capacity() - before < length)
                startBlock(piece.size(), length);
            before = block_.size();
            block_.append(staging_.get(), length);
        }
        bytesSeen_ += piece.size();
        length_ += block_.size() - before;
    }
}

void TextFromAnsiBytes::startBlock(std::size_t pieceBytes, std::size_t pieceLength)
{
    // A length from the other side is trusted for room only up to a bound; past it the blocks grow with the
    // text.
    constexpr std::size_t kMostExpected = std::size_t{64} << 20;
    std::size_t seen = bytesSeen_ + pieceBytes;
    std::size_t expected = std::min(expectedBytes_, kMostExpected);
    std::size_t room;
    if (expected >= seen) {
        // The rest at the share of high bytes so far, and a little more, so that no second block is needed.
        std::size_t rest = expected - seen;
        room = pieceLength + rest * (length_ + pieceLength) / seen + rest / 64;
    } else if (expectedBytes_ == 0 && length_ + pieceLength <= kRoomWithoutLength) {
        block_.reserve(length_ + pieceLength <= kFirstRoomWithoutLength ? kFirstRoomWithoutLength
                                                                         : kRoomWithoutLength);
        return;
    } else {
        room = pieceLength + std::clamp(length_, kPiece, std::size_t{4} << 20);
    }
    if (!block_.empty())
        fullBlocks_.push_back(std::move(block_));
    block_ = std::string();
    block_.reserve(room);
}

std::string TextFromAnsiBytes::take()
{
    if (fullBlocks_.empty()) {
        // Room left over is given back where it is worth a copy: the text is kept as long as its document.
        // The large block of a text of unknown length gives back its pages instead.
        if (block_.capacity() >= kRoomWithoutLength && expectedBytes_ == 0)
            releaseRoomPastEnd(block_);
        else if (block_.capacity() - block_.size() > std::max(block_.size() / 8, kSlack))
            block_.shrink_to_fit();
        return std::move(block_);
    }
    std::string text;
    text.reserve(length_);
    for (std::string& block : fullBlocks_) {
        text += block;
        std::string().swap(block);
    }
    text += block_;
    fullBlocks_.clear();
    // Swapped, not assigned: an empty string assigned keeps the room it replaces, and a parser outlives its
    // reply.
    std::string().swap(block_);
    return text;
}

} // namespace scriven
