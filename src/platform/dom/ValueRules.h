#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace scriven {

// What the reflected properties accept; anything else is refused with error 5. Each returns the value
// to store (blanks around it taken away); an empty text is accepted and means "no attribute".

// A length: a sign-less number with an optional fraction and an optional "%" or "px".
std::string acceptedLength(std::string_view value);
// A whole number from 0 to 32767.
int acceptedWholeNumber(std::string_view value);
int acceptedWholeNumber(int value);
// "#" and six hexadecimal digits, or one of the sixteen colour names.
std::string acceptedColour(std::string_view value);
// One of the given keywords, ignoring case.
std::string acceptedKeyword(std::string_view value, std::initializer_list<std::string_view> keywords);

} // namespace scriven
