#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/editing/DHTMLSafe.h"

namespace scriven {

// A surface state written as markup of the body: "^" the anchor and "|" the focus of a text selection ("|"
// alone: the caret), "[" and "]" around an element selected as a control. Tests use none of the four
// characters otherwise.
struct MarkedBody {
    std::optional<DomPoint> anchor;
    std::optional<DomPoint> focus;
    std::shared_ptr<Element> control;
};

// Parses the markup into the body and finds the marks.
MarkedBody parseMarkup(Element& body, std::string_view markup);
// Puts the markup into the surface's body and selects what it marks (the load is not an undo step).
void loadMarkup(DHTMLSafe& surface, std::string_view markup);
// The body and its selection as markup.
std::string renderMarkup(DHTMLSafe& surface);
// The body is the one the markup gives, and the selection shows at the same places (the marks in the
// expected markup may sit on either side of a tag that shows nothing).
testing::AssertionResult showsMarkup(DHTMLSafe& surface, std::string_view expected);

} // namespace scriven
