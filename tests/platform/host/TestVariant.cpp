/*
 * Pins down how a Variant converts to text, integers, Boolean and double, and when it refuses.
 * Conversions either return a value or raise a run-time error, whose number errorNumberOf hands
 * back for comparison. Equality is strict by contrast: it compares type and value and converts
 * nothing.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/host/Variant.h"
#include "platform/runtime/RuntimeError.h"
#include "support/ErrorNumber.h"

using namespace scriven;

TEST(Variant, ToText)
{
    const std::pair<Variant, const char*> cases[] = {
        {Variant(), ""},
        {Variant(true), "True"},
        {Variant(false), "False"},
        {Variant(std::int16_t{-5}), "-5"},
        {Variant(40000), "40000"},
        {Variant(0.49), "0.49"},
        {Variant("x y"), "x y"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(value.toText(), text) << describe(value);
}

TEST(Variant, ToIntegers)
{
    // One input with its two outcomes, since a value such as 40000 fits 32 bits but overflows 16.
    struct Case {
        Variant value;
        int int32OrError;
        int int16OrError;
    };
    // Either the value or, written as 1000000 + number, the error.
    constexpr int mismatch = 1000000 + err::TypeMismatch, overflow = 1000000 + err::Overflow;
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Blanks around a number are
    // ignored, exponents are accepted, and &HFFFF is read as a signed 16-bit pattern, thus -1.
    // Empty text is a mismatch, whereas an Empty Variant counts as 0.
    const Case cases[] = {
        {"1", 1, 1},
        {"-1", -1, -1},
        {" 80", 80, 80},
        {"2.5", 2, 2},
        {" 1e2 ", 100, 100},
        {"&HFFFF", -1, -1},
        {"yes", mismatch, mismatch},
        {"no", mismatch, mismatch},
        {"", mismatch, mismatch},
        {"abc", mismatch, mismatch},
        {"40000", 40000, overflow},
        {"3000000000", overflow, overflow},
        {Variant(true), -1, -1},
        {Variant(false), 0, 0},
        {Variant(), 0, 0},
        {Variant(40000), 40000, overflow},
        {Variant(std::int16_t{7}), 7, 7},
        {Variant(3.5), 4, 4},
    };
    for (const auto& c : cases) {
        auto expect = [&](int expected, const std::function<int()>& convert) {
            // Values above 1000000 encode an error; the largest plain result in the table, 40000,
            // is well below that.
            if (expected > 1000000)
                EXPECT_EQ(errorNumberOf([&] { convert(); }), expected - 1000000) << describe(c.value);
            else
                EXPECT_EQ(convert(), expected) << describe(c.value);
        };
        expect(c.int32OrError, [&] { return c.value.toInt32(); });
        expect(c.int16OrError, [&] { return c.value.toInt16(); });
    }
}

TEST(Variant, ToBooleanAndDouble)
{
    EXPECT_TRUE(Variant("True").toBoolean());
    EXPECT_FALSE(Variant("false").toBoolean());
    // Numbers convert by being non-zero, while text must spell a Boolean: "yes" is refused below.
    EXPECT_TRUE(Variant(-1).toBoolean());
    EXPECT_FALSE(Variant().toBoolean());
    EXPECT_EQ(errorNumberOf([] { Variant("yes").toBoolean(); }), err::TypeMismatch);
    EXPECT_EQ(Variant(" 1.5 ").toDouble(), 1.5);
    EXPECT_EQ(Variant(true).toDouble(), -1);
    EXPECT_EQ(errorNumberOf([] { Variant("x").toDouble(); }), err::TypeMismatch);
}

TEST(Variant, EqualityKeepsTheType)
{
    EXPECT_EQ(Variant("30"), Variant(std::string("30")));
    // Both read as 30 but differ in type; even 16-bit and 32-bit integers are unequal.
    EXPECT_NE(Variant("30"), Variant(std::int16_t{30}));
    EXPECT_NE(Variant(std::int16_t{30}), Variant(30));
    EXPECT_NE(Variant(), Variant(""));
    EXPECT_EQ(describe(Variant(std::int16_t{30})), "Int16 30");
    EXPECT_EQ(describe(Variant("a")), "Text \"a\"");
}
