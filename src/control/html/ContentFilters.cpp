#include "control/html/ContentFilters.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "control/html/SearchIgnoringCase.h"

namespace scriven {

namespace {

// Each filter pass removes the first item it finds and then looks again from the start. Text before a
// removed item holds no item, so the pass goes once from front to back instead: the kept text gathers at
// the front of the buffer and the unread text stays behind a gap, and an item that a removal joins across
// the gap is still found, because each search first tries the kept text's last characters.
//
// A comment is one whole tag: a word found inside one is no item, so that a quote or a "<style" in a comment
// takes nothing after the comment with it.
class RemovalScan {
public:
    explicit RemovalScan(std::string& text) : text_(text) {}

    // Moves just past the next occurrence of the lower-case `word`; false at the end of the text.
    bool seek(std::string_view word)
    {
        const std::size_t k = word.size();
        for (std::size_t start = kept_ >= k ? kept_ - k + 1 : 0; start < kept_; ++start) {
            std::size_t fromKept = kept_ - start;
            if (next_ + (k - fromKept) > text_.size())
                break;
            if (matchesAcrossGap(start, word)) {
                keep(k - fromKept);
                return true;
            }
        }
        std::size_t hit = findIgnoringCase(unread(), word);
        if (hit == std::string_view::npos) {
            keep(text_.size() - next_);
            return false;
        }
        keep(hit + k);
        return true;
    }
    // Whether the `length` characters just found lie inside a comment. The comments are followed through
    // the kept text as the scan moves on.
    bool foundInComment(std::size_t length)
    {
        const std::size_t at = kept_ - length;
        const std::string_view kept(text_.data(), at);
        for (;;) {
            std::string_view marker = inComment_ ? "-->" : "<!--";
            std::size_t hit = findMarker(kept, marker, commentScan_);
            if (hit == std::string_view::npos) {
                // A marker may still end in the characters not yet followed.
                commentScan_ = std::max(commentScan_, at >= marker.size() ? at - marker.size() + 1 : 0);
                return inComment_;
            }
            inComment_ = !inComment_;
            commentScan_ = markerEnd_ = hit + marker.size();
        }
    }
    std::string_view found(std::size_t length) const
    {
        return std::string_view(text_).substr(kept_ - length, length);
    }
    std::string_view unread() const { return std::string_view(text_).substr(next_); }
    // Removes the `length` characters just found and the `count` unread ones after them.
    void remove(std::size_t length, std::size_t count)
    {
        kept_ -= length;
        next_ += count;
        // An item joined across the gap may start in text already followed for comments; what follows it
        // is new text, so a marker may start there again (no item overlaps a marker, so never before the
        // last one found).
        const std::size_t longest = 3; // a marker's length less one
        commentScan_ = std::min(commentScan_, std::max(markerEnd_, kept_ >= longest ? kept_ - longest : 0));
    }
    // Closes the gap: the text is the kept text and everything not yet read.
    void finish() { text_.erase(kept_, next_ - kept_); }

private:
    // The first "<!--" or "-->" at or after `from`. Both are found by their second character, which
    // markup holds far less often than the "<" or "-" they start with.
    static std::size_t findMarker(std::string_view text, std::string_view marker, std::size_t from)
    {
        for (std::size_t i = from + 1; i < text.size(); ++i) {
            const void* hit = std::memchr(text.data() + i, marker[1], text.size() - i);
            if (!hit)
                break;
            i = static_cast<std::size_t>(static_cast<const char*>(hit) - text.data());
            if (text[i - 1] == marker[0] && text.substr(i + 1, marker.size() - 2) == marker.substr(2))
                return i - 1;
        }
        return std::string_view::npos;
    }
    // Moves `count` unread characters to the end of the kept text.
    void keep(std::size_t count)
    {
        if (kept_ != next_)
            std::memmove(text_.data() + kept_, text_.data() + next_, count);
        kept_ += count;
        next_ += count;
    }
    bool matchesAcrossGap(std::size_t start, std::string_view word) const
    {
        for (std::size_t i = 0; i < word.size(); ++i) {
            std::size_t at = start + i < kept_ ? start + i : next_ + (start + i - kept_);
            if (asciiLower(text_[at]) != word[i])
                return false;
        }
        return true;
    }

    std::string& text_;
    std::size_t kept_ = 0;
    std::size_t next_ = 0;
    bool inComment_ = false;
    std::size_t commentScan_ = 0; // the kept text before it has been followed for comments
    std::size_t markerEnd_ = 0;   // the end of the last comment marker found
};

constexpr std::string_view kLink = "<link ";
constexpr std::string_view kStyleStart = "<style";
constexpr std::string_view kStyleEnd = "</style";

// Any rel attribute counts, whatever its value.
bool isStylesheetLink(std::string_view tag)
{
    return findIgnoringCase(tag, "stylesheet") != std::string_view::npos ||
           findIgnoringCase(tag, " rel") != std::string_view::npos;
}

// Removes the first link tag while it is a style-sheet link; the first other link tag ends the pass.
void removeStylesheetLinks(std::string& html)
{
    RemovalScan scan(html);
    while (scan.seek(kLink)) {
        if (scan.foundInComment(kLink.size()))
            continue;
        std::string_view rest = scan.unread();
        std::size_t close = rest.find('>');
        if (close == std::string_view::npos)
            break;
        std::string tag(scan.found(kLink.size()));
        tag.append(rest.substr(0, close + 1));
        if (!isStylesheetLink(tag))
            break;
        scan.remove(kLink.size(), close + 1);
    }
    scan.finish();
}

// Removes each style block from "<style" through the ">" of its end tag; a block without its end tag ends
// the pass.
void removeStyleBlocks(std::string& html)
{
    RemovalScan scan(html);
    while (scan.seek(kStyleStart)) {
        if (scan.foundInComment(kStyleStart.size()))
            continue;
        std::string_view rest = scan.unread();
        std::size_t startClose = rest.find('>');
        if (startClose == std::string_view::npos)
            break;
        std::size_t end = findIgnoringCase(rest, kStyleEnd, startClose + 1);
        if (end == std::string_view::npos)
            break;
        std::size_t endClose = rest.find('>', end);
        if (endClose == std::string_view::npos)
            break;
        scan.remove(kStyleStart.size(), endClose + 1);
    }
    scan.finish();
}

// Removes each attribute that starts with `attribute` (its blank, name, "=" and opening double quote)
// through its closing double quote; a value without one ends the pass.
void removeQuotedAttributes(std::string& html, std::string_view attribute)
{
    RemovalScan scan(html);
    while (scan.seek(attribute)) {
        if (scan.foundInComment(attribute.size()))
            continue;
        std::size_t close = scan.unread().find('"');
        if (close == std::string_view::npos)
            break;
        scan.remove(attribute.size(), close + 1);
    }
    scan.finish();
}

} // namespace

std::string& stripStyles(std::string& html)
{
    removeStylesheetLinks(html);
    removeStyleBlocks(html);
    removeQuotedAttributes(html, " class=\"");
    removeQuotedAttributes(html, " style=\"");
    return html;
}

std::string& extractBodyHTML(std::string& html)
{
    std::size_t start = findIgnoringCase(html, "<body");
    if (start == std::string::npos)
        return html;
    // Without a ">" after "<body" the end tag is looked for from the start of the text.
    std::size_t startClose = html.find('>', start);
    std::size_t content = startClose == std::string::npos ? 0 : startClose + 1;
    std::size_t end = findIgnoringCase(html, "</body", content);
    if (end == std::string::npos || html.find('>', end) == std::string::npos)
        return html;
    html.erase(end);
    html.erase(0, content);
    return html;
}

} // namespace scriven
