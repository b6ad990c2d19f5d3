#pragma once

#include <string>

namespace engine {

// Percent escapes of URLs (RFC 3986): a byte written as '%' and two hex digits.

// The value of a hex digit of either case, or -1.
int hexDigitValue(char c);
// Every byte of `bytes` escaped ("ç" in UTF-8 is "%C3%A7").
std::string percentEscaped(const std::string& bytes);
// The text with each '%' and two hex digits decoded to its byte; a '%' without them stays as it is.
std::string percentDecoded(const std::string& text);

}  // namespace engine
