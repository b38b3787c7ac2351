#include "net/SimpleDOMParser.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>

#include "platform/runtime/ByteWords.h"
#include "platform/runtime/Text.h"

namespace scriven {

namespace {

bool isEndTag(std::string_view tag) { return tag.starts_with("</"); }
bool isEmptyTag(std::string_view tag) { return tag.ends_with("/>"); }

enum class InName : unsigned char { Name, End, Skipped, Nameless };

constexpr std::array<InName, 256> kInName = [] {
    std::array<InName, 256> table{};
    for (unsigned char c : std::string_view(">[ "))
        table[c] = InName::End;
    for (unsigned char c : std::string_view("</"))
        table[c] = InName::Skipped;
    for (unsigned char c : std::string_view("!?"))
        table[c] = InName::Nameless;
    return table;
}();

InName inName(char c) { return kInName[static_cast<unsigned char>(c)]; }
bool endsName(char c) { return inName(c) == InName::End; }
bool isSkippedInName(char c) { return inName(c) == InName::Skipped; }
bool marksNameless(char c) { return inName(c) == InName::Nameless; }

// Comments, CDATA sections, declarations and processing instructions have no name, so they make no element.
// "<" and "/" are left out wherever they stand; a name without them is a piece of the tag itself, any other
// is put together in `bytes`.
std::string_view getTagName(std::string_view tag, std::string& bytes)
{
    std::size_t i = 0;
    while (i < tag.size() && isSkippedInName(tag[i]))
        ++i;
    std::size_t start = i;
    for (; i < tag.size(); ++i) {
        char c = tag[i];
        if (endsName(c))
            return tag.substr(start, i - start);
        if (marksNameless(c))
            return {};
        if (isSkippedInName(c))
            break;
    }
    if (i == tag.size())
        return tag.substr(start);
    bytes.assign(tag.substr(start, i - start));
    for (; i < tag.size(); ++i) {
        char c = tag[i];
        if (endsName(c))
            break;
        if (marksNameless(c))
            return {};
        if (!isSkippedInName(c))
            bytes += c;
    }
    return bytes;
}

// Tags and texts are short: a plain loop finds their ends sooner than a library search would start.
std::size_t find(std::string_view s, char c, std::size_t from)
{
    for (; from < s.size(); ++from) {
        if (s[from] == c)
            return from;
    }
    return std::string_view::npos;
}

// Names are a few bytes long: compared in place rather than through a library call.
bool sameBytes(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

// A piece of the text whose bounds are already known to lie inside it.
std::string_view piece(std::string_view s, std::size_t from, std::size_t length)
{
    return {s.data() + from, length};
}

// The start of the next tag after a text: eight bytes are looked at a time. Of the bytes marked in a word
// the lowest is always a true match.
std::size_t findTagStart(std::string_view s, std::size_t from)
{
    for (; from + 8 <= s.size(); from += 8) {
        if (std::uint64_t found = markEqual(loadWord(s.data() + from), '<'))
            return from + firstMarked(found);
    }
    return find(s, '<', from);
}

void skipLineEnds(std::string_view s, std::size_t& position)
{
    // Both line-end bytes lie below the first printable one, which rules most bytes out at one compare.
    while (position < s.size() && static_cast<unsigned char>(s[position]) <= '\r' &&
           (s[position] == '\r' || s[position] == '\n'))
        ++position;
}

[[noreturn, gnu::noinline, gnu::cold]] void throwEndMismatch(std::string_view endName,
                                                            std::string_view openName)
{
    throw RuntimeError(err::SystemError,
                       "The end element " + std::string(endName) + " does not match the starting element " +
                           std::string(openName) + ".",
                       "SimpleDOMParser.PopElement");
}

} // namespace

// The steps of the reading loop below run once per tag or text; they are kept in the loop, where they cost
// no calls.

SimpleDOMParser::SimpleDOMParser(LogSink log) : log_(std::move(log)) {}

SimpleElementRef SimpleDOMParser::Parse(std::string_view s)
{
    if (trim(s).empty())
        return nullptr;
    // The elements' names and texts are pieces of the store's copy.
    return read([s](const std::shared_ptr<SimpleElementStore>& store) { return store->keep(s); });
}

SimpleElementRef SimpleDOMParser::ParseTakingText(std::string& s)
{
    if (trim(s).empty())
        return nullptr;
    std::shared_ptr<SimpleElementStore> taker;
    SimpleElementRef root = read([&](const std::shared_ptr<SimpleElementStore>& store) {
        taker = store;
        return store->keepDocument(s);
    });
    if (!root && taker)
        taker->giveBack(s);
    return root;
}

template <typename Keep>
SimpleElementRef SimpleDOMParser::read(Keep keep)
{
    try {
        return raisingOutOfMemory([&]() -> SimpleElementRef {
            store_ = std::make_shared<SimpleElementStore>();
            std::string_view s = keep(store_);
            stack_ = {};
            children_.clear();
            root_ = nullptr;
            std::size_t position = 0;
            while (position < s.size()) {
                std::string_view name;
                std::string_view tag = getNextTag(s, position, name);
                if (tag.empty())
                    break;
                processTag(s, position, tag, name);
            }
            if (stack_.Count() != 0)
                throw RuntimeError(err::SystemError, "The source XML document is not well-formed.",
                                   "SimpleDOMParser.Parse");
            SimpleElementRef root = root_ ? store_->refTo(*root_) : nullptr;
            root_ = nullptr;
            store_ = nullptr;
            return root;
        });
    } catch (const RuntimeError& e) {
        log_(e.description());
    } catch (const std::exception& e) {
        if (trapRethrowsForeignErrors())
            throw;
        log_(e.what());
    }
    root_ = nullptr;
    store_ = nullptr;
    return nullptr;
}

[[gnu::always_inline]] inline std::string_view
SimpleDOMParser::getNextTag(std::string_view s, std::size_t& position, std::string_view& name)
{
    std::size_t open = find(s, '<', position);
    if (open == std::string_view::npos)
        return {};
    // The name is read on the way to the ">"; one broken up by "<" or "/" is put together apart once the
    // tag's end is known.
    std::size_t i = open + 1;
    bool plainName = true;
    if (i < s.size() && s[i] == '/') {
        ++i;
        // Mostly the end tag of the open element: matched against its name, it need not be read apart, and
        // the element is closed right here.
        if (OpenElement top = stack_.Peek(); top.element) {
            std::string_view openName = top.element->name;
            std::size_t end = i + openName.size();
            if ((i + 8 <= s.size() && (loadWord(s.data() + i) & top.endMask) == top.endTag) ||
                (end < s.size() && s[end] == '>' && sameBytes(s.substr(i, openName.size()), openName))) {
                closeElement(top);
                name = {};
                position = end + 1;
                skipLineEnds(s, position);
                return piece(s, open, end - open + 1);
            }
        }
    }
    std::size_t nameStart = i;
    while (i < s.size() && inName(s[i]) == InName::Name)
        ++i;
    if (i < s.size() && isSkippedInName(s[i]))
        plainName = false;
    std::size_t close = i < s.size() && s[i] == '>' ? i : find(s, '>', i);
    if (close == std::string_view::npos)
        return {};
    std::string_view tag = piece(s, open, close - open + 1);
    if (!plainName)
        name = getTagName(tag, nameBytes_);
    else if (i < s.size() && marksNameless(s[i]))
        name = {};
    else
        name = piece(s, nameStart, i - nameStart);
    position = close + 1;
    skipLineEnds(s, position);
    return tag;
}

[[gnu::always_inline]] inline void SimpleDOMParser::processTag(std::string_view s, std::size_t& position,
                                                               std::string_view tag, std::string_view name)
{
    if (isEndTag(tag)) {
        if (!name.empty())
            PopElement(name);
        return;
    }
    bool staysOpen = !isEmptyTag(tag);
    // The text after a start tag is the new element's own, so the element is made with it; after a nameless
    // tag it goes to the open element's last child.
    std::optional<std::string_view> text = staysOpen ? readText(s, position) : std::nullopt;
    if (name.empty()) {
        if (text)
            setElementText(*text);
        return;
    }
    if (name.data() == nameBytes_.data())
        name = store_->keep(name);
    pushElement(s, name, store_->make(name, text.value_or(std::string_view())), staysOpen);
}

[[gnu::always_inline]] inline void SimpleDOMParser::PopElement(std::string_view endName)
{
    OpenElement open = stack_.Peek();
    if (!open.element)
        return;
    if (endName.data() != open.element->name.data() && !sameBytes(open.element->name, endName))
        throwEndMismatch(endName, open.element->name);
    closeElement(open);
}

[[gnu::always_inline]] inline void SimpleDOMParser::closeElement(OpenElement open)
{
    stack_.Pop();
    // Most elements are leaves: they have no list to be made.
    if (children_.size() == open.firstChild)
        return;
    store_->setChildren(*open.element, std::span(children_).subspan(open.firstChild));
    children_.resize(open.firstChild);
}

[[gnu::always_inline]] inline void SimpleDOMParser::pushElement(std::string_view s, std::string_view name,
                                                                 SimpleElement& se, bool staysOpen)
{
    // The last element on the top level is the root.
    if (stack_.Count() != 0)
        children_.push_back(&se);
    else
        root_ = &se;
    if (!staysOpen)
        return;
    OpenElement open{&se, children_.size()};
    // The name's eight bytes are read where it stands in the text when there are that many.
    auto at = reinterpret_cast<std::uintptr_t>(name.data());
    auto begin = reinterpret_cast<std::uintptr_t>(s.data());
    if (name.size() < 8 && at >= begin && at - begin + 8 <= s.size()) {
        std::size_t bits = 8 * name.size();
        std::uint64_t nameMask = (std::uint64_t{1} << bits) - 1;
        open.endMask = bits == 56 ? ~std::uint64_t{0} : (std::uint64_t{1} << (bits + 8)) - 1;
        open.endTag = (loadWord(name.data()) & nameMask) | (std::uint64_t{'>'} << bits);
    }
    stack_.Push(open);
}

[[gnu::always_inline]] inline std::optional<std::string_view> SimpleDOMParser::readText(std::string_view s,
                                                                                      std::size_t& position)
{
    std::size_t next = findTagStart(s, position);
    if (next == std::string_view::npos || next == position)
        return std::nullopt;
    std::string_view text = piece(s, position, next - position);
    position = next;
    if (text.front() == ' ' || text.back() == ' ')
        return trim(text);
    return text;
}

[[gnu::always_inline]] inline void SimpleDOMParser::setElementText(std::string_view text)
{
    OpenElement open = stack_.Peek();
    if (!open.element)
        return;
    SimpleElement* lastChild = children_.size() > open.firstChild ? children_.back() : open.element;
    SimpleElementStore::setText(*lastChild, text);
}

} // namespace scriven
