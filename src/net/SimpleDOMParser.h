#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/SimpleElement.h"
#include "net/SimpleElementStore.h"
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
    // The same, with the elements viewing `s` itself instead of a copy: `s` is left empty, unless no element
    // comes back, when it keeps the text.
    SimpleElementRef ParseTakingText(std::string& s);

private:
    // Reads the text that `keep` gives a new store to hold.
    template <typename Keep>
    SimpleElementRef read(Keep keep);

    // An open element and where its children start in children_. A short name's end tag is recognised by
    // one compare of eight bytes: endTag holds the name and ">", endMask the bytes they take (none where the
    // name is too long or too near the end of the text).
    struct OpenElement {
        SimpleElement* element = nullptr;
        std::size_t firstChild = 0;
        std::uint64_t endTag = 1;
        std::uint64_t endMask = 0;
    };

    // The tag and its name (empty for a tag that makes no element).
    std::string_view getNextTag(std::string_view s, std::size_t& position, std::string_view& name);
    void processTag(std::string_view s, std::size_t& position, std::string_view tag, std::string_view name);
    void PopElement(std::string_view endName);
    // Takes the open element off the stack, its children made its own.
    void closeElement(OpenElement open);
    void pushElement(std::string_view s, std::string_view name, SimpleElement& se, bool staysOpen);
    // The text up to the next tag, when there is any before it.
    std::optional<std::string_view> readText(std::string_view s, std::size_t& position);
    void setElementText(std::string_view text);

    LogSink log_;
    std::shared_ptr<SimpleElementStore> store_;
    BasicStack<OpenElement> stack_;
    // The children of the open elements read so far, the innermost element's last; an element's list is
    // made once its end tag has come.
    std::vector<SimpleElement*> children_;
    SimpleElement* root_ = nullptr;
    std::string nameBytes_; // a tag name that is not one piece of the tag
};

} // namespace scriven
