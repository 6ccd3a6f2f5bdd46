// Code page 932 (Shift-JIS), the original's text encoding, for the places where bytes are stored
// or counted in its units. Game text is UTF-8 everywhere else.
#pragma once

#include <string>
#include <string_view>

namespace kit {

// Characters that have no code page 932 form become "?"; nothing is lost silently otherwise.
std::string Utf8ToCp932(std::string_view utf8);
// Bytes that do not decode become U+FFFD.
std::string Cp932ToUtf8(std::string_view cp932);

}  // namespace kit
