/*
 * Checks toInt() on a table of texts: it joins the digits, ignores other characters and gives 0
 * above 32767.
 */
#include <gtest/gtest.h>

#include "panels/ToInt.h"
#include "support/ErrorNumber.h"

namespace scriven {
namespace {

TEST(ToInt, TakesTheDigitsOfTheTextAndFailsOnlyForAnEmptyOne)
{
    struct Case {
        const char* text;
        int number;
    } cases[] = {
        {"3", 3},   {"12px", 12}, {"50%", 50},       {"-5", 5},     {"1.5", 15},         {"abc", 0},
        {" ", 0},   {"007", 7},   {"32767", 32767}, {"32768", 0},  {"99999", 0},        {"00000000012", 12},
        {"1 2", 12}, {"123456789012345678901234567890", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(toInt(c.text), c.number) << c.text;
    // A space has no digits and gives 0, but the empty text raises an error.
    EXPECT_EQ(errorNumberOf([] { toInt(""); }), err::TypeMismatch);
}

} // namespace
} // namespace scriven
