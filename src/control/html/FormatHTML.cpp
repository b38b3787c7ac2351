#include "control/html/FormatHTML.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/runtime/ByteWords.h"
#include "control/html/CleanWhitespace.h"
#include "control/html/SearchIgnoringCase.h"
#include "control/html/TagGroups.h"
#include "control/html/TagText.h"
#include "platform/runtime/Text.h"

namespace scriven {

namespace {

constexpr std::size_t kWrapColumn = 60;
// The line length is kept in a 16-bit number: a longer last line measures 0.
constexpr std::size_t kLongestMeasuredLine = 32767;
// Attributes whose names begin with it, in any case, are the editing surface's own bookkeeping; they go
// with their value and the blank before them.
constexpr std::string_view kDesignTime = "designtime";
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

// The bytes a tag's scan stops at: its end, a new start, the blank between parts and the quotes.
constexpr auto kTagStops = [] {
    std::array<bool, 256> stops{};
    for (unsigned char c : {'>', '<', ' ', '"', '\''})
        stops[c] = true;
    return stops;
}();

// Index of the first byte at or after `i` that may stop a tag's scan, the end when there is none. Eight
// bytes at a time the test is wider: any byte below 0x28 or a "<" or ">"; the scan passes over the others.
std::size_t findTagStop(std::string_view html, std::size_t i)
{
    const char* p = html.data();
    for (; i + 8 <= html.size(); i += 8) {
        std::uint64_t word = loadWord(p + i);
        // "<" and ">" differ in one bit only.
        if (std::uint64_t marks = markBelow(word, 0x28) | markEqual(word | (kEachByte * 2), '>'))
            return i + firstMarked(marks);
    }
    while (i < html.size() && !kTagStops[static_cast<unsigned char>(p[i])])
        ++i;
    return i;
}

// Index of the first `c` at or after `i`, npos when there is none.
std::size_t findByte(std::string_view html, char c, std::size_t i)
{
    const char* p = html.data();
    for (; i + 8 <= html.size(); i += 8) {
        if (std::uint64_t marks = markEqual(loadWord(p + i), c))
            return i + firstMarked(marks);
    }
    for (; i < html.size(); ++i)
        if (p[i] == c)
            return i;
    return std::string_view::npos;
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

// The bytes a tag is read in at one look; a tag that does not end in them goes to the TagWriter.
constexpr std::size_t kTagWindow = 64;

// A tag of at most kTagWindow bytes as one look at them finds it. Bit i of a mask stands for the tag's
// byte i, its "<" the lowest.
struct TagShape {
    std::size_t end = 0;       // the ">"
    std::size_t nameEnd = 0;   // the end of the first part, which holds the name
    std::uint64_t lower = 0;   // the capitals in the names, which run up to each part's first "="
    std::uint64_t dropped = 0; // the design-time attributes, each with the blank before it
    bool high = false;         // a kept byte is beyond ASCII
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

// Reads the tag whose "<" is at `p` as TagWriter::read does, from masks of the kinds of bytes in its
// window, kTagWindow + 16 bytes of which may be read. Returns false where the tag does not end in the
// window, starts anew at a "<", holds a quoted value in its first part or a name beyond ASCII: the
// TagWriter takes those.
bool shapeTag(const char* p, TagShape& shape)
{
    std::uint64_t angles = 0, blanks = 0, equals = 0, quotes = 0, high = 0, ds = 0, capitals = 0;
#pragma GCC unroll 4
    for (std::size_t k = 0; k < kTagWindow / 16; ++k) {
        Bytes16 v = load16(p + 16 * k);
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
    angles &= ~std::uint64_t{1};
    // A value is quoted when its quote follows an "=" directly, and it runs to the same quote; the
    // values are passed over one after the other, up to the first "<" or ">" outside them.
    const std::uint64_t openers = quotes & (equals << 1);
    std::uint64_t values = 0;
    std::uint64_t from = ~std::uint64_t{0};
    for (;;) {
        std::uint64_t stop = lowest(angles & from);
        std::uint64_t opener = lowest(openers & from);
        if (opener == 0 || (stop != 0 && stop < opener))
            break;
        const char quote = p[std::countr_zero(opener)];
        std::uint64_t closers = quotes & above(opener);
        while (closers != 0 && p[std::countr_zero(closers)] != quote)
            closers &= closers - 1;
        if (closers == 0)
            return false;
        std::uint64_t closer = lowest(closers);
        values |= (closer - opener) | closer;
        from = above(closer);
    }
    const std::uint64_t stop = lowest(angles & from);
    if (stop == 0)
        return false;
    shape.end = static_cast<std::size_t>(std::countr_zero(stop));
    if (p[shape.end] == '<')
        return false;
    const std::uint64_t inside = stop - 1;
    const std::uint64_t parts = blanks & ~values & inside; // the blanks before the parts after the first
    shape.nameEnd = static_cast<std::size_t>(std::countr_zero(parts | stop));
    if (values & (lowest(parts | stop) - 1))
        return false;
    // Each part is lowered from its start up to the next "=" or part: adding a part's bit to the run of
    // other bytes after it carries through that run, and clears it.
    const std::uint64_t starts = parts | 1;
    const std::uint64_t others = ~(starts | equals);
    const std::uint64_t names = (starts | (others & ~(others + (starts << 1)))) & inside;
    if (names & high)
        return false;
    shape.lower = names & capitals;
    shape.dropped = 0;
    for (std::uint64_t candidates = parts & (ds >> 1); candidates != 0; candidates &= candidates - 1) {
        if (!isDesignTime(p + std::countr_zero(candidates) + 1))
            continue;
        std::uint64_t blank = lowest(candidates);
        shape.dropped |= lowest((parts | stop) & above(blank)) - blank;
    }
    shape.high = (high & inside & ~shape.dropped) != 0;
    return true;
}

// A vector of text with the capitals marked in `bits` lowered.
Bytes16 lowerMarked(Bytes16 bytes, unsigned bits)
{
    return bytes + (bytesOfBits(bits) & 0x20);
}

// Writes the tag `shape` describes to `out` as the format has it and returns its length; up to
// kTagWindow + 16 bytes may be written.
std::size_t copyTag(char* out, const char* p, const TagShape& shape)
{
    if (shape.dropped == 0) {
        // The whole window: a fixed count of steps leaves the loop nothing to mispredict.
        for (std::size_t i = 0; i < kTagWindow; i += 16)
            store16(out + i, lowerMarked(load16(p + i), static_cast<unsigned>(shape.lower >> i)));
        return shape.end + 1;
    }
    std::size_t length = 0;
    for (std::size_t i = 0;;) {
        std::uint64_t drop = shape.dropped & (~std::uint64_t{0} << i);
        std::size_t to = drop == 0 ? shape.end + 1 : static_cast<std::size_t>(std::countr_zero(drop));
        for (std::size_t j = i; j < to; j += 16)
            store16(out + length + (j - i), lowerMarked(load16(p + j), static_cast<unsigned>(shape.lower >> j)));
        length += to - i;
        if (drop == 0)
            return length;
        // The ">" is never dropped, so a kept byte follows.
        i = static_cast<std::size_t>(std::countr_zero(~shape.dropped & (~std::uint64_t{0} << to)));
    }
}

bool isCommentStart(std::string_view html, std::size_t start)
{
    return start + 3 < html.size() && html[start + 1] == '!' && html[start + 2] == '-' &&
           html[start + 3] == '-';
}

// Writes a collected tag as the format has it: design-time attributes left out, the tag name and the
// attribute names lower-cased. A tag is split into parts at blanks outside quoted values; a value is quoted
// when a double or single quote follows its "=" directly, and it runs to the same quote. The first part
// holds the name; an attribute's name runs to its first "=". The buffer is kept from tag to tag.
class TagWriter {
public:
    // Reads the tag whose "<" is at `start` and returns the index of its closing ">", or npos when the text
    // ends first. A "<" outside a quoted value starts the tag anew, or a comment.
    std::size_t read(std::string_view html, std::size_t start)
    {
        length_ = 0;
        nameEnd_ = std::string_view::npos;
        high_ = 0;
        const char* readable = html.data() + html.size();
        std::size_t partStart = start;
        bool first = true;
        bool quotedName = false;
        for (std::size_t i = start + 1;; ++i) {
            i = findTagStop(html, i);
            if (i == html.size())
                return std::string_view::npos;
            char c = html[i];
            if (c == ' ') {
                writePart(html.substr(partStart, i - partStart), first, readable);
                if (first && !quotedName)
                    nameEnd_ = length_;
                partStart = i + 1;
                first = false;
                continue;
            }
            if (c == '>') {
                writePart(html.substr(partStart, i - partStart), first, readable);
                if (first && !quotedName)
                    nameEnd_ = length_;
                tag_[length_++] = '>';
                return i;
            }
            // A value is quoted when its quote follows the "=" directly, and it runs to the same quote.
            if ((c == '"' || c == '\'') && html[i - 1] == '=') {
                quotedName = quotedName || first;
                i = findByte(html, c, i + 1);
                if (i == std::string_view::npos)
                    return i;
                continue;
            }
            if (c == '<') {
                if (isCommentStart(html, i))
                    return readComment(html, i);
                length_ = 0;
                nameEnd_ = std::string_view::npos;
                high_ = 0;
                partStart = i;
                first = true;
                quotedName = false;
            }
        }
    }
    // Reads the comment whose "<!--" is at `start` up to its "-->" as one tag, a quote or "<" in it being
    // text, and returns the index of its ">", npos when the text ends first. Its "-->" is kept whole,
    // whatever part before it goes, so that the comment ends where it did.
    std::size_t readComment(std::string_view html, std::size_t start)
    {
        const std::size_t close = html.find("-->", start + 4);
        if (close == std::string_view::npos)
            return close;
        const char* readable = html.data() + html.size();
        length_ = 0;
        high_ = 0;
        bool first = true;
        for (std::size_t partStart = start;;) {
            // Only the comment is searched: comments without a blank, one after another, stay linear.
            std::size_t blank = std::min(findByte(html.substr(0, close), ' ', partStart), close);
            writePart(html.substr(partStart, blank - partStart), first, readable);
            if (first)
                nameEnd_ = length_;
            first = false;
            if (blank == close)
                break;
            partStart = blank + 1;
        }
        std::memcpy(room(3), "-->", 3);
        length_ += 3;
        return close + 2;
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
    // A part with the blank before it, room left for the closing ">". The name is lowered eight bytes at a
    // time up to its "=", a character beyond ASCII or the end of the part.
    void writePart(std::string_view part, bool first, const char* readable)
    {
        if (!first) {
            if (part.size() >= kDesignTime.size() && matchesIgnoringCase(part.data(), kDesignTime))
                return;
            *room(1) = ' ';
            ++length_;
        }
        char* out = room(part.size() + 1);
        const char* in = part.data();
        std::size_t i = 0;
        for (;;) {
            if (in + i + 8 > readable) {
                for (; i < part.size() && in[i] != '=' && static_cast<unsigned char>(in[i]) < 0x80; ++i)
                    out[i] = asciiLower(in[i]);
                break;
            }
            std::uint64_t word = loadWord(in + i);
            storeWord(out + i, lowerAscii(word));
            std::size_t name = firstMarked(markEqual(word, '=') | (word & kHighBits));
            i = std::min(i + name, part.size());
            if (name < 8 || i == part.size())
                break;
        }
        if (i < part.size() && static_cast<unsigned char>(in[i]) >= 0x80)
            return writeOtherName(part);
        if (in + part.size() + 8 <= readable) {
            // The bytes read beyond the part may mark it needlessly; that only costs the encoding a look.
            for (; i < part.size(); i += 8) {
                std::uint64_t word = loadWord(in + i);
                high_ |= word & kHighBits;
                storeWord(out + i, word);
            }
        } else {
            std::memcpy(out + i, in + i, part.size() - i);
            high_ = kHighBits;
        }
        length_ += part.size();
    }
    // A name with characters beyond ASCII, lowered as the case map has it.
    void writeOtherName(std::string_view part)
    {
        std::size_t equals = std::min(part.find('='), part.size());
        std::string name = lowerCase(part.substr(0, equals));
        high_ = kHighBits;
        char* out = room(name.size() + part.size() - equals + 1);
        std::memcpy(out, name.data(), name.size());
        std::memcpy(out + name.size(), part.data() + equals, part.size() - equals);
        length_ += name.size() + part.size() - equals;
    }

    std::string tag_ = std::string(256, '\0');
    std::size_t length_ = 0;
    std::size_t nameEnd_ = 0; // where the first part ends, npos when it holds a quoted value
    std::uint64_t high_ = 0;  // the high bits of the values' bytes
};

// The output of one formatHTML call. It counts the characters of its last line as it grows, so no append
// looks back through the output, and writes U+00A2..U+00FF (the soft hyphen excepted) as "&#N;" as it
// appends them.
class Formatter {
public:
    explicit Formatter(std::string_view html)
        : out_(html.size() + html.size() / 4 + 64, '\0'), htmlEnd_(html.data() + html.size())
    {
    }

    void appendText(std::string_view run);
    // Appends the tag whose "<" is at `start` where one look decides it: a short tag without attributes,
    // or one that ends within kTagWindow bytes. Returns the index of its ">" then, npos when the tag is
    // left to the TagWriter.
    std::size_t appendReadTag(std::string_view html, std::size_t start);
    // Appends a tag the TagWriter collected.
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
    const char* htmlEnd_;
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
    TagShape shape;
    if (!shapeTag(p, shape))
        return std::string_view::npos;
    std::size_t nameEnd = std::max(shape.nameEnd, nameStart);
    const Layout& layout = layoutOf(tagGroup(std::string_view(p + nameStart, nameEnd - nameStart), htmlEnd_), closing);
    makeTagRoom();
    beginTag(layout);
    if (!shape.high) {
        wroteAsciiTag(copyTag(out_.data() + size_, p, shape));
    } else {
        // The bytes beyond ASCII are encoded and counted from a copy.
        char tag[kTagWindow + 32] = {};
        append(std::string_view(tag, copyTag(tag, p, shape)), tag + sizeof tag);
    }
    endTag(layout);
    return start + shape.end;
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

} // namespace

std::string formatHTML(std::string& html)
{
    cleanWhitespaceTrimmed(html);
    const std::string_view text(html);
    Formatter formatter(text);
    TagWriter writer;
    for (std::size_t runStart = 0;;) {
        // Tags often follow one another directly, with no run between them to search or write.
        std::size_t start = runStart;
        if (runStart == text.size() || text[runStart] != '<') {
            start = findTagStart(text, runStart);
            if (start == std::string_view::npos) {
                formatter.appendTrailingRun(text.substr(runStart));
                break;
            }
            // The run before a tag is written when its "<" is met, even when the tag never ends.
            formatter.appendText(text.substr(runStart, start - runStart));
        }
        if (isCommentStart(text, start)) [[unlikely]] {
            std::size_t end = writer.readComment(text, start);
            if (end == std::string_view::npos)
                break;
            formatter.appendTag(writer.tag(), writer.group(), writer.readable(), !writer.mayHoldOtherChars());
            runStart = end + 1;
            continue;
        }
        std::size_t end = formatter.appendReadTag(text, start);
        if (end == std::string_view::npos) {
            end = writer.read(text, start);
            // An unfinished tag at the end is dropped.
            if (end == std::string_view::npos)
                break;
            formatter.appendTag(writer.tag(), writer.group(), writer.readable(), !writer.mayHoldOtherChars());
        }
        runStart = end + 1;
    }
    return formatter.take();
}

} // namespace scriven
