/*
 * Cuts a tag's name out as a view into the caller's text.
 */
#include "control/html/TagText.h"

namespace scriven {

std::string_view tagName(std::string_view tag)
{
    std::size_t start = tag.starts_with("</") ? 2 : 1;
    std::size_t end = tag.find(' ');
    if (end == std::string_view::npos)
        end = tag.find('>');
    // For ">" the end is 0 and the start 1, so the subtraction below would wrap.
    if (end == std::string_view::npos || end < start)
        return {};
    return tag.substr(start, end - start);
}

} // namespace scriven
