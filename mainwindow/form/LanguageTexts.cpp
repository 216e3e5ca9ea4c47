/*
 * Keeps the message texts in one shared array that FillLanguageTexts rebuilds on each call and
 * LanguageText reads by slot number, returning copies that survive the next fill.
 */
#include "mainwindow/form/LanguageTexts.h"

#include <array>

#include "platform/win/IniFile.h"
#include "reports/language/LanguageTable.h"

namespace korvan::mainwindow::form {

namespace {

using reports::language::Field;
using reports::language::LanguageRow;

std::array<std::string, kLanguageTextSlots> Slots;

void BreakLines(std::string& text)
{
    // The search resumes after the three inserted characters: in "a|b" the bar is at 1 and the
    // search continues at 4, on "b".
    for (std::size_t at = text.find('|'); at != std::string::npos; at = text.find('|', at + 3)) text.replace(at, 1, "\r\n ");
}

}  // namespace

void FillLanguageTexts(const win::IniFile* language)
{
    // Clearing first keeps texts of the previous language from remaining in slots that are not
    // filled again.
    Slots.fill(std::string());
    if (language == nullptr) return;
    for (const LanguageRow& row : reports::language::LanguageRows())
        if (row.field == Field::Message && row.index >= 0 && row.index < kLanguageTextSlots)
            Slots[size_t(row.index)] = language->ReadString(row.section, row.key, row.literalDefault);
    for (int slot = 0; slot <= reports::language::kLastSlotWithLineBreaks; ++slot) BreakLines(Slots[size_t(slot)]);
}

std::string LanguageText(int slot, std::string_view fallback)
{
    // An out-of-range slot, such as -1 from LanguageTextSlotOf, also gives the fallback.
    if (slot < 0 || slot >= kLanguageTextSlots || Slots[size_t(slot)].empty()) return std::string(fallback);
    return Slots[size_t(slot)];
}

int LanguageTextSlotOf(std::string_view section, std::string_view key)
{
    return reports::language::MessageSlotOf(section, key);
}

}  // namespace korvan::mainwindow::form
