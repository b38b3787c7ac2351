#pragma once

#include <string_view>

namespace scriven {

// How a tag is laid out: which lines it opens and ends and whether it changes the indentation level.
enum class TagGroup {
    Inline,     // written where it stands
    LineBlock,  // starts an indented line and raises the level until its closing tag ends the line
    SingleLine, // starts an indented line; its closing tag ends the line
    Container,  // a line of its own, the content one level deeper
    OwnLine,    // a line of its own, both tags, the level unchanged
    LineBreak,  // ends the line
    Other,      // comments, declarations and names we do not know: written where they stand
};

// The group of a tag name, its ASCII capitals taken as small letters. The bytes up to `readable` may be read,
// also where they lie beyond the name.
TagGroup tagGroup(std::string_view name, const char* readable);

} // namespace scriven
