#include "platform/dom/TagSets.h"

#include <algorithm>
#include <array>

namespace scriven {

namespace {

template <std::size_t N>
bool among(const std::array<std::string_view, N>& tags, std::string_view tag)
{
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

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

} // namespace

bool isVoidTag(std::string_view tag) { return among(kVoid, tag); }
bool isRawTextTag(std::string_view tag) { return among(kRawText, tag); }
bool isEscapableRawTextTag(std::string_view tag) { return among(kEscapableRawText, tag); }
bool isBlockTag(std::string_view tag) { return among(kBlock, tag); }
bool isHiddenTextTag(std::string_view tag) { return among(kHiddenText, tag); }
bool closesParagraph(std::string_view tag) { return among(kClosesParagraph, tag); }
bool isHeadTag(std::string_view tag) { return among(kHead, tag); }
bool isScopeBoundary(std::string_view tag) { return among(kScopeBoundary, tag); }

} // namespace scriven
