#include "platform/dom/HtmlSerializer.h"

#include <string_view>
#include <vector>

#include "platform/dom/Element.h"
#include "platform/dom/TagSets.h"

namespace scriven {

namespace {

bool isPlainValueChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '#' || c == '%' || c == '/' || c == ':';
}

void appendAttributeValue(std::string_view value, std::string& out)
{
    bool plain = true;
    for (char c : value) {
        if (!isPlainValueChar(c)) {
            plain = false;
            break;
        }
    }
    if (plain) {
        out.append(value);
        return;
    }
    out.push_back('"');
    for (char c : value) {
        if (c == '&')
            out.append("&amp;");
        else if (c == '"')
            out.append("&quot;");
        else
            out.push_back(c);
    }
    out.push_back('"');
}

void appendEscapedText(std::string_view text, std::string& out)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '&')
            out.append("&amp;");
        else if (c == '<')
            out.append("&lt;");
        else if (c == '>')
            out.append("&gt;");
        else if (c == '\xC2' && i + 1 < text.size() && text[i + 1] == '\xA0') {
            out.append("&nbsp;");
            ++i;
        } else
            out.push_back(c);
    }
}

void appendStartTag(const Element& element, std::string& out)
{
    out.push_back('<');
    out.append(element.tagName());
    for (const auto& attribute : element.attributes()) {
        out.push_back(' ');
        out.append(attribute.name);
        if (attribute.value.empty())
            continue;
        out.push_back('=');
        appendAttributeValue(attribute.value, out);
    }
    out.push_back('>');
}

void appendEndTag(const Element& element, std::string& out)
{
    if (isVoidTag(element.tagName()))
        return;
    out.append("</");
    out.append(element.tagName());
    out.push_back('>');
}

bool writesRaw(const Node& text)
{
    const Node* parent = text.parentNode();
    return parent && parent->isElement() && isRawTextTag(static_cast<const Element*>(parent)->tagName());
}

void appendText(const Node& text, std::string_view part, std::string& out)
{
    if (writesRaw(text))
        out.append(part);
    else
        appendEscapedText(part, out);
}

// Everything but the content of elements.
void appendLeaf(const Node& node, std::string& out)
{
    switch (node.kind()) {
    case NodeKind::Text:
        appendText(node, node.data(), out);
        break;
    case NodeKind::Comment:
        out.append("<!--");
        out.append(node.data());
        out.append("-->");
        break;
    case NodeKind::Declaration:
        out.push_back('<');
        out.append(node.data());
        out.push_back('>');
        break;
    default:
        break;
    }
}

struct Frame {
    const Node* node;
    std::size_t next;
};

} // namespace

void appendContentMarkup(const Node& root, std::string& out)
{
    std::vector<Frame> stack{{&root, 0}};
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next >= frame.node->childCount()) {
            if (frame.node != &root)
                appendEndTag(static_cast<const Element&>(*frame.node), out);
            stack.pop_back();
            continue;
        }
        const Node* child = frame.node->child(frame.next++);
        if (!child->isElement()) {
            appendLeaf(*child, out);
            continue;
        }
        const auto& element = static_cast<const Element&>(*child);
        appendStartTag(element, out);
        if (!isVoidTag(element.tagName()))
            stack.push_back({child, 0});
    }
}

void appendMarkup(const Node& node, std::string& out)
{
    if (!node.isElement()) {
        if (node.kind() == NodeKind::Document)
            appendContentMarkup(node, out);
        else
            appendLeaf(node, out);
        return;
    }
    const auto& element = static_cast<const Element&>(node);
    appendStartTag(element, out);
    if (isVoidTag(element.tagName()))
        return;
    appendContentMarkup(node, out);
    appendEndTag(element, out);
}

std::string markupBetween(const Node& ancestor, const DomPoint& start, const DomPoint& end)
{
    std::string out;
    const Node* startNode = start.container.get();
    const Node* endNode = end.container.get();
    std::vector<Frame> stack{{&ancestor, 0}};
    bool inside = false;
    auto openAll = [&] {
        inside = true;
        for (std::size_t i = 1; i < stack.size(); ++i)
            appendStartTag(static_cast<const Element&>(*stack[i].node), out);
    };
    auto closeAll = [&] {
        for (std::size_t i = stack.size(); i-- > 1;)
            appendEndTag(static_cast<const Element&>(*stack[i].node), out);
    };
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (!inside && frame.node == startNode && frame.next == start.offset)
            openAll();
        if (inside && frame.node == endNode && frame.next == end.offset) {
            closeAll();
            return out;
        }
        if (frame.next >= frame.node->childCount()) {
            if (inside && frame.node != &ancestor)
                appendEndTag(static_cast<const Element&>(*frame.node), out);
            stack.pop_back();
            continue;
        }
        const Node* child = frame.node->child(frame.next++);
        if (child->isText()) {
            std::string_view data = child->data();
            std::size_t from = 0;
            if (child == startNode) {
                openAll();
                from = std::min(start.offset, data.size());
            }
            if (child == endNode && inside) {
                std::size_t to = std::max(from, std::min(end.offset, data.size()));
                appendText(*child, data.substr(from, to - from), out);
                closeAll();
                return out;
            }
            if (inside)
                appendText(*child, data.substr(from), out);
            continue;
        }
        if (!child->isElement()) {
            if (inside)
                appendLeaf(*child, out);
            continue;
        }
        const auto& element = static_cast<const Element&>(*child);
        if (inside)
            appendStartTag(element, out);
        if (!isVoidTag(element.tagName()))
            stack.push_back({child, 0});
    }
    return out;
}

} // namespace scriven
