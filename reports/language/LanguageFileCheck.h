#pragma once
// Holds a language file against the language key table: the keys a translator has still to
// write and the keys of the table's sections that no switch reads (misspelt or left over).
// Other sections are listed apart: the numbered texts of the error boxes, and the chart
// settings texts, which live in sections of their own.

#include <string>
#include <vector>

namespace korvan::win {
class IniFile;
}

namespace korvan::reports::language {

struct LanguageFileFindings {
    std::vector<std::string> missing;        // "[Section] key" of the table, absent from the file
    std::vector<std::string> unknown;        // "[Section] key" of the file in a table section, not read
    std::vector<std::string> otherSections;  // sections of the file outside the table, in file order

    bool Complete() const { return missing.empty() && unknown.empty(); }
};

LanguageFileFindings CheckLanguageFile(const win::IniFile& file);

}  // namespace korvan::reports::language
