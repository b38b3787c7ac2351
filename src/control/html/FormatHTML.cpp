#include "control/html/FormatHTML.h"

#include <cstdint>
#include <string_view>

#include "control/html/CleanWhitespace.h"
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

// Characters U+00A2..U+00FF except the soft hyphen become "&#N;". In UTF-8 they are the two-byte
// sequences led by C2 or C3, so the scan stays on bytes.
std::string encodeEntities(std::string_view s)
{
    std::string out;
    out.reserve(s.size() + s.size() / 8);
    std::size_t copied = 0;
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        i += asciiPrefixLength(s.substr(i));
        if (i + 1 >= s.size())
            break;
        auto lead = static_cast<unsigned char>(s[i]);
        if (lead != 0xC2 && lead != 0xC3)
            continue;
        auto trail = static_cast<unsigned char>(s[i + 1]);
        unsigned code = ((lead & 0x1Fu) << 6) | (trail & 0x3Fu);
        if ((trail & 0xC0) != 0x80 || code < 0xA2 || code == 0xAD)
            continue;
        out.append(s.substr(copied, i - copied)).append("&#").append(std::to_string(code)) += ';';
        copied = i + 2;
        ++i;
    }
    out.append(s.substr(copied));
    return out;
}

// Characters as nextChar counts them, without decoding the ASCII ones.
std::size_t countChars(std::string_view s)
{
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < s.size(); ++count) {
        std::size_t ascii = asciiPrefixLength(s.substr(pos));
        pos += ascii;
        count += ascii;
        if (pos == s.size())
            break;
        nextChar(s, pos);
    }
    return count;
}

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

// The output of one formatHTML call. It counts the characters of its last line as it grows, so no append
// looks back through the output.
class Formatter {
public:
    explicit Formatter(std::size_t inputSize) { out_.reserve(inputSize + inputSize / 4); }

    void appendText(std::string_view run);
    void appendTag(std::string_view collected);
    // The run after the last tag goes into a paragraph of its own, unwrapped and with its blanks.
    void appendTrailingRun(std::string_view run)
    {
        if (!trim(run).empty())
            out_.append("<p>").append(run).append("</p>");
    }
    std::string& text() { return out_; }

private:
    bool atLineStart() const { return out_.ends_with("\r\n"); }
    std::size_t lastLineLength() const { return lineChars_ > kLongestMeasuredLine ? 0 : lineChars_; }
    void append(std::string_view piece)
    {
        out_.append(piece);
        lineChars_ += countChars(piece);
    }
    void endLine()
    {
        out_.append("\r\n");
        lineChars_ = 0;
    }
    void newLine()
    {
        if (!atLineStart())
            endLine();
    }
    void indent()
    {
        if (level_ <= 0)
            return;
        std::size_t blanks = static_cast<std::size_t>(level_) * 2;
        out_.append(blanks, ' ');
        lineChars_ += blanks;
    }

    std::string out_;
    std::size_t lineChars_ = 0;
    std::int64_t level_ = 0;
};

void Formatter::appendText(std::string_view run)
{
    if (trim(run).empty())
        return;
    if (atLineStart())
        indent();
    std::size_t count = lastLineLength();
    std::size_t pending = 0; // start of what is not yet appended
    for (std::size_t pos = 0; pos < run.size();) {
        char c = run[pos];
        if (static_cast<unsigned char>(c) < 0x80)
            ++pos;
        else
            nextChar(run, pos);
        ++count;
        if (c == ' ' && count >= kWrapColumn) {
            append(run.substr(pending, pos - pending));
            pending = pos;
            endLine();
            indent();
            count = lastLineLength();
        }
    }
    append(run.substr(pending));
}

void Formatter::appendTag(std::string_view collected)
{
    std::string tag = lowercaseAttributeNames(removeDesignTimeAttributes(collected));
    std::string_view name = tagName(tag);
    TagGroup group = groupOf(name);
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
        if (atLineStart()) {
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
    html = cleanWhitespace(html);
    Formatter formatter(html.size());
    std::size_t runStart = 0, tagStart = 0;
    bool inTag = false;
    char quote = 0; // the quote of the attribute value being read, which holds "<" and ">" as text
    for (std::size_t i = 0; i < html.size(); ++i) {
        // Text and quoted values are passed over to the one byte that ends them.
        if (quote) {
            i = html.find(quote, i);
            if (i == std::string::npos)
                break;
            quote = 0;
            continue;
        }
        if (!inTag) {
            i = html.find('<', i);
            if (i == std::string::npos)
                break;
        }
        char c = html[i];
        if (c == '<') {
            // A "<" inside an unfinished tag starts the tag anew.
            if (!inTag)
                formatter.appendText(std::string_view(html).substr(runStart, i - runStart));
            inTag = true;
            tagStart = i;
            continue;
        }
        if ((c == '"' || c == '\'') && html[i - 1] == '=') {
            quote = c;
            continue;
        }
        if (c == '>') {
            formatter.appendTag(std::string_view(html).substr(tagStart, i + 1 - tagStart));
            inTag = false;
            runStart = i + 1;
        }
    }
    // An unfinished tag at the end is dropped.
    if (!inTag)
        formatter.appendTrailingRun(std::string_view(html).substr(runStart));
    return encodeEntities(formatter.text());
}

} // namespace scriven
