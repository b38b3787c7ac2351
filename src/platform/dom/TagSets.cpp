#include "platform/dom/TagSets.h"

#include <array>
#include <cstring>

namespace scriven {

namespace {

// The groups are bits joined with |, and 0 marks a name listed only to be shared. HR, with V | B |
// C, is a void tag, a block tag and one that closes a paragraph.
struct KnownName {
    std::string_view name;
    unsigned groups;
};

// Short aliases that keep the list below readable as a table.
constexpr unsigned V = VoidTag, R = RawTextTag, E = EscapableRawTextTag, B = BlockTag, X = HiddenTextTag,
                   C = ClosesParagraphTag, H = HeadTag, S = ScopeBoundaryTag;

// Every name of a group, and the other common ones, so that most elements share their name.
constexpr std::array<KnownName, kKnownTagCount> kNames = {{
    {"A", 0},           {"ABBR", 0},        {"ADDRESS", B | C}, {"APPLET", S},     {"AREA", V},
    {"ARTICLE", B | C}, {"ASIDE", B | C},   {"B", 0},           {"BASE", V | H},   {"BASEFONT", V | H},
    {"BGSOUND", V | H}, {"BIG", 0},         {"BLOCKQUOTE", B | C}, {"BODY", S},    {"BR", V},
    {"BUTTON", S},      {"CAPTION", B | S}, {"CENTER", B | C},  {"CITE", 0},       {"CODE", 0},
    {"COL", V},         {"COLGROUP", 0},    {"DD", B | C},      {"DEL", 0},        {"DETAILS", B | C},
    {"DFN", 0},         {"DIR", B | C},     {"DIV", B | C},     {"DL", B | C},     {"DT", B | C},
    {"EM", 0},          {"EMBED", V},       {"FIELDSET", B | C}, {"FIGCAPTION", B | C}, {"FIGURE", B | C},
    {"FONT", 0},        {"FOOTER", B | C},  {"FORM", B | C},    {"FRAME", V},      {"H1", B | C},
    {"H2", B | C},      {"H3", B | C},      {"H4", B | C},      {"H5", B | C},     {"H6", B | C},
    {"HEAD", X},        {"HEADER", B | C},  {"HR", V | B | C},  {"HTML", S},       {"I", 0},
    {"IFRAME", R | X},  {"IMG", V},         {"INPUT", V},       {"INS", 0},        {"ISINDEX", V},
    {"KBD", 0},         {"KEYGEN", V},      {"LABEL", 0},       {"LI", B | C},     {"LINK", V | H},
    {"LISTING", B | C}, {"MAIN", B | C},    {"MARQUEE", S},     {"MENU", B | C},   {"META", V | H},
    {"NAV", B | C},     {"NOEMBED", R | X}, {"NOFRAMES", R | X}, {"OBJECT", X | S}, {"OL", B | C},
    {"OPTGROUP", 0},    {"OPTION", 0},      {"P", B | C},       {"PARAM", V},      {"PLAINTEXT", B | C},
    {"PRE", B | C},     {"Q", 0},           {"S", 0},           {"SCRIPT", R | X | H}, {"SECTION", B | C},
    {"SELECT", X},      {"SMALL", 0},       {"SOURCE", V},      {"SPAN", 0},       {"STRIKE", 0},
    {"STRONG", 0},      {"STYLE", R | X | H}, {"SUB", 0},       {"SUP", 0},        {"TABLE", B | C | S},
    {"TBODY", 0},       {"TD", B | S},      {"TEXTAREA", E | X}, {"TFOOT", 0},     {"TH", B | S},
    {"THEAD", 0},       {"TITLE", E | X | H}, {"TR", B},        {"TT", 0},         {"U", 0},
    {"UL", B | C},      {"WBR", V},         {"XMP", R},
}};

// Too many names fail to compile by themselves, but too few would leave empty entries at the end;
// this catches them.
static_assert(!kNames.back().name.empty(), "kKnownTagCount is the number of names listed");

// Must stay a power of two, because kSlots - 1 serves as the mask that wraps slot numbers. It must
// also exceed the number of names, as a search for an absent name ends only at an empty slot.
constexpr std::size_t kSlots = 512;

std::size_t slotOf(std::string_view name)
{
    // For "BR" the hash starts at 2, becomes 2 * 31 + 66 = 128, then 128 * 31 + 82 = 4050, and the
    // mask leaves slot 466.
    std::size_t hash = name.size();
    for (unsigned char c : name)
        hash = hash * 31 + c;
    return hash & (kSlots - 1);
}

// The known names in an open-addressed table; a name is found with one short hash and one comparison.
struct Table {
    std::array<TagName, kKnownTagCount> tags;
    // These point into tags of the same object, so a copied table would still refer to the
    // original's entries.
    std::array<const TagName*, kSlots> slots{};

    Table()
    {
        for (std::size_t i = 0; i < kNames.size(); ++i) {
            tags[i] = {std::string(kNames[i].name), kNames[i].groups, i};
            std::size_t slot = slotOf(kNames[i].name);
            // A taken slot sends the name to the next free one, wrapping from 511 to 0; knownTag
            // must step in the same way to find it.
            while (slots[slot])
                slot = (slot + 1) & (kSlots - 1);
            slots[slot] = &tags[i];
        }
    }
};

const Table& table()
{
    // Built in place on the first call, which the language makes thread-safe, and constant
    // afterwards, so lookups need no lock.
    static const Table instance;
    return instance;
}

unsigned groupsOf(std::string_view tag)
{
    const TagName* known = knownTag(tag);
    // An unknown name has no groups, so all the tests below answer false for it.
    return known ? known->groups : 0;
}

} // namespace

const TagName* knownTag(std::string_view upperName)
{
    // The longest listed names, BLOCKQUOTE and FIGCAPTION, have 10 letters, so longer input is
    // turned away unhashed. Adding a longer name means raising this limit.
    if (upperName.empty() || upperName.size() > 10)
        return nullptr;
    const Table& names = table();
    for (std::size_t slot = slotOf(upperName);; slot = (slot + 1) & (kSlots - 1)) {
        const TagName* tag = names.slots[slot];
        // Entries are never removed, so an empty slot proves the name is not in the table.
        if (!tag)
            return nullptr;
        if (tag->name.size() == upperName.size() && std::memcmp(tag->name.data(), upperName.data(), upperName.size()) == 0)
            return tag;
    }
}

// Only for names known to be listed: the result of knownTag is dereferenced without a null check.
const TagName& knownTagNamed(std::string_view upperName) { return *knownTag(upperName); }

std::string tagNameOf(std::string_view name)
{
    std::string tag(name);
    for (char& c : tag) {
        // Changes ASCII letters only, whatever the locale: "h1" becomes "H1", and other bytes stay
        // as they are.
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return tag;
}

bool isVoidTag(std::string_view tag) { return (groupsOf(tag) & VoidTag) != 0; }
bool isRawTextTag(std::string_view tag) { return (groupsOf(tag) & RawTextTag) != 0; }
bool isEscapableRawTextTag(std::string_view tag) { return (groupsOf(tag) & EscapableRawTextTag) != 0; }
bool isBlockTag(std::string_view tag) { return (groupsOf(tag) & BlockTag) != 0; }
bool isHiddenTextTag(std::string_view tag) { return (groupsOf(tag) & HiddenTextTag) != 0; }
bool isPreformattedTag(std::string_view tag)
{
    return tag == "PRE" || tag == "XMP" || tag == "LISTING" || tag == "PLAINTEXT";
}
bool closesParagraph(std::string_view tag) { return (groupsOf(tag) & ClosesParagraphTag) != 0; }
bool isHeadTag(std::string_view tag) { return (groupsOf(tag) & HeadTag) != 0; }
bool isScopeBoundary(std::string_view tag) { return (groupsOf(tag) & ScopeBoundaryTag) != 0; }

} // namespace scriven
