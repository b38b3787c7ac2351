// `stripStyles` and `extractBodyHTML` on any text. The style filter, which works in one pass, removes
// exactly what removing the first item and looking again from the start removes; the body is the text
// between the first "<body ...>" and the first "</body" after it, or the whole text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "control/html/ContentFilters.h"

namespace {

using scriven::fuzz::check;

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// `word` in lower case.
std::size_t find(std::string_view text, std::string_view word, std::size_t from = 0)
{
    if (from > text.size())
        return std::string_view::npos;
    auto at = std::search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), word.begin(), word.end(),
                          [](char a, char b) { return lower(a) == b; });
    return at == text.end() ? std::string_view::npos : static_cast<std::size_t>(at - text.begin());
}

constexpr std::size_t npos = std::string::npos;

// Whether `at` lies inside a comment: after a "<!--" that no "-->" closes before it.
bool insideComment(std::string_view html, std::size_t at)
{
    std::string_view before = html.substr(0, at);
    bool inside = false;
    for (std::size_t from = 0;;) {
        std::string_view marker = inside ? "-->" : "<!--";
        std::size_t hit = before.find(marker, from);
        if (hit == std::string_view::npos)
            return inside;
        inside = !inside;
        from = hit + marker.size();
    }
}

// The first `word` outside the comments.
std::size_t findItem(std::string_view text, std::string_view word)
{
    std::size_t at = find(text, word);
    while (at != std::string_view::npos && insideComment(text, at))
        at = find(text, word, at + 1);
    return at;
}

// The filters as their definition reads: remove the first item, then look again from the start. A word
// inside a comment starts no item.
std::string stripOneAtATime(std::string html)
{
    for (;;) {
        std::size_t at = findItem(html, "<link ");
        std::size_t close = at == npos ? npos : html.find('>', at + 6);
        if (close == npos)
            break;
        std::string_view tag = std::string_view(html).substr(at, close + 1 - at);
        if (find(tag, "stylesheet") == npos && find(tag, " rel") == npos)
            break;
        html.erase(at, close + 1 - at);
    }
    for (;;) {
        std::size_t at = findItem(html, "<style");
        std::size_t startClose = at == npos ? npos : html.find('>', at + 6);
        std::size_t end = startClose == npos ? npos : find(html, "</style", startClose + 1);
        std::size_t endClose = end == npos ? npos : html.find('>', end);
        if (endClose == npos)
            break;
        html.erase(at, endClose + 1 - at);
    }
    for (std::string_view attribute : {" class=\"", " style=\""}) {
        for (;;) {
            std::size_t at = findItem(html, attribute);
            std::size_t close = at == npos ? npos : html.find('"', at + attribute.size());
            if (close == npos)
                break;
            html.erase(at, close + 1 - at);
        }
    }
    return html;
}

// The text between the body's tags; without a ">" after "<body" the end tag is looked for from the start.
std::string bodyOf(const std::string& html)
{
    std::size_t start = find(html, "<body");
    if (start == npos)
        return html;
    std::size_t startClose = html.find('>', start);
    std::size_t content = startClose == npos ? 0 : startClose + 1;
    std::size_t end = find(html, "</body", content);
    if (end == npos || html.find('>', end) == npos)
        return html;
    return html.substr(content, end - content);
}

void checkBody(const std::string& input)
{
    std::string html = input;
    const std::string& body = scriven::extractBodyHTML(html);
    check(&body == &html);
    check(body == bodyOf(input));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);

    std::string html = input;
    const std::string& stripped = scriven::stripStyles(html);
    check(&stripped == &html);
    check(stripped == stripOneAtATime(input));

    checkBody(input);
    checkBody(stripped);
    // A body that is there is always cut out.
    std::string page = "<html><body bgcolor=white>" + input + "</body></html>";
    std::string expected = input.substr(0, std::min(find(input, "</body"), input.size()));
    if (find(input, "<body") == npos)
        check(scriven::extractBodyHTML(page) == expected);
    return 0;
}
