#pragma once
// The text rules of the display profile: trimming, case-blind search and removal, and the
// whole-number conversion with a default.

#include <string>
#include <string_view>

namespace korvan::tintwerk {

// Without leading and trailing blanks and control characters.
std::string Trim(std::string_view text);
// True when `text` contains `part`, letters compared without regard to case. No text contains
// the empty text.
bool ContainsNoCase(std::string_view text, std::string_view part);
// `text` with every occurrence of `part` removed, letters compared without regard to case.
std::string RemoveAllNoCase(std::string_view text, std::string_view part);
// The signed decimal whole number that `text` reads as, or `def` for any other text.
int ToIntDef(std::string_view text, int def);

}  // namespace korvan::tintwerk
