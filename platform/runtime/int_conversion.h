#pragma once
// Conversions between text and signed 32-bit integers.
//
// StrToInt accepts: leading spaces (code 32 only), an optional "+" or "-",
// then decimal digits, or one of the prefixes "$", "x", "X", "0x", "0X"
// followed by hexadecimal digits, running to the end of the text. Decimal
// values must lie in [-2147483648, 2147483647] once signed; hexadecimal ones
// must fit in 32 bits (leading zeros are free), are read as a signed 32-bit
// pattern and then negated with 32-bit wrap-around if a "-" stood before them.
// Anything else throws EConvertError("'<text>' ist kein gültiger Integerwert").
// O(length of the text).

#include <cstdint>
#include <string>
#include <string_view>

std::int32_t StrToInt(std::string_view text);

// Decimal digits, "-" for negative values, no grouping, no leading zeros.
std::string IntToStr(std::int64_t value);
