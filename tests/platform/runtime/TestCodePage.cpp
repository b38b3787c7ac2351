/*
 * Checks the conversion between single-byte ANSI text and UTF-8 in both directions. Each byte
 * value must survive the round trip, and text converted in pieces must equal the text converted
 * whole. The caller's policy decides what becomes of characters that have no byte.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/CodePage.h"

using namespace scriven;

TEST(CodePage, AllByteValuesRoundTrip)
{
    std::string bytes;
    for (int b = 0; b < 256; ++b)
        bytes += static_cast<char>(b);
    std::string text = fromAnsiBytes(bytes);
    EXPECT_EQ(toAnsiBytes(text, Unencodable::Drop), bytes);
}

TEST(CodePage, BytesConvertedInPiecesGiveTheTextOfTheWhole)
{
    // Runs of ASCII longer and shorter than a block, every high byte, a high byte at every place of a block.
    std::string bytes;
    for (int b = 0; b < 256; ++b) {
        // Each byte is followed by 0 to 18 letters, which shifts the high bytes against any block
        // boundary.
        bytes += static_cast<char>(b);
        bytes += std::string(static_cast<std::size_t>(b % 19), 'a');
    }
    const std::string whole = fromAnsiBytes(bytes);
    std::string expected;
    for (char b : bytes)
        expected += fromAnsiBytes(std::string(1, b));
    EXPECT_EQ(whole, expected);
    for (std::size_t cut = 0; cut <= bytes.size(); cut += 37) {
        // The prefix shows that appending leaves the text already there alone.
        std::string text = "kept ";
        appendFromAnsiBytes(text, std::string_view(bytes).substr(0, cut));
        appendFromAnsiBytes(text, std::string_view(bytes).substr(cut));
        ASSERT_EQ(text, "kept " + whole) << "cut at " << cut;
    }
}

TEST(CodePage, DecodesTheTypographicRange)
{
    EXPECT_EQ(fromAnsiBytes("\x80"), "\u20ac");
    EXPECT_EQ(fromAnsiBytes("\x93quoted\x94"), "\u201cquoted\u201d");
    EXPECT_EQ(fromAnsiBytes("caf\xE9"), "caf\u00e9");
    // Windows-1252 assigns no character to 0x81; mapping it to the code point of the same number
    // lets it round-trip.
    EXPECT_EQ(fromAnsiBytes("\x81"), "\u0081");
    EXPECT_EQ(toAnsiBytes("\u2122 \u0178", Unencodable::Drop), "\x99 \x9F");
}

TEST(CodePage, PoliciesForCharactersItCannotHold)
{
    const std::string text = "a\u0416b\U0001F600c"; // Cyrillic Zhe and an emoji
    EXPECT_EQ(toAnsiBytes(text, Unencodable::Drop), "abc");
    EXPECT_EQ(toAnsiBytes(text, Unencodable::QuestionMark), "a?b?c");
    // References are decimal: U+0416 is 1046 and U+1F600 is 128512.
    EXPECT_EQ(toAnsiBytes(text, Unencodable::CharacterReference), "a&#1046;b&#128512;c");
}
