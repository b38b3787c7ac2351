#include <gtest/gtest.h>

#include <string>

#include "control/html/CleanWhitespace.h"

using namespace scriven;

TEST(CleanWhitespace, CollapsesBlanksAndLineEndsAndJoinsTags)
{
    struct Case {
        std::string input;
        std::string inPlace; // what the caller's text holds afterwards
        std::string result;
    };
    const Case cases[] = {
        {"", "", ""},
        {"   ", "", ""},
        {"  a  b  ", "a b", "a b"},
        {"\r\n<p>\t x\r\n</p> <b> </b>\n", " <p> x </p><b></b> ", "<p> x </p><b></b>"},
        {"a\r\rb\n\nc\t\td", "a b c d", "a b c d"},
        {"<i>a</i>   \t <i>b</i>", "<i>a</i><i>b</i>", "<i>a</i><i>b</i>"},
        {"> > <", "> ><", "> ><"},
        {"a > b < c", "a > b < c", "a > b < c"},
        {"<a title=\"x> <y\">", "<a title=\"x><y\">", "<a title=\"x><y\">"},
        {"\xC3\xA9  \xE2\x82\xAC", "\xC3\xA9 \xE2\x82\xAC", "\xC3\xA9 \xE2\x82\xAC"},
    };
    for (const Case& c : cases) {
        std::string s = c.input;
        EXPECT_EQ(cleanWhitespace(s), c.result) << c.input;
        EXPECT_EQ(s, c.inPlace) << c.input;
    }
}

TEST(CleanWhitespace, TheSameWhereverTheWhitespaceLies)
{
    // The text is read sixteen bytes at a time and written over itself as it shrinks; each kind of
    // whitespace comes at every position against those steps, and the text shrinks by more than a step.
    for (std::size_t n = 0; n <= 40; ++n) {
        std::string input, expected;
        for (int i = 0; i < 12; ++i) {
            const std::string run(n, 'x');
            input += "a" + run + " \r\n\t y</b> \r\n<i>  z";
            expected += "a" + run + " y</b><i> z";
        }
        std::string s = input;
        EXPECT_EQ(cleanWhitespace(s), expected) << n;
    }
}
