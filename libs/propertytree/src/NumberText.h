#pragma once
// Number texts of the description (Value, pValue, Length, Address, ...):
// an optional "0x" and then only hexadecimal digits (the empty text too).
// With "0x" the text is read in base 16, else in base 10 up to the first
// non-decimal character; values above 2147483647 read as 2147483647.
#include <cstdint>
#include <string>

namespace proptree {

bool IsNumberText(const std::string& text);
// Precondition: IsNumberText(text).
int32_t NumberTextValue(const std::string& text);

} // namespace proptree
