#include "control/html/FormatHTML.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <bit>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/runtime/ByteWords.h"
#include "control/html/CleanWhitespace.h"
#include "control/html/TagGroups.h"
#include "control/html/TagText.h"
#include "platform/runtime/Text.h"

namespace scriven {

namespace {

constexpr std::size_t kWrapColumn = 60;
// The line length is kept in a 16-bit number: a longer last line measures 0.
constexpr std::size_t kLongestMeasuredLine = 32767;
// The bytes kept free behind what a buffer holds, so that a vector can be written there whole.
constexpr std::size_t kSlack = 16;
// The indentation grows no further than this level, so that deep nesting formats to text of a size linear
// in its input.
constexpr std::int64_t kDeepestIndent = 64;

// How each of U+0080..U+00FF is written, by the character's code: "&#N;" for U+00A2..U+00FF but the soft
// hyphen, its own two bytes of UTF-8 for the others. A table rather than a test, which the text would
// decide at random.
struct LatinOne {
    std::array<char, 8> bytes{};
    std::uint8_t length = 0;
};

constexpr auto kLatinOne = [] {
    std::array<LatinOne, 256> written{};
    for (unsigned code = 0x80; code <= 0xFF; ++code) {
        if (code < 0xA2 || code == 0xAD)
            written[code] = {{static_cast<char>(0xC0 | code >> 6), static_cast<char>(0x80 | (code & 0x3F))}, 2};
        else
            written[code] = {{'&', '#', static_cast<char>('0' + code / 100), static_cast<char>('0' + code / 10 % 10),
                              static_cast<char>('0' + code % 10), ';'},
                             6};
    }
    return written;
}();

// Copies a character that is no UTF-8 of two bytes as nextChar reads it, and returns its end.
std::size_t copyOtherChar(std::string_view text, std::size_t i, char* out)
{
    std::size_t end = i;
    nextChar(text, end);
    std::memcpy(out, text.data() + i, end - i);
    return end;
}

// Writes the character beyond ASCII at `i` to `out`, as a reference where it is one of U+00A2..U+00FF but
// the soft hyphen, and moves both past it. `i` moves as nextChar reads.
inline void encodeChar(std::string_view text, std::size_t& i, char*& out)
{
    auto lead = static_cast<unsigned char>(text[i]);
    auto trail = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    if ((lead & 0xFE) != 0xC2 || (trail & 0xC0) != 0x80) {
        std::size_t end = copyOtherChar(text, i, out);
        out += end - i;
        i = end;
        return;
    }
    const LatinOne& written = kLatinOne[((lead & 0x1Fu) << 6) | (trail & 0x3Fu)];
    std::memcpy(out, written.bytes.data(), written.bytes.size());
    out += written.length;
    i += 2;
}

// Writes the `size` bytes at `i` in `text`, which are stored at `out` already and of which `high` marks
// those beyond ASCII, encoding their characters; moves `i` and `out` past them and counts their characters
// into `chars`. A character may run past the bytes; thirty-two bytes may be read from `i` on.
inline void encodeBlock(std::string_view text, std::size_t& i, std::size_t size, unsigned high, char*& out,
                        std::size_t& chars)
{
    const std::size_t start = i, end = i + size;
    for (;;) {
        std::size_t lead = start + static_cast<std::size_t>(std::countr_zero(high));
        out += lead - i;
        chars += lead - i + 1;
        i = lead;
        encodeChar(text, i, out);
        if (i >= end)
            return;
        store16(out, load16(text.data() + i));
        high &= ~0u << (i - start);
        if (high == 0) {
            out += end - i;
            chars += end - i;
            i = end;
            return;
        }
    }
}

// Index of the first "<" at or after `i`, npos when there is none. Most runs between tags are short, so the
// first sixteen bytes are looked at before the library's search.
std::size_t findTagStart(std::string_view html, std::size_t i)
{
    if (i + 16 <= html.size()) {
        std::size_t at = firstByteSet(load16(html.data() + i) == '<');
        if (at < 16)
            return i + at;
        i += 16;
    }
    return html.find('<', i);
}

// How a group lays out its tags. A tag that starts a line ends the unfinished one before it; one that
// indents does so only where it stands at a line start.
struct Layout {
    bool startsLine = false;
    std::int8_t levelBefore = 0;
    bool indents = false;
    bool endsLine = false;
    std::int8_t levelAfter = 0;
};

// By group, then for the opening and the closing tag. A closing line-block tag lowers the level before
// it, so that where it starts a line it stands at the level of its opening tag.
constexpr auto kLayouts = [] {
    std::array<std::array<Layout, 2>, 7> layouts{};
    auto set = [&](TagGroup group, Layout opening, Layout closing) {
        layouts[static_cast<std::size_t>(group)] = {opening, closing};
    };
    set(TagGroup::Inline, {}, {});
    set(TagGroup::Other, {}, {});
    set(TagGroup::LineBreak, {.endsLine = true}, {.endsLine = true});
    set(TagGroup::LineBlock, {.startsLine = true, .indents = true, .levelAfter = 1},
        {.levelBefore = -1, .indents = true, .endsLine = true});
    set(TagGroup::SingleLine, {.startsLine = true, .indents = true}, {.endsLine = true});
    set(TagGroup::Container, {.startsLine = true, .indents = true, .endsLine = true, .levelAfter = 1},
        {.startsLine = true, .levelBefore = -1, .indents = true, .endsLine = true});
    set(TagGroup::OwnLine, {.startsLine = true, .indents = true, .endsLine = true},
        {.startsLine = true, .indents = true, .endsLine = true});
    return layouts;
}();

const Layout& layoutOf(TagGroup group, bool closing)
{
    return kLayouts[static_cast<std::size_t>(group)][closing];
}

// Marks the ASCII capitals. The range is moved to the bottom of the signed bytes, so that one signed
// comparison tests both of its ends.
auto isCapital(Bytes16 bytes)
{
    using Signed16 = signed char __attribute__((vector_size(16)));
    return reinterpret_cast<Signed16>(bytes + (0x80 - 'A')) < -0x80 + 26;
}

// A tag is read a window of bytes at a time; most tags end in the first.
constexpr std::size_t kTagWindow = 64;

// A tag as the format writes it: design-time attributes left out, the tag name and the attribute names
// lower-cased. A tag is split into parts at blanks outside quoted values; a value is quoted when a double or
// single quote follows its "=" directly, and it runs to the same quote. The first part holds the name; an
// attribute's name runs to its first "=", and a part that begins with "designtime" in any case (the editing
// surface's own bookkeeping) goes with the blank before it. A "<" outside a quoted value starts the tag
// anew. A comment is read by the same rules without quoted values, up to its "-->", which is kept whole.
//
// What is known of a tag at the start of a window, from the windows before.
struct TagScan {
    char quote = 0;           // the quote of a value that runs on into the window
    bool afterEquals = false; // the window follows an "=" outside a value
    bool inName = true;       // a name runs on into the window: the first part's, from the "<"
    bool dropping = false;    // the part that runs on into the window is left out
    bool firstPart = true;    // the first part runs on into the window
    bool quotedName = false;  // a value opened in the first part
};

// One window of a tag, read. Bit i of a mask stands for the window's byte i.
struct TagWindow {
    std::size_t stop = kTagWindow; // the first "<" or ">" outside values, kTagWindow when there is none
    std::size_t firstEnd = kTagWindow; // where the first part ends, when it ends in the window
    std::uint64_t kept = 0;        // the bytes before the stop that are written
    std::uint64_t lower = 0;       // the capitals in the names
    std::uint64_t parts = 0;       // the blanks that start the parts after the first
    std::uint64_t high = 0;        // the kept bytes beyond ASCII
    std::uint64_t otherNames = 0;  // the kept bytes beyond ASCII in names, which the case map lowers
};

std::uint64_t lowest(std::uint64_t bits)
{
    return bits & (~bits + 1);
}

// The bits above the lowest set one of `bit`.
std::uint64_t above(std::uint64_t bit)
{
    return ~(bit | (bit - 1));
}

// The ten bytes at `p` spell "designtime" in any case; sixteen may be read. Its letters each have two
// cases only, which differ in the bit 0x20.
bool isDesignTime(const char* p)
{
    constexpr Bytes16 kWord = {'d', 'e', 's', 'i', 'g', 'n', 't', 'i', 'm', 'e'};
    return (setBytes((load16(p) | 0x20) == kWord) & 0x3FF) == 0x3FF;
}

// Reads the window of kTagWindow bytes at `q`, kTagWindow + 16 of which may be read, from masks of the
// kinds of its bytes. `commentEnd` is the start of a comment's "-->" as an index in the window (kTagWindow
// or more when it lies beyond), or -1 for a tag. Its first window holds the "<" at its byte 0.
[[gnu::always_inline]] inline void readTagWindow(const char* q, bool first, std::ptrdiff_t commentEnd,
                                                 TagScan& scan, TagWindow& w)
{
    std::uint64_t angles = 0, blanks = 0, equals = 0, quotes = 0, high = 0, ds = 0, capitals = 0;
#pragma GCC unroll 4
    for (std::size_t k = 0; k < kTagWindow / 16; ++k) {
        Bytes16 v = load16(q + 16 * k);
        auto bits = [&](auto mask) { return std::uint64_t{setBytes(mask)} << (16 * k); };
        // "<" and ">" differ in one bit only.
        angles |= bits((v | 2) == '>');
        blanks |= bits(v == ' ');
        equals |= bits(v == '=');
        quotes |= bits((v == '"') | (v == '\''));
        high |= bits(v);
        ds |= bits((v | 0x20) == 'd');
        capitals |= bits(isCapital(v));
    }
    if (commentEnd >= 0) {
        quotes = 0;
        angles = commentEnd < static_cast<std::ptrdiff_t>(kTagWindow) ? std::uint64_t{1} << commentEnd : 0;
    } else if (first) {
        angles &= ~std::uint64_t{1};
    }
    // The values are passed over one after the other, up to the first "<" or ">" outside them; a value
    // that the window does not close runs on into the next.
    std::uint64_t values = 0;
    std::uint64_t opened = 0;
    std::uint64_t from = ~std::uint64_t{0};
    auto closeValue = [&](char quote, std::uint64_t candidates) {
        while (candidates != 0 && q[std::countr_zero(candidates)] != quote)
            candidates &= candidates - 1;
        return lowest(candidates);
    };
    if (scan.quote != 0) {
        std::uint64_t closer = closeValue(scan.quote, quotes);
        values = closer == 0 ? ~std::uint64_t{0} : (closer - 1) | closer;
        from = closer == 0 ? 0 : above(closer);
        scan.quote = closer == 0 ? scan.quote : 0;
    }
    const std::uint64_t openers = quotes & ((equals << 1) | std::uint64_t{scan.afterEquals});
    while (from != 0) {
        std::uint64_t stop = lowest(angles & from);
        std::uint64_t opener = lowest(openers & from);
        if (opener == 0 || (stop != 0 && stop < opener))
            break;
        opened |= opener;
        const char quote = q[std::countr_zero(opener)];
        std::uint64_t closer = closeValue(quote, quotes & above(opener));
        if (closer == 0) {
            values |= 0 - opener;
            scan.quote = quote;
            from = 0;
            break;
        }
        values |= (closer - opener) | closer;
        from = above(closer);
    }
    const std::uint64_t stop = lowest(angles & from);
    w.stop = stop == 0 ? kTagWindow : static_cast<std::size_t>(std::countr_zero(stop));
    const std::uint64_t inside = stop - 1; // all bits when there is no stop
    const std::uint64_t parts = blanks & ~values & inside;
    const std::uint64_t bounds = parts | stop;
    if (scan.firstPart) {
        const std::uint64_t firstEnd = lowest(bounds);
        scan.quotedName = scan.quotedName || (opened & (firstEnd - 1)) != 0;
        w.firstEnd = firstEnd == 0 ? kTagWindow : static_cast<std::size_t>(std::countr_zero(firstEnd));
        scan.firstPart = firstEnd == 0;
    }
    // Each part is lowered from its start up to the next "=" or part: adding a part's bit to the run of
    // other bytes after it carries through that run, and clears it.
    const std::uint64_t starts = parts | std::uint64_t{scan.inName && (equals & 1) == 0};
    const std::uint64_t others = ~(starts | equals);
    const std::uint64_t names = (starts | (others & ~(others + (starts << 1)))) & inside;
    // A part that runs on into the window is left out up to the next part; a part that begins with the
    // word is left out with its blank, up to the next part or the stop.
    std::uint64_t dropped = scan.dropping ? lowest(bounds) - 1 : 0;
    const std::uint64_t nextIsD = std::uint64_t{(q[kTagWindow] | 0x20) == 'd'} << (kTagWindow - 1);
    std::uint64_t candidates = parts & ((ds >> 1) | nextIsD);
    for (; candidates != 0; candidates &= candidates - 1) {
        if (!isDesignTime(q + std::countr_zero(candidates) + 1))
            continue;
        std::uint64_t blank = lowest(candidates);
        dropped |= lowest(bounds & above(blank)) - blank;
    }
    const std::uint64_t lastPart = parts == 0 ? 0 : std::uint64_t{1} << (63 - std::countl_zero(parts));
    scan.dropping = lastPart == 0 ? scan.dropping : (dropped & lastPart) != 0;
    scan.inName = (names >> (kTagWindow - 1)) != 0;
    scan.afterEquals = (equals >> (kTagWindow - 1)) != 0;
    w.parts = parts;
    w.kept = inside & ~dropped;
    w.lower = names & capitals;
    w.high = high & w.kept;
    w.otherNames = names & w.high;
}

// A vector of text with the capitals marked in `bits` lowered.
Bytes16 lowerMarked(Bytes16 bytes, unsigned bits)
{
    return bytes + (bytesOfBits(bits) & 0x20);
}

// Writes the bytes of the window at `q` that `kept` marks before `limit` to `out`, lowered, and returns
// their count; up to kTagWindow + 16 bytes may be written.
std::size_t writeTagWindow(char* out, const char* q, const TagWindow& w, std::uint64_t kept,
                           std::size_t limit)
{
    const std::uint64_t before = limit >= kTagWindow ? ~std::uint64_t{0} : (std::uint64_t{1} << limit) - 1;
    if ((kept & before) == before) {
        // The whole window: a fixed count of steps leaves the loop nothing to mispredict.
        for (std::size_t i = 0; i < kTagWindow; i += 16)
            store16(out + i, lowerMarked(load16(q + i), static_cast<unsigned>(w.lower >> i)));
        return limit;
    }
    std::size_t length = 0;
    for (kept &= before; kept != 0;) {
        const std::size_t i = static_cast<std::size_t>(std::countr_zero(kept));
        const std::uint64_t run = kept + lowest(kept);
        const std::size_t to =
            run == 0 ? kTagWindow : static_cast<std::size_t>(std::countr_zero(run & ~kept));
        for (std::size_t j = i; j < to; j += 16)
            store16(out + length + (j - i), lowerMarked(load16(q + j), static_cast<unsigned>(w.lower >> j)));
        length += to - i;
        kept &= run;
    }
    return length;
}

bool isCommentStart(std::string_view html, std::size_t start)
{
    return start + 3 < html.size() && html[start + 1] == '!' && html[start + 2] == '-' &&
           html[start + 3] == '-';
}

// Reads the tags that the formatter does not write at one look, into a buffer that is kept from tag to tag.
class TagReader {
public:
    // Reads the tag or comment whose "<" is at `start` and returns the index of its closing ">", or npos
    // when the text ends first.
    std::size_t read(std::string_view html, std::size_t start)
    {
        for (;;) {
            std::ptrdiff_t commentEnd = -1;
            if (isCommentStart(html, start)) {
                const std::size_t close = html.find("-->", start + 4);
                if (close == std::string_view::npos)
                    return close;
                commentEnd = static_cast<std::ptrdiff_t>(close - start);
            }
            length_ = 0;
            nameEnd_ = std::string_view::npos;
            high_ = 0;
            partStarts_.clear();
            TagScan scan;
            bool otherNames = false;
            for (std::size_t at = start;; at += kTagWindow) {
                const char* q = window(html, at);
                TagWindow w;
                readTagWindow(q, at == start, commentEnd, scan, w);
                if (w.firstEnd < kTagWindow && nameEnd_ == std::string_view::npos && !scan.quotedName)
                    nameEnd_ = length_ + w.firstEnd;
                for (std::uint64_t parts = w.parts & w.kept; parts != 0; parts &= parts - 1) {
                    const std::uint64_t part = lowest(parts);
                    const auto before = static_cast<std::size_t>(std::popcount(w.kept & (part - 1)));
                    partStarts_.push_back(length_ + before);
                }
                length_ += writeTagWindow(room(kTagWindow + kSlack), q, w, w.kept, w.stop);
                high_ |= w.high;
                otherNames = otherNames || w.otherNames != 0;
                if (w.stop < kTagWindow) {
                    if (commentEnd < 0 && q[w.stop] == '<') {
                        start = at + w.stop;
                        break;
                    }
                    // A comment's "-->" is kept whole, whatever part before it goes, so that the comment
                    // ends where it did.
                    const std::string_view end = commentEnd < 0 ? ">" : "-->";
                    std::memcpy(room(end.size()), end.data(), end.size());
                    length_ += end.size();
                    if (otherNames)
                        lowerOtherNames(end.size());
                    return at + w.stop + end.size() - 1;
                }
                if (at + kTagWindow >= html.size())
                    return std::string_view::npos;
                commentEnd -= commentEnd < 0 ? 0 : static_cast<std::ptrdiff_t>(kTagWindow);
            }
        }
    }
    std::string_view tag() const { return std::string_view(tag_.data(), length_); }
    TagGroup group() const { return tagGroup(name(), readable()); }
    // False when the tag is surely all ASCII.
    bool mayHoldOtherChars() const { return high_ != 0; }
    // The end of the bytes that may be read after the tag.
    const char* readable() const { return tag_.data() + tag_.size(); }
    // The tag's name: after "</" or "<" up to the first blank, or up to the first ">" when it has none.
    std::string_view name() const
    {
        // A first part without a quoted value holds neither, so then the name runs to its end.
        if (nameEnd_ == std::string_view::npos)
            return tagName(tag());
        std::size_t start = tag().starts_with("</") ? 2 : 1;
        return nameEnd_ < start ? std::string_view() : tag().substr(start, nameEnd_ - start);
    }

private:
    // Makes room for `count` more bytes and the slack.
    char* room(std::size_t count)
    {
        if (length_ + count + kSlack > tag_.size())
            tag_.resize(std::max(tag_.size() * 2, length_ + count + kSlack));
        return tag_.data() + length_;
    }
    // The window of the text at `at`, from a copy padded with zero bytes where the text ends before the
    // bytes a window may read.
    const char* window(std::string_view html, std::size_t at)
    {
        if (at + kTagWindow + 16 <= html.size())
            return html.data() + at;
        std::memset(tail_, 0, sizeof tail_);
        std::memcpy(tail_, html.data() + at, std::min(html.size() - at, sizeof tail_));
        return tail_;
    }
    // The names with characters beyond ASCII, lowered as the case map has it; the tag's last `endSize`
    // bytes are its end.
    void lowerOtherNames(std::size_t endSize)
    {
        const std::string_view written = tag();
        std::string lowered;
        std::size_t nameEnd = nameEnd_;
        std::size_t from = 0;
        for (std::size_t k = 0; k <= partStarts_.size(); ++k) {
            const std::size_t partStart = k == 0 ? 0 : partStarts_[k - 1] + 1;
            const std::size_t partEnd = k < partStarts_.size() ? partStarts_[k] : written.size() - endSize;
            const std::size_t nameStop = std::min(written.find('=', partStart), partEnd);
            std::string_view name = written.substr(partStart, nameStop - partStart);
            auto beyondAscii = [](char c) { return static_cast<unsigned char>(c) >= 0x80; };
            if (std::none_of(name.begin(), name.end(), beyondAscii))
                continue;
            lowered.append(written, from, partStart - from);
            lowered += lowerCase(name);
            if (k == 0 && nameEnd != std::string_view::npos)
                nameEnd = nameEnd + lowered.size() - nameStop;
            from = nameStop;
        }
        lowered.append(written, from);
        length_ = 0;
        std::memcpy(room(lowered.size()), lowered.data(), lowered.size());
        length_ = lowered.size();
        nameEnd_ = nameEnd;
    }

    std::string tag_ = std::string(256, '\0');
    std::size_t length_ = 0;
    std::size_t nameEnd_ = 0; // where the first part ends, npos when it holds a quoted value
    std::uint64_t high_ = 0;  // the kept bytes beyond ASCII
    std::vector<std::size_t> partStarts_; // where the blanks before the parts after the first are written
    char tail_[kTagWindow + 32] = {};
};

// The output of one formatHTML call. It counts the characters of its last line as it grows, so no append
// looks back through the output, and writes U+00A2..U+00FF (the soft hyphen excepted) as "&#N;" as it
// appends them.
class Formatter {
public:
    // Room for a text of about `expectedSize` bytes, which formats to about a quarter more.
    explicit Formatter(std::size_t expectedSize) : out_(expectedSize + expectedSize / 4 + 64, '\0') {}

    // The text that the runs and tags appended next lie in: bytes up to its end may be read.
    void readFrom(std::string_view html) { htmlEnd_ = html.data() + html.size(); }
    // What the output is at a point, to go back to when what followed is to be written again.
    struct Mark {
        std::size_t size;
        std::size_t lineChars;
        bool atLineStart;
        std::int64_t level;
    };
    Mark mark() const { return {size_, lineChars_, atLineStart_, level_}; }
    void backTo(const Mark& mark)
    {
        size_ = mark.size;
        lineChars_ = mark.lineChars;
        atLineStart_ = mark.atLineStart;
        level_ = mark.level;
    }

    void appendText(std::string_view run);
    // Appends the tag whose "<" is at `start` where one look decides it: a short tag without attributes,
    // or one that ends within kTagWindow bytes. Returns the index of its ">" then, npos when the tag is
    // left to the TagReader.
    std::size_t appendReadTag(std::string_view html, std::size_t start);
    // Appends a tag the TagReader read.
    void appendTag(std::string_view tag, TagGroup group, const char* readable, bool ascii);
    // The run after the last tag goes into a paragraph of its own, unwrapped and with its blanks.
    void appendTrailingRun(std::string_view run)
    {
        if (trim(run).empty())
            return;
        appendRaw("<p>");
        appendEncoded(run, htmlEnd_);
        appendRaw("</p>");
    }
    std::string take()
    {
        out_.resize(size_);
        return std::move(out_);
    }

private:
    std::size_t lastLineLength() const { return lineChars_ > kLongestMeasuredLine ? 0 : lineChars_; }
    // Makes room for `count` more bytes and the slack.
    char* room(std::size_t count)
    {
        if (size_ + count + kSlack > out_.size()) [[unlikely]]
            grow(size_ + count + kSlack);
        return out_.data() + size_;
    }
    // Out of line, so that the check above stays small enough to be written into every append.
    [[gnu::noinline]] void grow(std::size_t needed) { out_.resize(std::max(out_.size() * 2, needed)); }
    void appendRaw(std::string_view piece)
    {
        std::memcpy(room(piece.size()), piece.data(), piece.size());
        size_ += piece.size();
    }
    // Appends `piece` and returns the number of its characters as nextChar counts them. The bytes up to
    // `readable` may be read, also where they lie beyond the piece.
    std::size_t appendEncoded(std::string_view piece, const char* readable);
    void append(std::string_view piece, const char* readable)
    {
        if (piece.empty())
            return;
        lineChars_ += appendEncoded(piece, readable);
        atLineStart_ = false;
    }
    void endLine()
    {
        appendRaw("\r\n");
        lineChars_ = 0;
        atLineStart_ = true;
    }
    void indent()
    {
        if (level_ <= 0)
            return;
        std::size_t blanks = static_cast<std::size_t>(std::min(level_, kDeepestIndent)) * 2;
        std::memset(room(blanks), ' ', blanks);
        size_ += blanks;
        lineChars_ += blanks;
        atLineStart_ = false;
    }
    // The room a tag's layout and a tag read at one look take at most.
    void makeTagRoom() { room(static_cast<std::size_t>(kDeepestIndent) * 2 + kTagWindow + 64); }
    // The layout before and after a tag, on the room makeTagRoom made. The group changes from tag to
    // tag at random, so the line ends and indentation are written whole and counted or not, rather than
    // branched on.
    void beginTag(const Layout& layout)
    {
        endLineIf(layout.startsLine & !atLineStart_);
        level_ += layout.levelBefore;
        bool indenting = layout.indents & atLineStart_ & (level_ > 0);
        std::size_t blanks =
            static_cast<std::size_t>(std::min(level_, kDeepestIndent)) * 2 & (std::size_t{0} - indenting);
        char* out = out_.data() + size_;
        if (blanks > 32) [[unlikely]] {
            std::memset(out, ' ', blanks);
        } else {
            const Bytes16 kBlanks = Bytes16{} + ' ';
            store16(out, kBlanks);
            store16(out + 16, kBlanks);
        }
        size_ += blanks;
        lineChars_ += blanks;
        atLineStart_ = atLineStart_ & !indenting;
    }
    void endTag(const Layout& layout)
    {
        endLineIf(layout.endsLine);
        level_ += layout.levelAfter;
    }
    // Written with arithmetic on the flag: the compiler would branch on it otherwise.
    void endLineIf(bool end)
    {
        char* out = out_.data() + size_;
        out[0] = '\r';
        out[1] = '\n';
        size_ += std::size_t{2} * end;
        lineChars_ &= std::size_t{0} - !end;
        atLineStart_ = atLineStart_ | end;
    }
    // The tag just written, as many characters as bytes.
    void wroteAsciiTag(std::size_t length)
    {
        size_ += length;
        lineChars_ += length;
        atLineStart_ = false;
    }

    std::string out_;
    std::size_t size_ = 0;
    const char* htmlEnd_ = nullptr;
    std::size_t lineChars_ = 0;
    bool atLineStart_ = false;
    std::int64_t level_ = 0;
};

std::size_t Formatter::appendEncoded(std::string_view piece, const char* readable)
{
    // A reference is six bytes for a character of two.
    char* const start = room(piece.size() * 3);
    char* out = start;
    const char* in = piece.data();
    const std::size_t size = piece.size();
    std::size_t chars = 0;
    std::size_t i = 0;
    while (i < size) {
        if (in + i + 8 <= readable) {
            std::uint64_t word = loadWord(in + i);
            storeWord(out, word);
            std::uint64_t high = word & kHighBits;
            // A word of ASCII moves on without waiting for the search.
            std::size_t ascii = high ? firstMarked(high) : 8;
            i += ascii;
            out += ascii;
            chars += ascii;
            if (i >= size)
                break;
            if (!high)
                continue;
        }
        ++chars;
        if (static_cast<unsigned char>(in[i]) < 0x80)
            *out++ = in[i++];
        else
            encodeChar(piece, i, out);
    }
    // The last word may have run past the piece, over ASCII bytes only.
    std::size_t over = i - size;
    size_ += static_cast<std::size_t>(out - start) - over;
    return chars - over;
}

// The first blank at or after the 60th character of the line ends it and stays at its end. Each line's
// piece is written, encoded and counted in one pass.
void Formatter::appendText(std::string_view run)
{
    // The cleaned text holds no two blanks in a row, so a run of blanks is mostly a single one.
    if (run.empty() || (run[0] == ' ' && run.find_first_not_of(' ') == std::string_view::npos))
        return;
    if (atLineStart_)
        indent();
    constexpr std::uint64_t kAll = ~std::uint64_t{0};
    const char* in = run.data();
    const std::size_t size = run.size();
    std::size_t count = lastLineLength();
    for (std::size_t i = 0; i < size;) {
        char* const start = room((size - i) * 3);
        char* out = start;
        std::size_t chars = 0; // of this line's piece
        bool wrap = false;
        while (i < size) {
            // Sixteen bytes that cannot reach the wrap column, even as bytes, go at once; their characters
            // beyond ASCII are encoded one after the other.
            std::size_t block = size - i < 16 ? size - i : 16;
            if (in + i + 32 <= htmlEnd_ && count + chars + block < kWrapColumn) {
                Bytes16 bytes = load16(in + i);
                store16(out, bytes);
                if (unsigned high = setBytes(bytes) & (0xFFFFu >> (16 - block))) {
                    encodeBlock(run, i, block, high, out, chars);
                } else {
                    i += block;
                    out += block;
                    chars += block;
                }
                continue;
            }
            if (in + i + 8 <= htmlEnd_) {
                std::uint64_t word = loadWord(in + i);
                storeWord(out, word);
                std::uint64_t high = word & kHighBits;
                std::size_t column = count + chars;
                // Eight ASCII bytes before the wrap column move on without waiting for a search.
                if (!high && i + 8 <= size && column + 8 < kWrapColumn) {
                    i += 8;
                    out += 8;
                    chars += 8;
                    continue;
                }
                std::size_t ascii = firstMarked(high);
                ascii = ascii < size - i ? ascii : size - i;
                if (column + ascii >= kWrapColumn) {
                    // Only a blank that is at least the 60th character ends the line.
                    std::size_t first = column + 1 >= kWrapColumn ? 0 : kWrapColumn - 1 - column;
                    std::uint64_t blanks = markEqualExactly(word, ' ') & (kAll << (8 * first));
                    if (ascii < 8)
                        blanks &= ~(kAll << (8 * ascii));
                    if (blanks) {
                        std::size_t through = firstMarked(blanks) + 1;
                        i += through;
                        out += through;
                        chars += through;
                        wrap = true;
                        break;
                    }
                }
                i += ascii;
                out += ascii;
                chars += ascii;
                if (ascii == 8 || i == size)
                    continue;
            }
            ++chars;
            char c = in[i];
            if (static_cast<unsigned char>(c) >= 0x80) {
                encodeChar(run, i, out);
                continue;
            }
            *out++ = c;
            ++i;
            if (c == ' ' && count + chars >= kWrapColumn) {
                wrap = true;
                break;
            }
        }
        size_ += static_cast<std::size_t>(out - start);
        lineChars_ += chars;
        if (chars > 0)
            atLineStart_ = false;
        if (!wrap)
            return;
        endLine();
        indent();
        count = lastLineLength();
    }
}

std::size_t Formatter::appendReadTag(std::string_view html, std::size_t start)
{
    const char* p = html.data() + start;
    if (start + kTagWindow + 16 > html.size())
        return std::string_view::npos;
    const bool closing = p[1] == '/';
    const std::size_t nameStart = closing ? 2 : 1;
    // Most end tags and many start tags are short and hold no attributes: a vector holds them whole.
    Bytes16 bytes = load16(p);
    std::size_t close = firstByteSet(bytes == '>');
    Bytes16 rest = bytes & kAllButFirst;
    auto other = (rest == ' ') | (rest == '"') | (rest == '\'') | (rest == '=') | (rest == '<') | (rest >= 0x80);
    if (close < 16 && firstByteSet(other) > close) {
        TagGroup group = tagGroup(std::string_view(p + nameStart, close < nameStart ? 0 : close - nameStart),
                                  htmlEnd_);
        const Layout& layout = layoutOf(group, closing);
        makeTagRoom();
        beginTag(layout);
        store16(out_.data() + size_, bytes + (reinterpret_cast<Bytes16>(isCapital(bytes)) & 0x20));
        wroteAsciiTag(close + 1);
        endTag(layout);
        return start + close;
    }
    TagScan scan;
    TagWindow w;
    readTagWindow(p, true, -1, scan, w);
    // A tag that ends in its first window, without starting anew, a quoted value in its first part or a
    // name beyond ASCII, is written from it.
    if (w.stop == kTagWindow || p[w.stop] == '<' || scan.quotedName || w.otherNames != 0)
        return std::string_view::npos;
    const std::uint64_t withStop = w.kept | std::uint64_t{1} << w.stop;
    std::size_t nameEnd = std::max(w.firstEnd, nameStart);
    const Layout& layout = layoutOf(tagGroup(std::string_view(p + nameStart, nameEnd - nameStart), htmlEnd_), closing);
    makeTagRoom();
    beginTag(layout);
    if (w.high == 0) {
        wroteAsciiTag(writeTagWindow(out_.data() + size_, p, w, withStop, w.stop + 1));
    } else {
        // The bytes beyond ASCII are encoded and counted from a copy.
        char tag[kTagWindow + 32] = {};
        append(std::string_view(tag, writeTagWindow(tag, p, w, withStop, w.stop + 1)), tag + sizeof tag);
    }
    endTag(layout);
    return start + w.stop;
}

void Formatter::appendTag(std::string_view tag, TagGroup group, const char* readable, bool ascii)
{
    const Layout& layout = layoutOf(group, tag.starts_with("</"));
    makeTagRoom();
    beginTag(layout);
    if (ascii) {
        // An ASCII tag is copied a word at a time, its characters its bytes.
        copyWords(room(tag.size()), tag.data(), tag.size());
        wroteAsciiTag(tag.size());
    } else {
        append(tag, readable);
    }
    endTag(layout);
}

// The bytes that must follow a tag in a text that goes on, for it to be read as it would be in the whole
// text: every look ahead of the reading stays within them.
constexpr std::size_t kLookAhead = 256;

// Formats the cleaned `text` from `runStart`, where a run or a tag begins. When `last`, up to its end;
// otherwise the text goes on past its end, and the run and tag that end too close to it are left for when
// it does: returns where they begin.
std::size_t formatRuns(std::string_view text, std::size_t runStart, Formatter& formatter, TagReader& reader,
                       bool last)
{
    formatter.readFrom(text);
    for (;;) {
        // Tags often follow one another directly, with no run between them to search or write.
        std::size_t start = runStart;
        if (runStart == text.size() || text[runStart] != '<') {
            start = findTagStart(text, runStart);
            if (start == std::string_view::npos) {
                if (!last)
                    return runStart;
                formatter.appendTrailingRun(text.substr(runStart));
                break;
            }
        }
        if (!last && start + kLookAhead > text.size())
            return runStart;
        const Formatter::Mark before = formatter.mark();
        // The run before a tag is written when its "<" is met, even when the tag never ends.
        if (start != runStart)
            formatter.appendText(text.substr(runStart, start - runStart));
        std::size_t end =
            isCommentStart(text, start) ? std::string_view::npos : formatter.appendReadTag(text, start);
        if (end == std::string_view::npos) {
            end = reader.read(text, start);
            if (!last && (end == std::string_view::npos || end + kLookAhead > text.size())) {
                formatter.backTo(before);
                return runStart;
            }
            // An unfinished tag at the end is dropped.
            if (end == std::string_view::npos)
                break;
            formatter.appendTag(reader.tag(), reader.group(), reader.readable(), !reader.mayHoldOtherChars());
        }
        runStart = end + 1;
    }
    return text.size();
}

} // namespace

std::string formatHTML(std::string& html)
{
    cleanWhitespaceTrimmed(html);
    Formatter formatter(html.size());
    TagReader reader;
    formatRuns(html, 0, formatter, reader, true);
    return formatter.take();
}

struct HtmlFormatStream::State {
    State(std::size_t expectedSize, std::size_t pieceBytes)
        : formatter(expectedSize), pieceBytes(pieceBytes), formatAt(pieceBytes)
    {
    }
    Formatter formatter;
    TagReader reader;
    std::string raw;     // not yet cleaned
    std::size_t cutSearched = 0; // the bytes of raw before it hold no place to cut
    std::string cleaned; // cleaned, not yet formatted
    std::size_t pieceBytes;
    std::size_t formatAt;
};

HtmlFormatStream::HtmlFormatStream(std::size_t expectedSize, std::size_t pieceBytes)
    : state_(std::make_unique<State>(expectedSize, pieceBytes))
{
}

HtmlFormatStream::HtmlFormatStream(std::size_t expectedSize)
    : HtmlFormatStream(expectedSize, std::clamp<std::size_t>(expectedSize / 32, 4096, 64 * 1024))
{
}

std::size_t HtmlFormatStream::pieceBytes() const { return state_->pieceBytes; }

HtmlFormatStream::~HtmlFormatStream() = default;

void HtmlFormatStream::add(std::string_view piece)
{
    State& s = *state_;
    s.raw.append(piece);
    // The raw text is cleaned up to a place between two bytes that are not whitespace: each run of
    // whitespace then lies whole on one side with the bytes around it, so cleaning the two sides apart
    // cleans as the whole would, and neither side has whitespace to trim at that place.
    std::size_t cut = s.raw.size();
    while (cut > std::max<std::size_t>(s.cutSearched, 1) &&
           (isCleanedWhitespace(s.raw[cut - 1]) || isCleanedWhitespace(s.raw[cut - 2])))
        --cut;
    if (cut <= std::max<std::size_t>(s.cutSearched, 1)) {
        s.cutSearched = s.raw.size();
        return;
    }
    --cut;
    std::string part = std::move(s.raw);
    s.raw.assign(part, cut);
    s.cutSearched = 0;
    part.resize(cut);
    cleanWhitespaceTrimmed(part);
    if (s.cleaned.empty())
        s.cleaned = std::move(part);
    else
        s.cleaned += part;
    if (s.cleaned.size() < s.formatAt)
        return;
    s.cleaned.erase(0, formatRuns(s.cleaned, 0, s.formatter, s.reader, false));
    // What could not be formatted yet waits until it is at most half of what is there, so that a tag that
    // runs on and on is read again only a few times.
    s.formatAt = std::max(s.pieceBytes, 2 * s.cleaned.size());
}

std::string HtmlFormatStream::finish()
{
    State& s = *state_;
    cleanWhitespaceTrimmed(s.raw);
    s.cleaned += s.raw;
    s.raw.clear();
    formatRuns(s.cleaned, 0, s.formatter, s.reader, true);
    return s.formatter.take();
}

} // namespace scriven
