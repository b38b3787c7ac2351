#include "control/html/TagGroups.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/runtime/ByteWords.h"

namespace scriven {

namespace {

struct Entry {
    std::string_view name;
    TagGroup group;
};

using enum TagGroup;

constexpr auto kTags = std::to_array<Entry>({
    {"a", Inline},           {"abbr", Inline},        {"acronym", Inline},     {"address", OwnLine},
    {"applet", Container},   {"area", SingleLine},    {"b", Inline},           {"base", SingleLine},
    {"basefont", SingleLine}, {"bdo", SingleLine},    {"bgsound", SingleLine}, {"big", Inline},
    {"blockquote", LineBlock}, {"body", OwnLine},     {"br", LineBreak},       {"button", SingleLine},
    {"caption", OwnLine},    {"center", Container},   {"cite", Inline},        {"code", Inline},
    {"col", SingleLine},     {"colgroup", OwnLine},   {"dd", LineBlock},       {"del", Inline},
    {"dfn", Inline},         {"div", LineBlock},      {"dl", Container},       {"dt", LineBlock},
    {"em", Inline},          {"fieldset", OwnLine},   {"font", Inline},        {"form", Container},
    {"frame", SingleLine},   {"frameset", Container}, {"h1", LineBlock},       {"h2", LineBlock},
    {"h3", LineBlock},       {"h4", LineBlock},       {"h5", LineBlock},       {"h6", LineBlock},
    {"head", OwnLine},       {"hr", SingleLine},      {"html", OwnLine},       {"i", Inline},
    {"iframe", SingleLine},  {"ilayer", SingleLine},  {"img", Inline},         {"input", SingleLine},
    {"ins", Inline},         {"kbd", Inline},         {"label", SingleLine},   {"layer", SingleLine},
    {"legend", SingleLine},  {"li", SingleLine},      {"link", SingleLine},    {"map", Container},
    {"marquee", OwnLine},    {"meta", SingleLine},    {"multicol", OwnLine},   {"noframes", OwnLine},
    {"noscript", OwnLine},   {"object", Container},   {"ol", Container},       {"optgroup", SingleLine},
    {"option", SingleLine},  {"p", LineBlock},        {"param", SingleLine},   {"pre", SingleLine},
    {"q", Inline},           {"samp", Inline},        {"script", SingleLine},  {"select", Container},
    {"small", Inline},       {"sound", SingleLine},   {"spacer", Inline},      {"span", Inline},
    {"strong", Inline},      {"style", OwnLine},      {"sub", Inline},         {"sup", Inline},
    {"table", Container},    {"tbody", Container},    {"td", LineBlock},       {"textarea", SingleLine},
    {"tfoot", Container},    {"th", LineBlock},       {"thead", Container},    {"title", SingleLine},
    {"tr", LineBlock},       {"tt", Inline},          {"ul", Container},       {"var", Inline},
});

// A name of up to ten characters as two numbers, its length in the last byte.
struct Key {
    std::uint64_t head = 0;
    std::uint64_t tail = 0;
    friend constexpr bool operator==(const Key& a, const Key& b)
    {
        return ((a.head ^ b.head) | (a.tail ^ b.tail)) == 0;
    }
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

// The low `n` bytes of a word, for n from 0 to 8.
constexpr auto kLowBytes = [] {
    std::array<std::uint64_t, 9> masks{};
    for (std::size_t n = 1; n <= 8; ++n)
        masks[n] = ~std::uint64_t{0} >> (64 - 8 * n);
    return masks;
}();

constexpr unsigned kSlotBits = 12;

// No two names share their first eight characters, so those alone choose the slot: one multiplication
// stands between the name and its group.
constexpr std::size_t slotOf(const Key& key, std::uint64_t multiplier)
{
    return static_cast<std::size_t>(key.head * multiplier >> (64 - kSlotBits));
}

// Each name's slot holds its place in kTags, counted from 1; 0 marks a free slot.
using Index = std::array<std::uint8_t, std::size_t{1} << kSlotBits>;

constexpr bool fillIndex(Index& index, std::uint64_t multiplier)
{
    index = {};
    for (std::size_t i = 0; i < kTags.size(); ++i) {
        std::size_t slot = slotOf(keyOf(kTags[i].name), multiplier);
        if (index[slot] != 0)
            return false;
        index[slot] = static_cast<std::uint8_t>(i + 1);
    }
    return true;
}

// The first of a fixed row of odd multipliers that gives every name a slot of its own, so that a lookup
// compares once and never probes.
constexpr std::uint64_t kMultiplier = [] {
    Index index{};
    std::uint64_t multiplier = 0xFF51AFD7ED558CCDu;
    while (!fillIndex(index, multiplier))
        multiplier += 0x9E3779B97F4A7C16u;
    return multiplier;
}();

constexpr Index kIndex = [] {
    Index index{};
    fillIndex(index, kMultiplier);
    return index;
}();

struct Slot {
    Key key;
    TagGroup group = Other;
};

// By place in kTags counted from 1, after a first slot whose length byte no name has.
constexpr auto kSlots = [] {
    std::array<Slot, kTags.size() + 1> slots{};
    slots[0].key = {~std::uint64_t{0}, ~std::uint64_t{0}};
    for (std::size_t i = 0; i < kTags.size(); ++i)
        slots[i + 1] = {keyOf(kTags[i].name), kTags[i].group};
    return slots;
}();

} // namespace

TagGroup tagGroup(std::string_view name, const char* readable)
{
    const std::size_t size = name.size();
    Key key;
    if (name.data() + 16 <= readable) {
        // Both words read whole, the bytes beyond the name masked off. A longer name is cut to a length
        // no name in the table has, so it finds none.
        std::size_t kept = std::min(size, kLongestName + 1);
        key.head = lowerAscii(loadWord(name.data())) & kLowBytes[std::min<std::size_t>(kept, 8)];
        key.tail = static_cast<std::uint64_t>(kept) << 56;
        if (kept > 8)
            key.tail |= lowerAscii(loadWord(name.data() + 8)) & kLowBytes[kept - 8];
    } else {
        if (size == 0 || size > kLongestName)
            return Other;
        key = keyOf(name);
        // The length in the last byte is no capital.
        key.head = lowerAscii(key.head);
        key.tail = lowerAscii(key.tail);
    }
    const Slot& slot = kSlots[kIndex[slotOf(key, kMultiplier)]];
    return slot.key == key ? slot.group : Other;
}

} // namespace scriven
