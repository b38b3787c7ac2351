#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace scriven {

// Number to text as the host language's Str writes it: a leading blank when not negative, up to 15
// significant digits, no leading zero before the point (" .49", " 1.5", "-3", " 1E+16").
std::string str(std::int64_t value);
std::string str(double value);
template <std::integral Int>
    requires(!std::same_as<Int, std::int64_t>)
std::string str(Int value)
{
    return str(static_cast<std::int64_t>(value));
}

// The same without the leading blank, as the host language turns a number into text elsewhere ("0.49").
std::string numberText(double value);

// A number in the host language's number format: blanks around it, a sign, digits with an optional
// fraction and exponent, or &H / &O for hexadecimal and octal. Nothing when the text is not a number.
std::optional<double> parseNumber(std::string_view text);
bool isNumeric(std::string_view text);

// Rounds half to even, as the host language's conversions and rounding do.
double roundHalfEven(double value);
// The whole part: the greatest whole number not above the value (so -1.5 gives -2).
double wholePart(double value);

// Text to a number, as where the host language reads a text as a number: error 13 (type mismatch) when the
// text is not a number.
double toDouble(std::string_view text);

// Text to a 16- or 32-bit integer: error 13 (type mismatch) when the text is not a number, error 6
// (overflow) when it is out of range; fractions round half to even.
std::int16_t toInt16(std::string_view text);
std::int32_t toInt32(std::string_view text);

// Text to a Boolean: "True" or "False" in any letter case, or a number (true when not 0); error 13 for
// anything else.
bool toBoolean(std::string_view text);

// A number to a 16- or 32-bit integer, rounding half to even; error 6 when out of range.
std::int16_t roundToInt16(double value);
std::int32_t roundToInt32(double value);

// Integer arithmetic of the host language's 16-bit type: error 6 when the result does not fit.
std::int16_t checkedInt16(std::int64_t value);

} // namespace scriven
