#include "net/SimpleDOMParser.h"

#include <memory>
#include <string>
#include <utility>

#include "platform/runtime/Text.h"

namespace scriven {

namespace {

bool isEndTag(std::string_view tag) { return tag.starts_with("</"); }
bool isEmptyTag(std::string_view tag) { return tag.ends_with("/>"); }

// Comments, CDATA sections, declarations and processing instructions have no name, so they make no element.
std::string getTagName(std::string_view tag)
{
    std::string name;
    for (char c : tag) {
        if (c == '<' || c == '/')
            continue;
        if (c == '>' || c == '[' || c == ' ')
            break;
        if (c == '!' || c == '?')
            return {};
        name += c;
    }
    return name;
}

} // namespace

SimpleDOMParser::SimpleDOMParser(LogSink log) : log_(std::move(log)) {}

SimpleElementRef SimpleDOMParser::Parse(std::string_view s)
{
    if (trim(s).empty())
        return nullptr;
    try {
        stack_ = Stack();
        root_ = nullptr;
        std::size_t position = 0;
        while (position < s.size()) {
            std::string_view tag = getNextTag(s, position);
            if (tag.empty())
                break;
            processTag(tag);
            if (!isEndTag(tag) && !isEmptyTag(tag))
                readText(s, position);
        }
        if (stack_.Count() != 0)
            throw RuntimeError(err::SystemError, "The source XML document is not well-formed.",
                               "SimpleDOMParser.Parse");
        return root_;
    } catch (const RuntimeError& e) {
        log_(e.description());
    } catch (const std::exception& e) {
        if (trapRethrowsForeignErrors())
            throw;
        log_(e.what());
    }
    root_ = nullptr;
    return nullptr;
}

std::string_view SimpleDOMParser::getNextTag(std::string_view s, std::size_t& position) const
{
    std::size_t open = s.find('<', position);
    if (open == std::string_view::npos)
        return {};
    std::size_t close = s.find('>', open + 1);
    if (close == std::string_view::npos)
        return {};
    position = close + 1;
    while (position < s.size() && (s[position] == '\r' || s[position] == '\n'))
        ++position;
    return s.substr(open, close - open + 1);
}

void SimpleDOMParser::processTag(std::string_view tag)
{
    std::string name = getTagName(tag);
    if (name.empty())
        return;
    if (isEndTag(tag)) {
        PopElement(name);
        return;
    }
    pushElement(std::make_shared<SimpleElement>(std::move(name)), !isEmptyTag(tag));
}

void SimpleDOMParser::PopElement(const std::string& endName)
{
    SimpleElementRef open = stack_.Peek();
    if (!open)
        return;
    if (open->name != endName)
        throw RuntimeError(err::SystemError,
                           "The end element " + endName + " does not match the starting element " + open->name +
                               ".",
                           "SimpleDOMParser.PopElement");
    stack_.Pop();
}

void SimpleDOMParser::pushElement(const SimpleElementRef& se, bool staysOpen)
{
    // The last element on the top level is the root.
    if (SimpleElementRef open = stack_.Peek())
        open->ChildElements().Add(se);
    else
        root_ = se;
    if (staysOpen)
        stack_.Push(se);
}

void SimpleDOMParser::readText(std::string_view s, std::size_t& position)
{
    std::size_t next = s.find('<', position);
    if (next == std::string_view::npos || next == position)
        return;
    std::string_view text = trim(s.substr(position, next - position));
    position = next;
    setElementText(text);
}

void SimpleDOMParser::setElementText(std::string_view text)
{
    SimpleElementRef open = stack_.Peek();
    if (!open)
        return;
    SimpleElementRef lastChild = open->ChildElements().last();
    (lastChild ? lastChild : open)->Text = text;
}

} // namespace scriven
