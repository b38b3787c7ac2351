#include <gtest/gtest.h>

#include "control/values/ValueHelpers.h"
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
    EXPECT_EQ(errorNumberOf([] { toInt(""); }), err::TypeMismatch);
}

TEST(ColorText, IsNumberSignAndRedGreenBlue)
{
    struct Case {
        std::int32_t color;
        const char* text;
    } cases[] = {
        {255, "#FF0000"},      {0xFF0000, "#0000FF"}, {0, "#000000"},        {0x123456, "#563412"},
        {0x0080FF, "#FF8000"}, {0xFFFFFF, "#FFFFFF"}, {0x00FF00, "#00FF00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(colorToHtml(c.color), c.text);
    for (std::int32_t beyond : {-1, 0x1000000, static_cast<std::int32_t>(0x80000010)})
        EXPECT_EQ(errorNumberOf([&] { colorToHtml(beyond); }), err::InvalidProcedureCall) << beyond;
}

} // namespace
} // namespace scriven
