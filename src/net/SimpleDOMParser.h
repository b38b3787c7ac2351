#pragma once

#include <cstddef>
#include <string_view>

#include "net/SimpleElement.h"
#include "net/Stack.h"
#include "platform/runtime/RuntimeError.h"

namespace scriven {

// Reads the small XML documents the server answers with: start, end and empty-element tags and the text
// right after a start tag. Comments, declarations and processing instructions are skipped; attributes and
// character entities are left as written.
class SimpleDOMParser {
public:
    explicit SimpleDOMParser(LogSink log);

    // The root element, or no element for a blank or unreadable document. Never raises: the error's
    // description goes to the log.
    SimpleElementRef Parse(std::string_view s);

private:
    std::string_view getNextTag(std::string_view s, std::size_t& position) const;
    void processTag(std::string_view tag);
    void PopElement(const std::string& endName);
    void pushElement(const SimpleElementRef& se, bool staysOpen);
    void readText(std::string_view s, std::size_t& position);
    void setElementText(std::string_view text);

    LogSink log_;
    Stack stack_;
    SimpleElementRef root_;
};

} // namespace scriven
