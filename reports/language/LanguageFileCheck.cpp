#include "reports/language/LanguageFileCheck.h"

#include <strings.h>

#include <algorithm>

#include "platform/win/IniFile.h"
#include "reports/language/LanguageTable.h"

namespace korvan::reports::language {

namespace {

bool SameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

std::string Named(std::string_view section, std::string_view key)
{
    return "[" + std::string(section) + "] " + std::string(key);
}

}  // namespace

LanguageFileFindings CheckLanguageFile(const win::IniFile& file)
{
    LanguageFileFindings findings;
    for (const LanguageRow& row : LanguageRows()) {
        const std::string name = Named(row.section, row.key);
        if (!file.ValueExists(row.section, row.key) &&
            std::find(findings.missing.begin(), findings.missing.end(), name) == findings.missing.end())
            findings.missing.push_back(name);
    }
    const std::vector<std::string_view>& tableSections = LanguageSections();
    for (const std::string& section : file.ReadSections()) {
        const bool inTable = std::any_of(tableSections.begin(), tableSections.end(),
                                         [&](std::string_view s) { return SameName(s, section); });
        if (!inTable) {
            findings.otherSections.push_back(section);
            continue;
        }
        for (const std::string& key : file.ReadSection(section))
            if (EnglishText(section, key) == nullptr) findings.unknown.push_back(Named(section, key));
    }
    return findings;
}

}  // namespace korvan::reports::language
