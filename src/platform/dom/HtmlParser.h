#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/dom/Node.h"

namespace scriven {

class Document;
class Element;

// The tolerant parser: anything typed is accepted and nothing fails. Void elements, implied end tags (P, LI,
// TD, TH, TR, OPTION, DT, DD), TBODY implied in a TABLE, unknown tags kept, a stray "<" or a tag cut off by
// the end of the text kept as text. One pass, linear in the text, no recursion however deep the nesting.

// Replaces the document's content: prelude (doctype, comments), then HTML with HEAD and BODY.
void parseDocument(std::string_view html, Document& document);
// The nodes the text gives as the content of an element like `context` (for innerHTML and outerHTML).
std::vector<std::shared_ptr<Node>> parseFragment(std::string_view html, const Element& context);

// Plain text as nodes: text, with a BR for each line end (CR LF, LF or CR).
std::vector<std::shared_ptr<Node>> plainTextNodes(std::string_view text);

} // namespace scriven
