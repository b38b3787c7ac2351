#include "control/html/FormatHTML.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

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
// No list name is longer than BLOCKQUOTE.
constexpr std::size_t kLongestTagName = 10;
constexpr std::string_view kDesignTime = "designtime";

TagGroup groupOf(std::string_view name)
{
    if (name.size() > kLongestTagName)
        return TagGroup::Other;
    // A name of other characters may still fold to a listed one.
    if (asciiPrefixLength(name) != name.size())
        return tagGroup(upperCase(name));
    char upper[kLongestTagName];
    for (std::size_t i = 0; i < name.size(); ++i)
        upper[i] = name[i] >= 'a' && name[i] <= 'z' ? static_cast<char>(name[i] - 'a' + 'A') : name[i];
    return tagGroup(std::string_view(upper, name.size()));
}

// The bytes a tag's scan stops at: its end, a new start, the blank between parts and the quotes.
constexpr auto kTagStops = [] {
    std::array<bool, 256> stops{};
    for (unsigned char c : {'>', '<', ' ', '"', '\''})
        stops[c] = true;
    return stops;
}();

// Writes a collected tag as the format has it: design-time attributes left out, the tag name and the
// attribute names lower-cased. The buffer is kept from tag to tag.
class TagWriter {
public:
    // Reads the tag whose "<" is at `start` and returns the index of its closing ">", or npos when the text
    // ends first. A "<" outside a quoted value starts the tag anew.
    std::size_t read(std::string_view html, std::size_t start)
    {
        length_ = 0;
        std::size_t partStart = start;
        bool first = true;
        for (std::size_t i = start + 1; i < html.size(); ++i) {
            char c = html[i];
            if (!kTagStops[static_cast<unsigned char>(c)])
                continue;
            switch (c) {
            case '>':
                writePart(html.substr(partStart, i - partStart), first);
                tag_[length_++] = '>';
                return i;
            case '<':
                length_ = 0;
                partStart = i;
                first = true;
                break;
            case ' ':
                writePart(html.substr(partStart, i - partStart), first);
                partStart = i + 1;
                first = false;
                break;
            default:
                // A value is quoted when its quote follows the "=" directly, and it runs to the same quote.
                if (html[i - 1] != '=')
                    break;
                i = html.find(c, i + 1);
                if (i == std::string_view::npos)
                    return i;
                break;
            }
        }
        return std::string_view::npos;
    }
    std::string_view tag() const { return std::string_view(tag_.data(), length_); }

private:
    // Makes room for `count` more bytes.
    char* room(std::size_t count)
    {
        if (length_ + count > tag_.size())
            tag_.resize(std::max(tag_.size() * 2, length_ + count));
        return tag_.data() + length_;
    }
    // A part with the blank before it, room left for the closing ">".
    void writePart(std::string_view part, bool first)
    {
        if (!first) {
            if (part.size() >= kDesignTime.size() && matchesIgnoringCase(part.data(), kDesignTime))
                return;
            *room(part.size() + 2) = ' ';
            ++length_;
        }
        char* out = room(part.size() + 1);
        std::size_t i = 0;
        for (; i < part.size() && part[i] != '='; ++i) {
            if (static_cast<unsigned char>(part[i]) >= 0x80)
                return writeOtherName(part);
            out[i] = asciiLower(part[i]);
        }
        std::memcpy(out + i, part.data() + i, part.size() - i);
        length_ += part.size();
    }
    // A name with characters beyond ASCII, lowered as the case map has it.
    void writeOtherName(std::string_view part)
    {
        std::size_t equals = std::min(part.find('='), part.size());
        std::string name = lowerCase(part.substr(0, equals));
        char* out = room(name.size() + part.size() - equals + 1);
        std::memcpy(out, name.data(), name.size());
        std::memcpy(out + name.size(), part.data() + equals, part.size() - equals);
        length_ += name.size() + part.size() - equals;
    }

    std::string tag_ = std::string(256, '\0');
    std::size_t length_ = 0;
};

// The output of one formatHTML call. It counts the characters of its last line as it grows, so no append
// looks back through the output, and writes U+00A2..U+00FF (the soft hyphen excepted) as "&#N;" as it
// appends them.
class Formatter {
public:
    explicit Formatter(std::size_t inputSize) : out_(inputSize + inputSize / 4 + 64, '\0') {}

    void appendText(std::string_view run);
    void appendTag(std::string_view tag);
    // The run after the last tag goes into a paragraph of its own, unwrapped and with its blanks.
    void appendTrailingRun(std::string_view run)
    {
        if (trim(run).empty())
            return;
        appendRaw("<p>");
        appendEncoded(run);
        appendRaw("</p>");
    }
    std::string take()
    {
        out_.resize(size_);
        return std::move(out_);
    }

private:
    std::size_t lastLineLength() const { return lineChars_ > kLongestMeasuredLine ? 0 : lineChars_; }
    // Makes room for `count` more bytes.
    char* room(std::size_t count)
    {
        if (size_ + count > out_.size())
            out_.resize(std::max(out_.size() * 2, size_ + count));
        return out_.data() + size_;
    }
    void appendRaw(std::string_view piece)
    {
        std::memcpy(room(piece.size()), piece.data(), piece.size());
        size_ += piece.size();
    }
    // Appends `piece` and returns the number of its characters as nextChar counts them.
    std::size_t appendEncoded(std::string_view piece);
    void append(std::string_view piece)
    {
        if (piece.empty())
            return;
        lineChars_ += appendEncoded(piece);
        atLineStart_ = false;
    }
    void endLine()
    {
        appendRaw("\r\n");
        lineChars_ = 0;
        atLineStart_ = true;
    }
    void newLine()
    {
        if (!atLineStart_)
            endLine();
    }
    void indent()
    {
        if (level_ <= 0)
            return;
        std::size_t blanks = static_cast<std::size_t>(level_) * 2;
        std::memset(room(blanks), ' ', blanks);
        size_ += blanks;
        lineChars_ += blanks;
        atLineStart_ = false;
    }

    std::string out_;
    std::size_t size_ = 0;
    std::size_t lineChars_ = 0;
    bool atLineStart_ = false;
    std::int64_t level_ = 0;
};

std::size_t Formatter::appendEncoded(std::string_view piece)
{
    static_assert(std::endian::native == std::endian::little);
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    // A reference is six bytes for a character of two, and a word is copied whole.
    char* const start = room(piece.size() * 3 + 8);
    char* out = start;
    const char* in = piece.data();
    const std::size_t size = piece.size();
    std::size_t chars = 0;
    for (std::size_t i = 0; i < size;) {
        if (i + 8 <= size) {
            std::uint64_t word;
            std::memcpy(&word, in + i, sizeof word);
            std::memcpy(out, &word, sizeof word);
            std::uint64_t high = word & kHighBits;
            std::size_t ascii = high ? static_cast<std::size_t>(std::countr_zero(high)) / 8 : 8;
            i += ascii;
            out += ascii;
            chars += ascii;
            if (ascii == 8)
                continue;
        }
        auto lead = static_cast<unsigned char>(in[i]);
        ++chars;
        if (lead < 0x80) {
            *out++ = in[i++];
            continue;
        }
        if ((lead == 0xC2 || lead == 0xC3) && i + 1 < size && (static_cast<unsigned char>(in[i + 1]) & 0xC0) == 0x80) {
            unsigned code = ((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(in[i + 1]) & 0x3Fu);
            if (code < 0xA2 || code == 0xAD) {
                std::memcpy(out, in + i, 2);
                out += 2;
            } else {
                const char reference[] = {'&', '#', static_cast<char>('0' + code / 100),
                                          static_cast<char>('0' + code / 10 % 10), static_cast<char>('0' + code % 10),
                                          ';'};
                std::memcpy(out, reference, sizeof reference);
                out += sizeof reference;
            }
            i += 2;
            continue;
        }
        std::size_t from = i;
        nextChar(piece, i);
        std::memcpy(out, in + from, i - from);
        out += i - from;
    }
    size_ += static_cast<std::size_t>(out - start);
    return chars;
}

// The first blank at or after the 60th character of the line ends it and stays at its end.
void Formatter::appendText(std::string_view run)
{
    if (trim(run).empty())
        return;
    if (atLineStart_)
        indent();
    std::size_t count = lastLineLength();
    std::size_t pending = 0; // start of what is not yet appended
    for (std::size_t pos = 0;;) {
        // The characters before the one that reaches the column cannot end the line.
        for (std::size_t skip = count + 1 < kWrapColumn ? kWrapColumn - 1 - count : 0;
             skip > 0 && pos < run.size();) {
            std::size_t ascii = asciiPrefixLength(run.substr(pos, skip));
            pos += ascii;
            skip -= ascii;
            if (skip > 0 && pos < run.size()) {
                nextChar(run, pos);
                --skip;
            }
        }
        std::size_t blank = run.find(' ', pos);
        if (blank == std::string_view::npos)
            break;
        pos = blank + 1;
        append(run.substr(pending, pos - pending));
        pending = pos;
        endLine();
        indent();
        count = lastLineLength();
    }
    append(run.substr(pending));
}

void Formatter::appendTag(std::string_view tag)
{
    TagGroup group = groupOf(tagName(tag));
    bool closing = tag.starts_with("</");
    switch (group) {
    case TagGroup::Inline:
    case TagGroup::Other:
        append(tag);
        return;
    case TagGroup::LineBreak:
        append(tag);
        endLine();
        return;
    case TagGroup::LineBlock:
        if (!closing) {
            newLine();
            indent();
            append(tag);
            ++level_;
            return;
        }
        if (atLineStart_) {
            --level_;
            indent();
            append(tag);
            endLine();
            return;
        }
        append(tag);
        endLine();
        --level_;
        return;
    case TagGroup::SingleLine:
        if (!closing) {
            newLine();
            indent();
        }
        append(tag);
        if (closing)
            endLine();
        return;
    case TagGroup::Container:
        newLine();
        if (closing)
            --level_;
        indent();
        append(tag);
        endLine();
        if (!closing)
            ++level_;
        return;
    case TagGroup::OwnLine:
        newLine();
        indent();
        append(tag);
        endLine();
        return;
    }
}

} // namespace

std::string formatHTML(std::string& html)
{
    cleanWhitespaceTrimmed(html);
    const std::string_view text(html);
    Formatter formatter(text.size());
    TagWriter writer;
    for (std::size_t runStart = 0;;) {
        std::size_t start = text.find('<', runStart);
        if (start == std::string_view::npos) {
            formatter.appendTrailingRun(text.substr(runStart));
            break;
        }
        // The run before a tag is written when its "<" is met, even when the tag never ends.
        formatter.appendText(text.substr(runStart, start - runStart));
        std::size_t end = writer.read(text, start);
        // An unfinished tag at the end is dropped.
        if (end == std::string_view::npos)
            break;
        formatter.appendTag(writer.tag());
        runStart = end + 1;
    }
    return formatter.take();
}

} // namespace scriven
