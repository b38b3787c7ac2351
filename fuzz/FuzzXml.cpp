// `SimpleDOMParser` on any text: it never crashes or hangs, and ends either with a root and nothing logged, or
// with no element and at most one logged description. The input also steers the writing of a well-formed
// document (elements, empty elements, text after start tags, comments and processing instructions, line
// ends between tags): that document reads back as the tree it was written from.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "net/SimpleDOMParser.h"

namespace {

using scriven::fuzz::check;

struct Node {
    std::string name;
    std::string text;
    std::vector<Node> children;
};

scriven::SimpleElementRef parse(std::string_view text, std::vector<std::string>& log)
{
    scriven::SimpleDOMParser parser([&](std::string_view line) { log.emplace_back(line); });
    return parser.Parse(text);
}

void checkAnyText(std::string_view text)
{
    std::vector<std::string> log;
    scriven::SimpleElementRef root = parse(text, log);
    check(log.size() <= 1);
    if (!root)
        return;
    check(log.empty());
    // Every element has a name, and the tree holds no more elements than the text has tags.
    std::size_t elements = 0;
    std::vector<scriven::SimpleElementRef> pending{root};
    while (!pending.empty()) {
        scriven::SimpleElementRef e = pending.back();
        pending.pop_back();
        check(e && !e->name.empty());
        ++elements;
        for (std::int32_t i = 0; i < e->ChildElements().Count() && i <= INT16_MAX; ++i)
            pending.push_back(e->ChildElements().Item(static_cast<std::int16_t>(i)));
    }
    check(elements <= text.size() / 3 + 1);
}

std::string nameFor(std::uint8_t b) { return std::string(1, static_cast<char>('a' + (b >> 2) % 26)) + "x"; }

// Each byte adds one thing inside the open element: 0 a child that stays open, with a text, 1 the end of the
// open element, 2 an empty child, 3 a comment or a processing instruction.
std::string writeDocument(std::string_view steps, Node& root)
{
    root = Node{"root", "", {}};
    std::string xml = "<?xml version=\"1.0\"?>\r\n<root>";
    std::vector<Node*> open{&root};
    for (char c : steps) {
        auto b = static_cast<std::uint8_t>(c);
        Node& parent = *open.back();
        switch (b % 4) {
        case 0: {
            parent.children.push_back(Node{nameFor(b), "t " + std::to_string(b), {}});
            Node& child = parent.children.back();
            xml += "<" + child.name + (b & 1 ? " id=\"1\">" : ">") + (b & 2 ? "\r\n" : "") + child.text;
            open.push_back(&child);
            break;
        }
        case 1:
            if (open.size() == 1)
                break;
            xml += "</" + open.back()->name + ">" + (b & 4 ? "\n" : "");
            open.pop_back();
            break;
        case 2:
            parent.children.push_back(Node{nameFor(b), "", {}});
            xml += "<" + parent.children.back().name + (b & 4 ? " a='x'/>" : "/>");
            break;
        default:
            xml += b & 4 ? "<!-- a comment -->" : "<?pi data?>";
            break;
        }
    }
    while (!open.empty()) {
        xml += "</" + open.back()->name + ">";
        open.pop_back();
    }
    return xml;
}

void checkSame(const scriven::SimpleElementRef& element, const Node& node)
{
    check(element && element->name == node.name && element->Text == node.text);
    check(element->ChildElements().Count() == static_cast<std::int32_t>(node.children.size()));
    for (std::size_t i = 0; i < node.children.size() && i <= INT16_MAX; ++i)
        checkSame(element->ChildElements().Item(static_cast<std::int16_t>(i)), node.children[i]);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    checkAnyText(text);

    Node written;
    std::string xml = writeDocument(text, written);
    std::vector<std::string> log;
    checkSame(parse(xml, log), written);
    check(log.empty());
    return 0;
}
