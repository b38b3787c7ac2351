/*
 * Checks the conversions from numbers to text and from text to integers, doubles and Booleans,
 * with the rounding they rest on. Text that is no number gives TypeMismatch, and a number outside
 * the target type gives Overflow. Ties round to the even neighbour.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/Convert.h"
#include "platform/runtime/RuntimeError.h"

using namespace scriven;

TEST(Convert, NumberAsTextWithLeadingBlank)
{
    // A non-negative number gets a blank where the minus sign would stand, and a fraction loses
    // the zero before its point. One third shows the limit of 15 significant digits.
    const std::pair<double, const char*> cases[] = {
        {0, " 0"},        {1.5, " 1.5"},      {0.49, " .49"},   {-0.5, "-.5"},   {1024, " 1024"},
        {-3, "-3"},       {1e16, " 1E+16"},   {1e-7, " 1E-07"}, {1.0 / 3, " .333333333333333"},
        {123456.789, " 123456.789"},
    };
    for (auto [value, text] : cases)
        EXPECT_EQ(str(value), text) << value;
    EXPECT_EQ(str(std::int64_t{80}), " 80");
    EXPECT_EQ(str(std::int64_t{-1}), "-1");
    // Unlike str, numberText adds no blank and keeps the leading zero.
    EXPECT_EQ(numberText(0.49), "0.49");
}

TEST(Convert, IsNumeric)
{
    for (const char* yes : {"1", " 12 ", "-3", "+4", "1.5", ".5", "5.", "1e3", "1E-2", "&H1F", "&o17", "\t7"})
        EXPECT_TRUE(isNumeric(yes)) << '"' << yes << '"';
    // Blanks may surround a number but not split it, and an exponent mark or a base prefix needs
    // valid digits after it.
    for (const char* no : {"", " ", "abc", "1a", "--1", "1.2.3", "e5", ".", "1e", "&H", "&HG", "1 2"})
        EXPECT_FALSE(isNumeric(no)) << '"' << no << '"';
}

TEST(Convert, TextToIntegers)
{
    EXPECT_EQ(toInt16(" 80"), 80);
    EXPECT_EQ(toInt16("-1"), -1);
    EXPECT_EQ(toInt16("2.5"), 2);
    EXPECT_EQ(toInt16("3.5"), 4);
    EXPECT_EQ(toInt16("32767"), 32767);
    EXPECT_EQ(toInt16("-32768"), -32768);
    // Hexadecimal digits give the bit pattern of a 16-bit integer, so FFFF is -1 and not 65535.
    EXPECT_EQ(toInt16("&HFFFF"), -1);
    EXPECT_EQ(toInt32("40000"), 40000);
    EXPECT_EQ(toInt32("&H10000"), 65536);
    EXPECT_EQ(toDouble(" 80.75"), 80.75);
    EXPECT_EQ(toDouble("&H10"), 16);

    // Gives the number of the RuntimeError thrown, or 0 when the conversion succeeds; exceptions
    // of other types pass through and fail the test.
    auto errorOf = [](auto convert) {
        try {
            convert();
        } catch (const RuntimeError& e) {
            return e.number();
        }
        return 0;
    };
    EXPECT_EQ(errorOf([] { toInt16("abc"); }), err::TypeMismatch);
    EXPECT_EQ(errorOf([] { toInt16(""); }), err::TypeMismatch);
    EXPECT_EQ(errorOf([] { toInt32("yes"); }), err::TypeMismatch);
    EXPECT_EQ(errorOf([] { toDouble("80 a"); }), err::TypeMismatch);
    EXPECT_EQ(errorOf([] { toInt16("40000"); }), err::Overflow);
    // The tie goes to the even 32768, one above the largest 16-bit value.
    EXPECT_EQ(errorOf([] { toInt16("32767.5"); }), err::Overflow);
    EXPECT_EQ(errorOf([] { toInt32("3000000000"); }), err::Overflow);
    EXPECT_EQ(errorOf([] { checkedInt16(32768); }), err::Overflow);
    EXPECT_EQ(checkedInt16(-32768), -32768);
}

TEST(Convert, TextToBoolean)
{
    // The words count in any letter case and with blanks around them; numeric text is true unless
    // its value is zero.
    const std::pair<const char*, bool> cases[] = {
        {"True", true}, {"false", false}, {" TRUE ", true}, {"1", true}, {"-1", true}, {"0", false}, {"0.0", false},
    };
    for (auto [text, value] : cases)
        EXPECT_EQ(toBoolean(text), value) << '"' << text << '"';
    for (const char* bad : {"", "yes", "no", "Truth"})
        EXPECT_THROW(toBoolean(bad), RuntimeError) << '"' << bad << '"';
}

TEST(Convert, BankersRoundingAndWholePart)
{
    const std::pair<double, double> rounding[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {2.5001, 3}, {7, 7},
    };
    for (auto [value, rounded] : rounding)
        EXPECT_EQ(roundHalfEven(value), rounded) << value;
    EXPECT_EQ(wholePart(1.9), 1);
    // The whole part is rounded down, not toward zero.
    EXPECT_EQ(wholePart(-1.5), -2);
    // The value lies below the 16-bit range but rounds into it, so the range applies to the
    // rounded number.
    EXPECT_EQ(roundToInt16(-32768.4), -32768);
}
