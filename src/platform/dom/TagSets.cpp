#include "platform/dom/TagSets.h"

#include <array>
#include <unordered_map>

namespace scriven {

namespace {

constexpr std::array<std::string_view, 18> kVoid = {"AREA",  "BASE", "BASEFONT", "BGSOUND", "BR",     "COL",
                                                     "EMBED", "FRAME", "HR",      "IMG",     "INPUT",  "ISINDEX",
                                                     "KEYGEN", "LINK", "META",    "PARAM",   "SOURCE", "WBR"};
constexpr std::array<std::string_view, 6> kRawText = {"SCRIPT", "STYLE", "XMP", "IFRAME", "NOEMBED", "NOFRAMES"};
constexpr std::array<std::string_view, 2> kEscapableRawText = {"TEXTAREA", "TITLE"};
constexpr std::array<std::string_view, 40> kBlock = {
    "ADDRESS", "ARTICLE", "ASIDE",  "BLOCKQUOTE", "CAPTION", "CENTER", "DD",     "DETAILS", "DIR",     "DIV",
    "DL",      "DT",      "FIELDSET", "FIGCAPTION", "FIGURE", "FOOTER", "FORM",  "H1",      "H2",      "H3",
    "H4",      "H5",      "H6",     "HEADER",     "HR",      "LI",     "LISTING", "MAIN",   "MENU",    "NAV",
    "OL",      "P",       "PLAINTEXT", "PRE",     "SECTION", "TABLE",  "TD",     "TH",      "TR",      "UL"};
constexpr std::array<std::string_view, 10> kHiddenText = {"HEAD",   "IFRAME",   "NOEMBED", "NOFRAMES", "SCRIPT",
                                                          "SELECT", "STYLE",    "TEXTAREA", "TITLE",   "OBJECT"};
constexpr std::array<std::string_view, 36> kClosesParagraph = {
    "ADDRESS", "ARTICLE", "ASIDE",   "BLOCKQUOTE", "CENTER",  "DD",      "DETAILS", "DIR",    "DIV",
    "DL",      "DT",      "FIELDSET", "FIGCAPTION", "FIGURE", "FOOTER",  "FORM",    "H1",     "H2",
    "H3",      "H4",      "H5",      "H6",         "HEADER",  "HR",      "LI",      "LISTING", "MAIN",
    "MENU",    "NAV",     "OL",      "P",          "PLAINTEXT", "PRE",   "SECTION", "TABLE",  "UL"};
constexpr std::array<std::string_view, 8> kHead = {"BASE", "BASEFONT", "BGSOUND", "LINK", "META", "SCRIPT", "STYLE",
                                                   "TITLE"};
constexpr std::array<std::string_view, 10> kScopeBoundary = {"APPLET", "BODY", "BUTTON", "CAPTION", "HTML",
                                                             "MARQUEE", "OBJECT", "TABLE", "TD",     "TH"};

enum Group : unsigned {
    Void = 1,
    RawText = 2,
    EscapableRawText = 4,
    Block = 8,
    HiddenText = 16,
    ClosesParagraph = 32,
    Head = 64,
    ScopeBoundary = 128,
};

// One look-up per question: the groups of every tag named above.
unsigned groupsOf(std::string_view tag)
{
    static const auto table = [] {
        std::unordered_map<std::string_view, unsigned> groups;
        auto add = [&groups](const auto& tags, unsigned group) {
            for (std::string_view name : tags)
                groups[name] |= group;
        };
        add(kVoid, Void);
        add(kRawText, RawText);
        add(kEscapableRawText, EscapableRawText);
        add(kBlock, Block);
        add(kHiddenText, HiddenText);
        add(kClosesParagraph, ClosesParagraph);
        add(kHead, Head);
        add(kScopeBoundary, ScopeBoundary);
        return groups;
    }();
    auto it = table.find(tag);
    return it == table.end() ? 0 : it->second;
}

} // namespace

std::string tagNameOf(std::string_view name)
{
    std::string tag(name);
    for (char& c : tag) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return tag;
}

bool isVoidTag(std::string_view tag) { return (groupsOf(tag) & Void) != 0; }
bool isRawTextTag(std::string_view tag) { return (groupsOf(tag) & RawText) != 0; }
bool isEscapableRawTextTag(std::string_view tag) { return (groupsOf(tag) & EscapableRawText) != 0; }
bool isBlockTag(std::string_view tag) { return (groupsOf(tag) & Block) != 0; }
bool isHiddenTextTag(std::string_view tag) { return (groupsOf(tag) & HiddenText) != 0; }
bool closesParagraph(std::string_view tag) { return (groupsOf(tag) & ClosesParagraph) != 0; }
bool isHeadTag(std::string_view tag) { return (groupsOf(tag) & Head) != 0; }
bool isScopeBoundary(std::string_view tag) { return (groupsOf(tag) & ScopeBoundary) != 0; }

} // namespace scriven
