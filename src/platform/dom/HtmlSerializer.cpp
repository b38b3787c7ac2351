#include "platform/dom/HtmlSerializer.h"

#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/dom/Element.h"
#include "platform/dom/TagSets.h"

namespace scriven {

namespace {

// What each byte is to the writer: plain in an unquoted value, escaped in text, escaped in a value.
enum ByteClass : unsigned char { PlainValue = 1, TextSpecial = 2, ValueSpecial = 4 };

// One byte can carry several bits: '&' is special both in text and in a value. A byte with no bit,
// such as a space, forces quotes around a value but is copied as it is.
constexpr std::array<unsigned char, 256> kByteClasses = [] {
    std::array<unsigned char, 256> classes{};
    for (int c = 0; c < 256; ++c) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '#' || c == '%' || c == '/' || c == ':')
            classes[c] |= PlainValue;
    }
    for (unsigned char c : {'&', '<', '>', '\xC2'})
        classes[c] |= TextSpecial;
    for (unsigned char c : {'&', '"'})
        classes[c] |= ValueSpecial;
    return classes;
}();

// The cast matters where char is signed: a byte such as 0xC2 would otherwise be a negative index.
bool is(char c, ByteClass byteClass) { return (kByteClasses[static_cast<unsigned char>(c)] & byteClass) != 0; }

// The caller skips empty values, which here would leave nothing after the equals sign. One byte
// outside the plain set puts the whole value in quotes, where only & and the double quote are
// replaced: a&b becomes "a&amp;b", while < and > stay raw.
void appendAttributeValue(std::string_view value, std::string& out)
{
    std::size_t i = 0;
    while (i < value.size() && is(value[i], PlainValue))
        ++i;
    if (i == value.size()) {
        out.append(value);
        return;
    }
    out.push_back('"');
    std::size_t from = 0;
    for (i = 0; i < value.size(); ++i) {
        if (!is(value[i], ValueSpecial))
            continue;
        out.append(value.data() + from, i - from);
        out.append(value[i] == '&' ? "&amp;" : "&quot;");
        from = i + 1;
    }
    out.append(value.data() + from, value.size() - from);
    out.push_back('"');
}

// Each run of ordinary bytes goes out whole.
void appendEscapedText(std::string_view text, std::string& out)
{
    std::size_t from = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (!is(c, TextSpecial))
            continue;
        // 0xC2 also begins other two-byte UTF-8 characters, and only 0xC2 0xA0 is the no-break
        // space. The others stay in the current run, as does a 0xC2 that ends the text.
        if (c == '\xC2' && (i + 1 == text.size() || text[i + 1] != '\xA0'))
            continue;
        out.append(text.data() + from, i - from);
        if (c == '&') {
            out.append("&amp;");
        } else if (c == '<') {
            out.append("&lt;");
        } else if (c == '>') {
            out.append("&gt;");
        } else {
            out.append("&nbsp;");
            // Steps over 0xA0 so that the next run starts after both bytes: in a, 0xC2, 0xA0, b
            // the match is at 1, i becomes 2 and the run resumes at 3, with b.
            ++i;
        }
        from = i + 1;
    }
    out.append(text.data() + from, text.size() - from);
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
    if (element.tag().groups & VoidTag)
        return;
    out.append("</");
    out.append(element.tagName());
    out.push_back('>');
}

// Text under a RawTextTag element goes out unescaped. Text without a parent element is escaped.
bool writesRaw(const Node& text)
{
    const Node* parent = text.parentNode();
    return parent && parent->isElement() && (static_cast<const Element*>(parent)->tag().groups & RawTextTag);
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

// An element being written and the index of its next child. In markupBetween the pair is also
// compared with a point's container and offset.
struct Frame {
    const Node* node;
    std::size_t next;
};

// The content markup of `root` appended to `out`; with `take`, handed to it whenever `out` holds
// `pieceBytes` or more, and once more at the end.
void writeContent(const Node& root, std::string& out, std::size_t pieceBytes,
                  const std::function<void(std::string_view)>* take)
{
    std::vector<Frame> stack{{&root, 0}};
    while (!stack.empty()) {
        if (take && out.size() >= pieceBytes) {
            (*take)(out);
            out.clear();
        }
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
        if (!(element.tag().groups & VoidTag))
            stack.push_back({child, 0});
    }
    if (take)
        (*take)(out);
}

} // namespace

void appendContentMarkup(const Node& root, std::string& out) { writeContent(root, out, 0, nullptr); }

void writeContentMarkup(const Node& node, std::size_t pieceBytes, const std::function<void(std::string_view)>& take)
{
    std::string out;
    out.reserve(pieceBytes + 256);
    writeContent(node, out, pieceBytes, &take);
}

std::size_t contentMarkupLength(const Node& root)
{
    std::size_t length = 0;
    std::vector<const Node*> pending{&root};
    while (!pending.empty()) {
        const Node* node = pending.back();
        pending.pop_back();
        if (node != &root) {
            if (!node->isElement()) {
                // "<!--" and "-->" around a comment, "<" and ">" around a declaration.
                length += node->data().size() + (node->kind() == NodeKind::Comment ? 7 : node->isText() ? 0 : 2);
                continue;
            }
            const auto& element = static_cast<const Element&>(*node);
            const std::size_t name = element.tagName().size();
            length += name + 2 + (element.tag().groups & VoidTag ? 0 : name + 3);
            // A blank, "=" and the quotes.
            for (const auto& attribute : element.attributes())
                length += attribute.name.size() + attribute.value.size() + 4;
        }
        for (const auto& child : node->childNodes())
            pending.push_back(child.get());
    }
    return length;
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
    if (element.tag().groups & VoidTag)
        return;
    appendContentMarkup(node, out);
    appendEndTag(element, out);
}

std::string contentMarkupOf(const Node& node)
{
    std::string out;
    appendContentMarkup(node, out);
    out.shrink_to_fit();
    return out;
}

std::string markupOf(const Node& node)
{
    std::string out;
    appendMarkup(node, out);
    out.shrink_to_fit();
    return out;
}

std::string markupBetween(const Node& ancestor, const DomPoint& start, const DomPoint& end)
{
    std::string out;
    const Node* startNode = start.container.get();
    const Node* endNode = end.container.get();
    std::vector<Frame> stack{{&ancestor, 0}};
    bool inside = false;
    // Writes the start tags of the elements already entered when the start point is met. Index 0
    // is the ancestor, whose tags are left out.
    auto openAll = [&] {
        inside = true;
        for (std::size_t i = 1; i < stack.size(); ++i)
            appendStartTag(static_cast<const Element&>(*stack[i].node), out);
    };
    // Closes from the innermost element outwards, again without the ancestor.
    auto closeAll = [&] {
        for (std::size_t i = stack.size(); i-- > 1;)
            appendEndTag(static_cast<const Element&>(*stack[i].node), out);
    };
    while (!stack.empty()) {
        Frame& frame = stack.back();
        // Tested before the check for exhausted children, so an offset equal to the child count
        // still matches. Start goes before end, so two equal points give the open elements with
        // nothing in them.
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
            // A point in a text node counts bytes in its data, so it is met here and not through a
            // frame. With B inside P, and both points in B's text "cd" at 1 and 2, openAll gives
            // the P and B start tags, the part is "d", and closeAll ends B, then P.
            if (child == startNode) {
                openAll();
                // Clamped because substr throws when the position is past the end.
                from = std::min(start.offset, data.size());
            }
            if (child == endNode && inside) {
                // Never below from, so an end offset before the start in the same text gives an
                // empty part instead of a wrapped length.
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
        if (!(element.tag().groups & VoidTag))
            stack.push_back({child, 0});
    }
    return out;
}

} // namespace scriven
