#include "platform/dom/ValueRules.h"

#include <array>

#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace scriven {

namespace {

[[noreturn]] void refuse() { throw RuntimeError(err::InvalidProcedureCall); }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isHexDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Blanks of any kind around a value are allowed.
std::string_view trimBlanks(std::string_view value)
{
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!value.empty() && blank(value.front()))
        value.remove_prefix(1);
    while (!value.empty() && blank(value.back()))
        value.remove_suffix(1);
    return value;
}

constexpr std::array<std::string_view, 16> kColourNames = {"aqua", "black", "blue",   "fuchsia", "gray", "green",
                                                           "lime", "maroon", "navy",  "olive",   "purple", "red",
                                                           "silver", "teal", "white", "yellow"};

} // namespace

std::string acceptedLength(std::string_view value)
{
    value = trimBlanks(value);
    if (value.empty())
        return {};
    std::size_t i = 0;
    while (i < value.size() && isDigit(value[i]))
        ++i;
    std::size_t wholeDigits = i;
    if (i < value.size() && value[i] == '.') {
        ++i;
        std::size_t start = i;
        while (i < value.size() && isDigit(value[i]))
            ++i;
        if (i == start)
            refuse();
    } else if (wholeDigits == 0) {
        refuse();
    }
    std::string_view unit = value.substr(i);
    if (!unit.empty() && unit != "%" && !equalsIgnoringCase(unit, "px"))
        refuse();
    return std::string(value);
}

int acceptedWholeNumber(std::string_view value)
{
    value = trimBlanks(value);
    if (value.empty())
        refuse();
    int number = 0;
    for (char c : value) {
        if (!isDigit(c))
            refuse();
        number = number * 10 + (c - '0');
        if (number > 32767)
            refuse();
    }
    return number;
}

int acceptedWholeNumber(int value)
{
    if (value < 0 || value > 32767)
        refuse();
    return value;
}

std::string acceptedColour(std::string_view value)
{
    value = trimBlanks(value);
    if (value.empty())
        return {};
    if (value.size() == 7 && value[0] == '#') {
        for (char c : value.substr(1)) {
            if (!isHexDigit(c))
                refuse();
        }
        return std::string(value);
    }
    for (std::string_view name : kColourNames) {
        if (equalsIgnoringCase(value, name))
            return std::string(value);
    }
    refuse();
}

std::string acceptedKeyword(std::string_view value, std::initializer_list<std::string_view> keywords)
{
    value = trimBlanks(value);
    if (value.empty())
        return {};
    for (std::string_view keyword : keywords) {
        if (equalsIgnoringCase(value, keyword))
            return std::string(value);
    }
    refuse();
}

} // namespace scriven
