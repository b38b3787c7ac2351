#pragma once

#include <string>
#include <string_view>

namespace scriven {

// Percent-encoding of query, cookie and form names and values: letters, digits and "*-._" stay, every other
// byte of the code page becomes "%" and two upper-case hexadecimal digits, and a character the code page
// cannot hold is left out. Any length: values of whole documents pass through here.
std::string urlEncode(std::string_view text);
// The same, added to the end of `out`.
void appendUrlEncoded(std::string& out, std::string_view text);

// "%" and the byte as two upper-case hexadecimal digits.
void appendPercentByte(std::string& out, unsigned char byte);

} // namespace scriven
