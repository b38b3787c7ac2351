/*
 * Gives each text-range and control-range member of Range a default body that raises the
 * unsupported-member error. A derived range overrides the members its kind has, so a call through
 * the base to one it lacks ends in unsupported(). isControlRange, select and scrollIntoView get no
 * default and must be overridden.
 */
#include "platform/dom/Range.h"

#include "platform/runtime/RuntimeError.h"

namespace scriven {

namespace {

// Being [[noreturn]] lets the value-returning bodies below go without a return statement.
[[noreturn]] void unsupported() { throw RuntimeError(err::ObjectDoesntSupport); }

} // namespace

std::shared_ptr<Element> Range::parentElement() { unsupported(); }
void Range::collapse(bool) { unsupported(); }
bool Range::isEqual(const Range&) const { unsupported(); }
std::shared_ptr<Range> Range::duplicate() const { unsupported(); }
std::string Range::text() const { unsupported(); }
void Range::setText(std::string_view) { unsupported(); }
std::string Range::htmlText() const { unsupported(); }
void Range::pasteHTML(std::string_view) { unsupported(); }
bool Range::expand(std::string_view) { unsupported(); }
int Range::move(std::string_view, int) { unsupported(); }
int Range::moveStart(std::string_view, int) { unsupported(); }
int Range::moveEnd(std::string_view, int) { unsupported(); }
void Range::moveToElementText(Element&) { unsupported(); }
std::shared_ptr<Element> Range::item(int) const { unsupported(); }
int Range::length() const { unsupported(); }
void Range::add(std::shared_ptr<Element>) { unsupported(); }
std::shared_ptr<Element> Range::commonParentElement() const { unsupported(); }

} // namespace scriven
