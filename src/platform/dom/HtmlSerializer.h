#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/dom/BodyText.h"
#include "platform/dom/Node.h"

namespace scriven {

// The one markup style: tag names in upper case, attribute names as stored, values quoted unless they hold
// only letters, digits and - . # % / :, an empty value as the bare name; in text &amp; &lt; &gt; and
// &nbsp; and every other character raw; no white space added. Linear and without recursion.

// The node and its content (outerHTML).
void appendMarkup(const Node& node, std::string& out);
// The content only (innerHTML; the whole document for the document node).
void appendContentMarkup(const Node& node, std::string& out);
// The same in a string of their own: sized to the text, which for a large document is half the memory of
// the grown string.
std::string contentMarkupOf(const Node& node);
std::string markupOf(const Node& node);
// The content markup handed to `take` in pieces of at least `pieceBytes` (but the last), so that a large
// document's markup is never held whole.
void writeContentMarkup(const Node& node, std::size_t pieceBytes, const std::function<void(std::string_view)>& take);
// About the length of the content markup, without its escapes: a walk over the nodes, not their text.
std::size_t contentMarkupLength(const Node& node);
// What lies between two points inside `ancestor`, with the elements cut by either point opened and closed
// around it (a text range's htmlText).
std::string markupBetween(const Node& ancestor, const DomPoint& start, const DomPoint& end);

} // namespace scriven
