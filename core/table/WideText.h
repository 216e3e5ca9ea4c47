#pragma once
// 16-bit texts of the table library (UTF-16, as the original's wide strings) and their
// conversion to and from the 8-bit UTF-8 texts held in memory.

#include <string>
#include <string_view>

namespace korvan::core {

// Characters up to the NUL; 0 for null.
int WideLength(const char16_t* wide);

// Unpaired surrogates become U+FFFD.
std::string WideToText(std::u16string_view wide);
std::u16string TextToWide(std::string_view text);

}  // namespace korvan::core
