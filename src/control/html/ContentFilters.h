#pragma once

#include <string>

namespace scriven {

// Takes a server document's own styling out so that the editor's style sheet governs the look: link tags
// with a rel attribute (from the first one on, while each holds one), style blocks, and double-quoted class
// and style attributes. The result is `html` itself, changed in place.
std::string& stripStyles(std::string& html);

// What lies between the body's start and end tags, or the whole text when it has no body. The result is
// `html` itself, changed in place.
std::string& extractBodyHTML(std::string& html);

} // namespace scriven
