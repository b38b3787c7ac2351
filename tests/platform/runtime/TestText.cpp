#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/Text.h"

using namespace scriven;

TEST(Text, CountsAndCutsInCharacters)
{
    const std::string text = "caf\u00e9 \u20ac5"; // 7 characters, 10 bytes
    EXPECT_EQ(charLength(text), 7u);
    EXPECT_EQ(left(text, 4), "caf\u00e9");
    EXPECT_EQ(left(text, 99), text);
    EXPECT_EQ(right(text, 2), "\u20ac5");
    EXPECT_EQ(right(text, 99), text);
    // Back from the end and from inside, over whole characters: "a", "é" (two bytes), "€" (three).
    const std::string word = "a\u00e9\u20ac";
    EXPECT_EQ(previousCharStart(word, word.size()), 3u);
    EXPECT_EQ(previousCharStart(word, 3), 1u);
    EXPECT_EQ(previousCharStart(word, 1), 0u);
    EXPECT_EQ(mid(text, 4, 3), "\u00e9 \u20ac");
    EXPECT_EQ(mid(text, 6), "\u20ac5");
    EXPECT_EQ(mid(text, 9), "");
    EXPECT_EQ(left(text, 0), "");
}

TEST(Text, InvalidBytesCountAsOneCharacterEach)
{
    const std::string broken = "a\xC3\xFF\xE2\x82"; // a truncated two-byte and three-byte sequence
    EXPECT_EQ(charLength(broken), 5u);
    // This position is a byte offset from 0, unlike the character positions elsewhere; an invalid
    // byte moves it on by one.
    std::size_t pos = 1;
    EXPECT_EQ(nextChar(broken, pos), U'\uFFFD');
    EXPECT_EQ(pos, 2u);
    // Different bytes are different texts in any letter case.
    EXPECT_FALSE(equalsIgnoringCase("a\xF3\x98\xAC", "A\xF3\x98\xAB"));
    // The stray byte decodes to U+FFFD, yet it must not equal a real U+FFFD in the text.
    EXPECT_FALSE(equalsIgnoringCase("\xFF", "\uFFFD"));
    EXPECT_TRUE(equalsIgnoringCase("A\xFF", "a\xFF"));
    EXPECT_EQ(instr("x\xFEy\xFF", "Y\xFF", 1, Compare::Text), 3u);
    std::string out;
    appendChar(out, U'\U0001F600');
    EXPECT_EQ(charLength(out), 1u);
    EXPECT_EQ(out.size(), 4u);
}

TEST(Text, FindForwardAndBackwardWithStartPositions)
{
    struct Case {
        const char* text;
        const char* find;
        std::size_t start;
        Compare compare;
        std::size_t forward;
    };
    // An empty search text is found at the start position itself, and a start past the end finds
    // nothing.
    const Case forward[] = {
        {"abcabc", "bc", 1, Compare::Binary, 2},   {"abcabc", "bc", 3, Compare::Binary, 5},
        {"abcabc", "BC", 1, Compare::Binary, 0},   {"abcabc", "BC", 1, Compare::Text, 2},
        {"\u00e9t\u00c9", "\u00c9", 1, Compare::Text, 1}, {"\u00e9t\u00c9", "\u00c9", 2, Compare::Binary, 3},
        {"abc", "", 2, Compare::Binary, 2},        {"abc", "d", 1, Compare::Binary, 0},
        {"abc", "c", 9, Compare::Binary, 0},
    };
    for (const auto& c : forward)
        EXPECT_EQ(instr(c.text, c.find, c.start, c.compare), c.forward) << c.text << " / " << c.find;

    EXPECT_EQ(instrRev("abcabc", "bc"), 5u);
    // The match at 5 would end at 6, past the start position, so the one at 2 is taken.
    EXPECT_EQ(instrRev("abcabc", "bc", 5), 2u) << "the match must end by the start position";
    EXPECT_EQ(instrRev("abcabc", "bc", 6), 5u);
    // A start of 0 searches from the end. The accented letter takes two bytes but counts once,
    // which makes the last bracket character 6.
    EXPECT_EQ(instrRev("a<b>\u00e9<i>", "<", 0), 6u);
    EXPECT_EQ(instrRev("ABC", "b", 0, Compare::Text), 2u);
    EXPECT_EQ(instrRev("abc", "x"), 0u);
}

TEST(Text, ReplaceTrimAndCase)
{
    // The replacement contains the search text, so the search has to go on behind it or it would
    // never end.
    EXPECT_EQ(replaceAll("a-b-c", "-", "--"), "a--b--c");
    EXPECT_EQ(replaceAll("<B>x</b>", "b>", "strong>", Compare::Text), "<strong>x</strong>");
    EXPECT_EQ(replaceAll("abc", "", "x"), "abc");
    // Only blanks are trimmed: the tab stays and shields the blank before it.
    EXPECT_EQ(trim("  a b \t "), "a b \t");
    EXPECT_EQ(trimLeft("  x "), "x ");
    EXPECT_EQ(trimRight("  x "), "  x");
    EXPECT_EQ(trim("   "), "");
    EXPECT_EQ(upperCase("caf\u00e9 \u0153\u00ff"), "CAF\u00c9 \u0152\u0178");
    // The sign U+00D7 lies among the accented capitals, where adding 0x20 as for its neighbours
    // would turn it into the division sign.
    EXPECT_EQ(lowerCase("\u00d7\u00c0Z"), "\u00d7\u00e0z") << "the multiplication sign has no case";
    EXPECT_TRUE(equalsIgnoringCase("cssStyle_.Note", "CSSSTYLE_.note"));
    EXPECT_FALSE(equalsIgnoringCase("abc", "ab"));
    EXPECT_TRUE(startsWithIgnoringCase("CSSStyle_.x", "cssstyle_"));
}
