#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace scriven {

// A tag name as elements keep it: ASCII letters in upper case, every other byte as written.
std::string tagNameOf(std::string_view name);

// Groups of tag names (upper case) that the parser, the serializer and the text of the body treat alike.
enum TagGroup : unsigned {
    // Elements that never have content and get no end tag.
    VoidTag = 1,
    // Elements whose content is raw text up to their end tag, written back unescaped.
    RawTextTag = 2,
    // Elements whose content is text with character references but no tags.
    EscapableRawTextTag = 4,
    // Elements that start a new line in the text of the body.
    BlockTag = 8,
    // Elements whose content is not part of the text of the body.
    HiddenTextTag = 16,
    // Elements that close an open P when they start.
    ClosesParagraphTag = 32,
    // Elements that belong in the HEAD while the body has not begun.
    HeadTag = 64,
    // Elements that an end tag or an implied end never reaches across.
    ScopeBoundaryTag = 128,
};

// A tag name with its groups. Every element of a name the tables know shares one of these, so a large
// document keeps each name once and answers the group questions without looking the name up.
struct TagName {
    std::string name;
    unsigned groups = 0;
    // Position among the known names (below kKnownTagCount); kKnownTagCount for any other name.
    std::size_t index = 0;
};

inline constexpr std::size_t kKnownTagCount = 103;

// The shared entry of an upper-case name, or null when the tables do not know it.
const TagName* knownTag(std::string_view upperName);
// The shared entry of that known name (a literal of the tables).
const TagName& knownTagNamed(std::string_view upperName);

bool isVoidTag(std::string_view tag);
bool isRawTextTag(std::string_view tag);
bool isEscapableRawTextTag(std::string_view tag);
bool isBlockTag(std::string_view tag);
bool isHiddenTextTag(std::string_view tag);
// Elements whose white space is text as it stands (upper-case names).
bool isPreformattedTag(std::string_view tag);
bool closesParagraph(std::string_view tag);
bool isHeadTag(std::string_view tag);
bool isScopeBoundary(std::string_view tag);

} // namespace scriven
