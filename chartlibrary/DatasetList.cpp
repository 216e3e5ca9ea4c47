#include "chartlibrary/DatasetList.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "outside/chartengine/store/Database.h"
#include "outside/chartengine/store/InfoRecord.h"

namespace korvan::chartlibrary {

namespace {

constexpr size_t kNameOffset = 8;  // of the data-set name in a key
constexpr size_t kNameLength = 8;
constexpr size_t kProgressStep = 100;

std::string Cut(std::string text)
{
    if (text.size() > kMaxNodeText) text.resize(kMaxNodeText);
    return text;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

}  // namespace

std::string CellNameOfKey(const ce::GeoId& key)
{
    const char* name = reinterpret_cast<const char*>(key.bytes.data() + kNameOffset);
    return std::string(name, strnlen(name, kNameLength));
}

std::string DatasetLineText(const ce::DatasetInfoRecord& record, const ce::GeoId& key, bool withdrawn)
{
    std::string name = CellNameOfKey(key);
    if (const size_t dot = name.find('.'); dot != std::string::npos) name.resize(dot);
    std::string line(record.name, strnlen(record.name, sizeof record.name));
    line += "    " + name;
    if (withdrawn) line += kWithdrawnSuffix;
    return line;
}

DatasetList ReadDatasetList(ce::Database& database, const AgencyNames& names, const ListProgress& progress,
                            std::stop_token stop)
{
    DatasetList list;
    // The keys, information records and flags alone: one narrow read, no look-up per data set.
    std::vector<ce::Database::DataSetSummary> sets;
    if (database.dataSetSummaries(sets) < 0) return list;
    list.lines.reserve(sets.size());
    bool stopped = false;
    for (const ce::Database::DataSetSummary& set : sets) {
        if (stop.stop_requested()) {
            stopped = true;
            break;
        }
        list.lines.push_back({DatasetLineText(set.info, set.id, (set.flags & kFlagWithdrawn) != 0), set.id, set.info.agency});
        if (progress && list.lines.size() % kProgressStep == 0) progress(list.lines.size());
    }
    for (size_t i = 0; i < list.lines.size() && !stopped; ++i) {
        const int32_t agency = list.lines[i].agency;
        auto group = std::find_if(list.groups.begin(), list.groups.end(), [&](const AgencyGroup& g) { return g.agency == agency; });
        if (group == list.groups.end()) {
            std::string name = names ? names(agency) : std::string();
            if (name.empty()) name = std::to_string(agency);
            list.groups.push_back({agency, Cut(std::move(name)), {}});
            group = list.groups.end() - 1;
        }
        group->members.push_back(i);
        list.lines[i].text = Cut(std::move(list.lines[i].text));
    }
    list.complete = !stopped;
    return list;
}

ce::GeoId KeyFromLine(std::string_view line)
{
    ce::GeoId key;
    size_t at = line.find_first_not_of(' ');
    if (at == std::string_view::npos) return key;
    at = line.find(' ', at);
    if (at == std::string_view::npos) return key;
    at = line.find_first_not_of(' ', at);
    if (at == std::string_view::npos) return key;
    const size_t end = std::min(line.find(' ', at), line.size());
    const std::string_view word = line.substr(at, std::min(end - at, kNameLength));
    std::copy(word.begin(), word.end(), key.bytes.begin() + kNameOffset);
    return key;
}

int64_t FindLineByPrefix(const std::vector<DatasetLine>& lines, std::string_view prefix)
{
    if (prefix.empty()) return -1;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& text = lines[i].text;
        if (text.size() < prefix.size()) continue;
        if (std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) { return Lower(a) == Lower(b); }))
            return int64_t(i);
    }
    return -1;
}

bool RemovalAllowed(const std::string& database, int32_t datasetCount, bool importerExists)
{
    return datasetCount > 1 && importerExists && database.size() > 3 &&
           (database.starts_with("(S57") || database.starts_with("(S63")) && database.ends_with(")");
}

}  // namespace korvan::chartlibrary
