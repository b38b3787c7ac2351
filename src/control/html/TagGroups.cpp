#include "control/html/TagGroups.h"

#include <algorithm>
#include <array>

namespace scriven {

namespace {

struct Entry {
    std::string_view name;
    TagGroup group;
};

using enum TagGroup;

// Sorted by name for the binary search.
constexpr auto kTags = std::to_array<Entry>({
    {"A", Inline},           {"ABBR", Inline},        {"ACRONYM", Inline},     {"ADDRESS", OwnLine},
    {"APPLET", Container},   {"AREA", SingleLine},    {"B", Inline},           {"BASE", SingleLine},
    {"BASEFONT", SingleLine}, {"BDO", SingleLine},    {"BGSOUND", SingleLine}, {"BIG", Inline},
    {"BLOCKQUOTE", LineBlock}, {"BODY", OwnLine},     {"BR", LineBreak},       {"BUTTON", SingleLine},
    {"CAPTION", OwnLine},    {"CENTER", Container},   {"CITE", Inline},        {"CODE", Inline},
    {"COL", SingleLine},     {"COLGROUP", OwnLine},   {"DD", LineBlock},       {"DEL", Inline},
    {"DFN", Inline},         {"DIV", LineBlock},      {"DL", Container},       {"DT", LineBlock},
    {"EM", Inline},          {"FIELDSET", OwnLine},   {"FONT", Inline},        {"FORM", Container},
    {"FRAME", SingleLine},   {"FRAMESET", Container}, {"H1", LineBlock},       {"H2", LineBlock},
    {"H3", LineBlock},       {"H4", LineBlock},       {"H5", LineBlock},       {"H6", LineBlock},
    {"HEAD", OwnLine},       {"HR", SingleLine},      {"HTML", OwnLine},       {"I", Inline},
    {"IFRAME", SingleLine},  {"ILAYER", SingleLine},  {"IMG", Inline},         {"INPUT", SingleLine},
    {"INS", Inline},         {"KBD", Inline},         {"LABEL", SingleLine},   {"LAYER", SingleLine},
    {"LEGEND", SingleLine},  {"LI", SingleLine},      {"LINK", SingleLine},    {"MAP", Container},
    {"MARQUEE", OwnLine},    {"META", SingleLine},    {"MULTICOL", OwnLine},   {"NOFRAMES", OwnLine},
    {"NOSCRIPT", OwnLine},   {"OBJECT", Container},   {"OL", Container},       {"OPTGROUP", SingleLine},
    {"OPTION", SingleLine},  {"P", LineBlock},        {"PARAM", SingleLine},   {"PRE", SingleLine},
    {"Q", Inline},           {"SAMP", Inline},        {"SCRIPT", SingleLine},  {"SELECT", Container},
    {"SMALL", Inline},       {"SOUND", SingleLine},   {"SPACER", Inline},      {"SPAN", Inline},
    {"STRONG", Inline},      {"STYLE", OwnLine},      {"SUB", Inline},         {"SUP", Inline},
    {"TABLE", Container},    {"TBODY", Container},    {"TD", LineBlock},       {"TEXTAREA", SingleLine},
    {"TFOOT", Container},    {"TH", LineBlock},       {"THEAD", Container},    {"TITLE", SingleLine},
    {"TR", LineBlock},       {"TT", Inline},          {"UL", Container},       {"VAR", Inline},
});

static_assert(std::ranges::is_sorted(kTags, {}, &Entry::name));

} // namespace

TagGroup tagGroup(std::string_view upperName)
{
    auto it = std::ranges::lower_bound(kTags, upperName, {}, &Entry::name);
    if (it == kTags.end() || it->name != upperName)
        return Other;
    return it->group;
}

} // namespace scriven
