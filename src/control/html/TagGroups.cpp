#include "control/html/TagGroups.h"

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

TagGroup tagGroup(std::string_view name, const char* readable)
{
    const std::size_t size = name.size();
    if (size == 0 || size > kLongestName)
        return Other;
    Key key;
    if (name.data() + 16 <= readable) {
        // Both words read whole, the bytes beyond the name masked off.
        constexpr std::uint64_t kAll = ~std::uint64_t{0};
        key.head = lowerAscii(loadWord(name.data()));
        if (size < 8)
            key.head &= ~(kAll << (8 * size));
        key.tail = static_cast<std::uint64_t>(size) << 56;
        if (size > 8)
            key.tail |= lowerAscii(loadWord(name.data() + 8)) & ~(kAll << (8 * (size - 8)));
    } else {
        key = keyOf(name);
        // The length in the last byte is no capital.
        key.head = lowerAscii(key.head);
        key.tail = lowerAscii(key.tail);
    }
    for (std::size_t slot = slotOf(key);; slot = (slot + 1) % kSlots) {
        const Slot& entry = kTable[slot];
        if (!entry.used)
            return Other;
        if (entry.key == key)
            return entry.group;
    }
}

} // namespace scriven
