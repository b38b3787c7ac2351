/*
 * Checks the keyed store that a control's settings are read from and saved to. Keys match without
 * regard to case but otherwise exactly, values keep the type they were written with, and an absent
 * key yields the caller's default. The last test puts these rules together with Variant's
 * conversions: text parameters go into the bag, and a reader converts them row by row, passing
 * over those that fail.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "platform/host/PropertyBag.h"
#include "platform/runtime/RuntimeError.h"

using namespace scriven;

TEST(PropertyBag, KeysMatchIgnoringCase)
{
    PropertyBag bag;
    bag.writeProperty("HideUndo", "1");
    bag.writeProperty("DocumentRoot", "/site");
    // The literal is split before the e, which would otherwise be read as part of the hex escape.
    bag.writeProperty("Stra\xC3\x9F" "e", "street"); // non-ASCII letters fold too
    bag.writeProperty("\xC3\x89t\xC3\xA9", "summer");
    bag.writeProperty("", "empty key");
    bag.writeProperty("cookie Name 1", "with blanks");

    // The default is a 16-bit 9 while the stored values are text, so a result of 9 can only mean
    // that the key was not found.
    const std::pair<const char*, Variant> reads[] = {
        {"hideUndo", "1"},
        {"HIDEUNDO", "1"},
        {"documentRoot", "/site"},
        {"STRA\xC3\x9F" "E", "street"},
        {"\xC3\xA9T\xC3\x89", "summer"},
        {"", "empty key"},
        {"COOKIE NAME 1", "with blanks"},
        // Not found: no blank is trimmed, no key is guessed.
        {"cookieName1", Variant(std::int16_t{9})},
        {"HideUndo ", Variant(std::int16_t{9})},
    };
    for (const auto& [key, expected] : reads)
        EXPECT_EQ(bag.readProperty(key, std::int16_t{9}), expected) << '"' << key << '"';
}

TEST(PropertyBag, AbsentKeyGivesTheDefaultOfAnyType)
{
    PropertyBag bag;
    EXPECT_EQ(bag.readProperty("HttpTimeout", "30"), Variant("30"));
    EXPECT_EQ(bag.readProperty("DisableFileMenu", 0), Variant(0));
    EXPECT_EQ(bag.readProperty("isVisible", false), Variant(false));
    EXPECT_TRUE(bag.readProperty("Picture").isEmpty());
}

TEST(PropertyBag, ValuesComeBackAsStored)
{
    // The explicit length keeps the zero byte and what follows it; built from the bare literal,
    // the string would end after the a.
    const Variant values[] = {
        Variant(""),
        Variant(std::string("a\0b", 3)),
        Variant("line\r\nbreak"),
        Variant("<P>Caf\xC3\xA9</P>"),
        Variant(std::string(100000, 'x')),
        Variant(true),
        Variant(std::int16_t{-32768}),
        Variant(2147483647),
        Variant(),
    };
    PropertyBag bag;
    for (std::size_t i = 0; i < std::size(values); ++i)
        bag.writeProperty("key" + std::to_string(i), values[i]);
    // Read with upper-case KEY and a text default that equals none of the stored values, so a
    // missed lookup shows. Index 8 is the Empty value checked below.
    for (std::size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(bag.readProperty("KEY" + std::to_string(i), "default"), values[i]) << i;
    // A stored Empty is a value of its own, not an absent key.
    EXPECT_TRUE(bag.contains("key8"));
}

TEST(PropertyBag, WriteReplacesInAnyCaseAndKeepsOrder)
{
    PropertyBag bag;
    bag.writeProperty("Caption", "MenuButton", "MenuButton");
    bag.writeProperty("HttpTimeout", std::int16_t{30}, "30");
    bag.writeProperty("caption", "File", "MenuButton");
    ASSERT_EQ(bag.entries().size(), 2u);
    // Replacing takes over the new spelling of the key but keeps the entry's place, so caption is
    // still ahead of HttpTimeout.
    EXPECT_EQ(bag.entries()[0].key, "caption");
    EXPECT_EQ(bag.entries()[0].value, Variant("File"));
    // The value equal to its default is kept, in its own type.
    EXPECT_EQ(bag.entries()[1].value, Variant(std::int16_t{30}));
    EXPECT_EQ(bag.readProperty("httptimeout", "30").toInt16(), 30);
}

TEST(PropertyBag, AReaderSkipsRowsThatDoNotConvert)
{
    // A reader in the manner of the control's: each row converts and sets, errors skip the row.
    PropertyBag bag;
    // Chosen so that some rows fail for different reasons: "yes", "abc" and empty text are no
    // numbers, and 40000 is a number too large for 16 bits.
    const std::pair<const char*, const char*> params[] = {
        {"DisableFileMenu", "yes"}, {"DisableEditMenu", "1"},  {"HideRedo", "-1"},    {"HideCopy", ""},
        {"HttpTimeout", "abc"},     {"KeepAliveTimeout", "40000"}, {"Domain", "127.0.0.1"}, {"Port", " 8080"},
    };
    for (auto [key, value] : params)
        bag.writeProperty(key, value);

    std::vector<std::string> set;
    int skipped = 0;
    auto row = [&](const char* key, auto convert, const Variant& defaultValue) {
        // The conversion comes before push_back, so an error leaves no half-finished entry in set.
        // The result of ignoreErrors is false when the row was cut short.
        bool ran = ignoreErrors([&] {
            std::string converted = convert(bag.readProperty(key, defaultValue));
            set.push_back(std::string(key) + "=" + converted);
        });
        skipped += ran ? 0 : 1;
    };
    auto int32 = [](const Variant& v) { return std::to_string(v.toInt32()); };
    auto int16 = [](const Variant& v) { return std::to_string(v.toInt16()); };
    auto text = [](const Variant& v) { return v.toText(); };
    // A default goes through the same conversion as a stored value, so "30" and "300" are given as
    // text and 0 as a number.
    row("domain", text, "");
    row("port", text, "");
    row("HttpTimeout", int16, "30");
    row("KeepAliveTimeout", int16, "300");
    row("DisableFileMenu", int32, 0);
    row("DisableEditMenu", int32, 0);
    row("hideRedo", int32, 0);
    row("HideCopy", int32, 0);
    row("DisableHelpMenu", int32, 0);
    row("contentID", text, "");

    // The skipped rows are HttpTimeout, KeepAliveTimeout, DisableFileMenu and HideCopy. HideCopy
    // is present with empty text, so its default of 0 does not step in. Port keeps its leading
    // blank because it is read as text.
    EXPECT_EQ(skipped, 4);
    EXPECT_EQ(set, (std::vector<std::string>{"domain=127.0.0.1", "port= 8080", "DisableEditMenu=1", "hideRedo=-1",
                                             "DisableHelpMenu=0", "contentID="}));
}
