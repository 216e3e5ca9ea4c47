#pragma once
// Text helpers of the routing tables and the LST writer.

#include <string>
#include <string_view>

#include "core/helpers/Formatting.h"

namespace korvan::weatherrouting {

// Removes every occurrence of `lowerWord` (given in lower case), letter case ignored.
void RemoveEveryIgnoringCase(std::string& text, std::string_view lowerWord);

// Whether `text` contains `word`, letter case ignored.
bool ContainsIgnoringCase(std::string_view text, std::string_view word);

// printf into a string.
using core::FormatText;

}  // namespace korvan::weatherrouting
