#pragma once

#include <string>
#include <string_view>

namespace scriven {

// A tag name as elements keep it: ASCII letters in upper case, every other byte as written.
std::string tagNameOf(std::string_view name);

// Groups of tag names (upper case) that the parser, the serializer and the text of the body treat alike.

// Elements that never have content and get no end tag.
bool isVoidTag(std::string_view tag);
// Elements whose content is raw text up to their end tag, written back unescaped.
bool isRawTextTag(std::string_view tag);
// Elements whose content is text with character references but no tags.
bool isEscapableRawTextTag(std::string_view tag);
// Elements that start a new line in the text of the body.
bool isBlockTag(std::string_view tag);
// Elements whose content is not part of the text of the body.
bool isHiddenTextTag(std::string_view tag);
// Elements that close an open P when they start.
bool closesParagraph(std::string_view tag);
// Elements that belong in the HEAD while the body has not begun.
bool isHeadTag(std::string_view tag);
// Elements that an end tag or an implied end never reaches across.
bool isScopeBoundary(std::string_view tag);

} // namespace scriven
