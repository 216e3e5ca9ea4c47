#pragma once
// The rule that the parsers of outside equipment's proprietary sentences share (the route
// controller, the EMRI autopilot): a sentence of 10 to 77 characters whose characters after
// the first are valid sentence text (IsBadTextField) is split at "," with empty fields kept.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace korvan::sentences {

inline constexpr std::size_t kEquipmentSentenceMinLength = 10;
inline constexpr std::size_t kEquipmentSentenceMaxLength = 77;

// The fields of `sentence` (without its "*hh"), the address first; empty when it breaks the
// rule.
std::vector<std::string> EquipmentSentenceFields(std::string_view sentence);

// Field `i` of `fields`, or an empty text beyond the last.
const std::string& FieldOrEmpty(const std::vector<std::string>& fields, std::size_t i);

}  // namespace korvan::sentences
