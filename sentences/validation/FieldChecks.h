#pragma once
// The field checks of the sentence formatters, found by formatter code.

#include "sentences/validation/FieldRules.h"
#include "sentences/validation/SentenceTables.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace korvan::sentences::checks {

struct NamedCheck {
    std::string_view formatter;  // three characters, as in the formatter table
    const FieldCheck* check;
};

// True when every check names a formatter of the table (checked where the lists are made).
constexpr bool NamesKnown(std::span<const NamedCheck> checks)
{
    for (const NamedCheck& c : checks) {
        if (FormatterCodeOf(c.formatter) == 0 || c.check == nullptr) return false;
    }
    return true;
}

// Navigation, sensor, steering and single-sentence target formatters.
std::span<const NamedCheck> NavigationChecks();
// Multi-sentence, AIS, text, alert and status formatters.
std::span<const NamedCheck> MessageChecks();

// The field check of a formatter code, or null when the formatter has none of its own (the
// generic field-count check applies). TRC and TRD share one check, as do ABM/BBM/MEB's rules,
// ABB/ASM, VDM/VDO and ACN/ARC.
const FieldCheck* FieldCheckOf(std::uint32_t formatterCode);

// The generic field-count check: the number of data fields (empty ones included) is at least
// the formatter's minimum, and the fields beyond it form whole repeating groups. Formatters
// without a count rule always pass. Consumes the remaining fields.
bool CheckFieldCount(FieldCursor& fields, const SentenceIdentity& identity);

}  // namespace korvan::sentences::checks
