#pragma once
// The message texts of the language in use (`LanguageTexts`): the 65 numbered slots of the
// language key table's message rows, filled by every language switch. A key missing from the
// file gives "!" (or the slot's own default); before any language file was applied every slot
// is empty and the reader shows its own text. In slots 0 to 51 each "|" is a line break (CR, LF
// and a space); the others keep it. Main thread only.

#include <string>
#include <string_view>

#include "reports/language/MessageSlots.h"

namespace korvan::win {
class IniFile;
}

namespace korvan::mainwindow::form {

using reports::language::kLanguageTextSlots;
using reports::language::LanguageTextSlot;
using enum reports::language::LanguageTextSlot;

// Fills every slot of the table from `language`; null (no language file): all slots empty.
void FillLanguageTexts(const win::IniFile* language);

// The slot's text, or `fallback` while the slot is empty (no language file applied).
std::string LanguageText(int slot, std::string_view fallback);

// The slot filled from (section, key), -1 when no slot is.
int LanguageTextSlotOf(std::string_view section, std::string_view key);

}  // namespace korvan::mainwindow::form
