#pragma once
// The language key table: every read that a language switch makes from a language file, in
// reading order, with the control it sets and the text of the shipped English file. The
// windows apply these rows, the build writes English.lng from them, and the file check holds a
// language file against them.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "reports/language/LanguageRow.h"

namespace korvan::reports::language {

// The name of the language file that ships with the programs, in their folder.
inline constexpr char kEnglishLanguageFile[] = "English.lng";

// Every row, sections in reading order ("PopUps" first, "F1Text" last), keys in reading order.
std::span<const LanguageRow> LanguageRows();

// The sections in reading order, each once.
const std::vector<std::string_view>& LanguageSections();

// The English text of (section, key), matched without regard to ASCII case; null when the
// table has no such key.
const char* EnglishText(std::string_view section, std::string_view key);

// The message text slot that (section, key) fills, -1 when none does.
int MessageSlotOf(std::string_view section, std::string_view key);

// The text of English.lng: each section once, each key once, in reading order, CR LF lines.
std::string EnglishLanguageFile();

}  // namespace korvan::reports::language
