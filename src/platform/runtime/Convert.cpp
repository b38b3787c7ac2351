#include "platform/runtime/Convert.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace scriven {

// A number that isn't negative gets a space where the minus sign would stand: 5 gives " 5", -5
// gives "-5".
std::string str(std::int64_t value)
{
    std::string text = std::to_string(value);
    return value < 0 ? text : " " + text;
}

std::string numberText(double value)
{
    // Catches negative zero as well, which the format would print as "-0".
    if (value == 0)
        return "0";
    char buffer[32];
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 prints as "0.3".
    std::snprintf(buffer, sizeof buffer, "%.15G", value);
    return buffer;
}

std::string str(double value)
{
    std::string text = numberText(value);
    // The host language drops the zero before the point: ".49", "-.5".
    if (text.rfind("0.", 0) == 0)
        text.erase(0, 1);
    else if (text.rfind("-0.", 0) == 0)
        text.erase(1, 1);
    return value < 0 ? text : " " + text;
}

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::optional<double> parseRadix(std::string_view digits, int radix)
{
    // Eight hex digits fill 32 bits; eleven octal digits can hold 33, which the range check
    // further down sorts out.
    if (digits.empty() || digits.size() > (radix == 16 ? 8u : 11u))
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : digits) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return std::nullopt;
        // Rejects 8, 9 and the letters in an octal number.
        if (d >= radix)
            return std::nullopt;
        value = value * radix + d;
    }
    // Like the host language, &H and &O literals of up to 16 bits are 16-bit values (&HFFFF is -1), longer
    // ones 32-bit values.
    if (value <= 0xFFFF && digits.size() <= (radix == 16 ? 4u : 6u))
        return static_cast<double>(static_cast<std::int16_t>(value));
    if (value > 0xFFFFFFFFu)
        return std::nullopt;
    return static_cast<double>(static_cast<std::int32_t>(static_cast<std::uint32_t>(value)));
}

} // namespace

// Checks the whole text against the number's form before converting it, so that spellings strtod
// would take by itself, such as "inf" or "0x10", are refused.
std::optional<double> parseNumber(std::string_view text)
{
    std::size_t begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    std::string_view t = text.substr(begin, end - begin);
    if (t.empty())
        return std::nullopt;
    if (t.size() > 2 && t[0] == '&') {
        if (t[1] == 'H' || t[1] == 'h')
            return parseRadix(t.substr(2), 16);
        if (t[1] == 'O' || t[1] == 'o')
            return parseRadix(t.substr(2), 8);
        return std::nullopt;
    }
    std::size_t i = 0;
    if (t[i] == '+' || t[i] == '-')
        ++i;
    std::size_t digits = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9')
        ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9')
            ++i, ++digits;
    }
    // Digits on either side of the point will do: "5." and ".5" pass, "." and "-" do not.
    if (digits == 0)
        return std::nullopt;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < t.size() && (t[j] == '+' || t[j] == '-'))
            ++j;
        std::size_t expDigits = 0;
        while (j < t.size() && t[j] >= '0' && t[j] <= '9')
            ++j, ++expDigits;
        if (expDigits == 0)
            return std::nullopt;
        i = j;
    }
    if (i != t.size())
        return std::nullopt;
    // strtod needs a terminated string, which a view does not promise.
    std::string copy(t);
    double value = std::strtod(copy.c_str(), nullptr);
    // Too large for a double, as "1e999" is, counts as not a number.
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

bool isNumeric(std::string_view text) { return parseNumber(text).has_value(); }

double roundHalfEven(double value)
{
    double floor = std::floor(value);
    double diff = value - floor;
    if (diff < 0.5)
        return floor;
    if (diff > 0.5)
        return floor + 1;
    // Exactly halfway, the even neighbour wins: 2.5 gives 2 and 3.5 gives 4. It holds below zero
    // too: -2.5 has the floor -3, which is odd, so the result is -2.
    return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

// Rounds down, not towards zero: -1.5 gives -2.
double wholePart(double value) { return std::floor(value); }

namespace {

template <typename Int>
Int roundToInt(double value)
{
    double r = roundHalfEven(value);
    // The range is checked after rounding, so 32767.4 fits 16 bits and 32767.5 does not. Written
    // as a negation it also catches NaN, and it must come before the cast, which is undefined for
    // a value out of range.
    if (!(r >= std::numeric_limits<Int>::min() && r <= std::numeric_limits<Int>::max()))
        throw RuntimeError(err::Overflow);
    return static_cast<Int>(r);
}

template <typename Int>
Int textToInt(std::string_view text)
{
    return roundToInt<Int>(toDouble(text));
}

} // namespace

double toDouble(std::string_view text)
{
    auto value = parseNumber(text);
    if (!value)
        throw RuntimeError(err::TypeMismatch);
    return *value;
}

std::int16_t toInt16(std::string_view text) { return textToInt<std::int16_t>(text); }
std::int32_t toInt32(std::string_view text) { return textToInt<std::int32_t>(text); }
bool toBoolean(std::string_view text)
{
    std::string_view word = trim(text);
    if (equalsIgnoringCase(word, "True"))
        return true;
    if (equalsIgnoringCase(word, "False"))
        return false;
    // Any number but zero is true, without rounding first, so "0.1" is true.
    auto value = parseNumber(text);
    if (!value)
        throw RuntimeError(err::TypeMismatch);
    return *value != 0;
}

std::int16_t roundToInt16(double value) { return roundToInt<std::int16_t>(value); }
std::int32_t roundToInt32(double value) { return roundToInt<std::int32_t>(value); }

// For whole numbers calculated in a wider type; a result that doesn't fit raises Overflow instead
// of wrapping round.
std::int16_t checkedInt16(std::int64_t value)
{
    if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
        throw RuntimeError(err::Overflow);
    return static_cast<std::int16_t>(value);
}

} // namespace scriven
