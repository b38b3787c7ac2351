#include "control/html/TagText.h"

#include "platform/runtime/Text.h"

namespace scriven {

std::size_t findAttributeEnd(std::string_view tag, std::size_t start)
{
    std::size_t last = tag.empty() || tag.back() != '>' ? tag.size() : tag.size() - 1;
    char quote = 0;
    for (std::size_t i = start; i < last; ++i) {
        char c = tag[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == ' ') {
            return i;
        } else if ((c == '"' || c == '\'') && i > 0 && tag[i - 1] == '=') {
            quote = c;
        }
    }
    return last;
}

namespace {

// Calls `part(start, end)` for each part of the tag; a part after the first starts just after its blank.
template <typename Part>
std::size_t forEachPart(std::string_view tag, Part part)
{
    std::size_t start = 0;
    for (;;) {
        std::size_t end = findAttributeEnd(tag, start);
        part(start, end);
        if (end >= tag.size() || tag[end] != ' ')
            return end;
        start = end + 1;
    }
}

} // namespace

std::string removeDesignTimeAttributes(std::string_view tag)
{
    std::string out;
    out.reserve(tag.size());
    std::size_t end = forEachPart(tag, [&](std::size_t start, std::size_t end) {
        if (start == 0) {
            out.append(tag.substr(0, end));
            return;
        }
        std::string_view attribute = tag.substr(start, end - start);
        if (!startsWithIgnoringCase(attribute, "designtime"))
            out.append(tag.substr(start - 1, end - start + 1));
    });
    out.append(tag.substr(end));
    return out;
}

std::string lowercaseAttributeNames(std::string_view tag)
{
    std::string out;
    out.reserve(tag.size());
    std::size_t end = forEachPart(tag, [&](std::size_t start, std::size_t end) {
        if (start > 0)
            out += ' ';
        std::string_view part = tag.substr(start, end - start);
        std::size_t equals = part.find('=');
        if (equals == std::string_view::npos)
            equals = part.size();
        std::string_view name = part.substr(0, equals);
        // The names are nearly always ASCII, lowered where they are appended.
        if (asciiPrefixLength(name) != name.size()) {
            out.append(lowerCase(name));
        } else {
            for (char c : name)
                out += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        }
        out.append(part.substr(equals));
    });
    out.append(tag.substr(end));
    return out;
}

std::string_view tagName(std::string_view tag)
{
    std::size_t start = tag.starts_with("</") ? 2 : 1;
    std::size_t end = tag.find(' ');
    if (end == std::string_view::npos)
        end = tag.find('>');
    if (end == std::string_view::npos || end < start)
        return {};
    return tag.substr(start, end - start);
}

} // namespace scriven
