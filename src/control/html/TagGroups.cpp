#include "control/html/TagGroups.h"

#include <array>
#include <cstdint>

#include "control/html/ByteWords.h"

namespace scriven {

namespace {

struct Entry {
    std::string_view name;
    TagGroup group;
};

using enum TagGroup;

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

// A name of up to ten characters as two numbers, so that a slot is compared in two steps.
struct Key {
    std::uint64_t head = 0;
    std::uint64_t tail = 0;
    friend constexpr bool operator==(const Key&, const Key&) = default;
};

constexpr std::size_t kLongestName = 10;

constexpr Key keyOf(std::string_view name)
{
    Key key;
    for (std::size_t i = 0; i < name.size(); ++i) {
        auto byte = static_cast<std::uint64_t>(static_cast<unsigned char>(name[i]));
        if (i < 8)
            key.head |= byte << (8 * i);
        else
            key.tail |= byte << (8 * (i - 8));
    }
    key.tail |= static_cast<std::uint64_t>(name.size()) << 56;
    return key;
}

constexpr std::size_t kSlots = 256;

constexpr std::size_t slotOf(const Key& key)
{
    std::uint64_t mixed = (key.head ^ (key.tail * 0x9E3779B97F4A7C15u)) * 0xFF51AFD7ED558CCDu;
    return static_cast<std::size_t>(mixed >> 56) % kSlots;
}

struct Slot {
    Key key;
    TagGroup group = Other;
    bool used = false;
};

// Open addressing: a name sits at its slot or in the first free one after it.
constexpr auto kTable = [] {
    std::array<Slot, kSlots> table{};
    for (const Entry& entry : kTags) {
        Key key = keyOf(entry.name);
        std::size_t slot = slotOf(key);
        while (table[slot].used)
            slot = (slot + 1) % kSlots;
        table[slot] = {key, entry.group, true};
    }
    return table;
}();

} // namespace

TagGroup tagGroup(std::string_view name)
{
    if (name.empty() || name.size() > kLongestName)
        return Other;
    Key key = keyOf(name);
    // A byte from 0x80 on stays as it is and matches no name.
    key.head = upperAscii(key.head);
    key.tail = upperAscii(key.tail);
    for (std::size_t slot = slotOf(key);; slot = (slot + 1) % kSlots) {
        const Slot& entry = kTable[slot];
        if (!entry.used)
            return Other;
        if (entry.key == key)
            return entry.group;
    }
}

} // namespace scriven
