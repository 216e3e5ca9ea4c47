#include "reports/language/LanguageTable.h"

#include <strings.h>

#include <algorithm>
#include <set>

#include "reports/language/rows/SectionRows.h"

namespace korvan::reports::language {

namespace {

bool SameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

std::vector<LanguageRow> JoinedRows()
{
    std::vector<LanguageRow> rows;
    for (const std::span<const LanguageRow> group :
         {MainWindowRows(), SidePageRows(), EditBarRows(), TargetAndListRows(), MarinerObjectRows(), RouteToolRows(),
          OwnWindowRows(), AlertWindowRows(), MessageRows(), ChartSettingsRows()})
        rows.insert(rows.end(), group.begin(), group.end());
    return rows;
}

const LanguageRow* FindRow(std::string_view section, std::string_view key, bool messageOnly)
{
    for (const LanguageRow& row : LanguageRows())
        if ((!messageOnly || row.field == Field::Message) && SameName(section, row.section) && SameName(key, row.key))
            return &row;
    return nullptr;
}

// A value as the ini reader gives it back whole: blanks at its ends (which the reader trims)
// are kept inside quotes, which the reader removes.
std::string FileValue(std::string_view text)
{
    const bool blankAtEnd = !text.empty() && (text.front() == ' ' || text.back() == ' ');
    return blankAtEnd ? "\"" + std::string(text) + "\"" : std::string(text);
}

}  // namespace

std::span<const LanguageRow> LanguageRows()
{
    static const std::vector<LanguageRow> rows = JoinedRows();
    return rows;
}

const std::vector<std::string_view>& LanguageSections()
{
    static const std::vector<std::string_view> sections = [] {
        std::vector<std::string_view> names;
        for (const LanguageRow& row : LanguageRows())
            if (names.empty() || !SameName(names.back(), row.section)) names.emplace_back(row.section);
        return names;
    }();
    return sections;
}

const char* EnglishText(std::string_view section, std::string_view key)
{
    const LanguageRow* row = FindRow(section, key, false);
    return row != nullptr ? row->english : nullptr;
}

int MessageSlotOf(std::string_view section, std::string_view key)
{
    const LanguageRow* row = FindRow(section, key, true);
    return row != nullptr ? row->index : -1;
}

std::string EnglishLanguageFile()
{
    std::string text = "; The texts of the programs in English. Each language is a file like this one in the\r\n"
                       "; program folder, named after the language; \"|\" in a message text is a line break.\r\n";
    for (const std::string_view section : LanguageSections()) {
        text += "\r\n[" + std::string(section) + "]\r\n";
        std::set<std::string> written;
        for (const LanguageRow& row : LanguageRows()) {
            if (!SameName(section, row.section) || !written.insert(row.key).second) continue;
            text += std::string(row.key) + "=" + FileValue(row.english) + "\r\n";
        }
    }
    return text;
}

}  // namespace korvan::reports::language
