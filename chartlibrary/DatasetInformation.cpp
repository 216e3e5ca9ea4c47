#include "chartlibrary/DatasetInformation.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "chartlibrary/DatasetList.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/Database.h"
#include "outside/chartengine/store/InfoRecord.h"

namespace korvan::chartlibrary {

namespace {

using korvan::win::S_OK;
using korvan::win::Variant;

constexpr int32_t kNotOutdated = -1;
constexpr char kImportLogExtension[] = ".LLL";
constexpr const char* kLevelNames[] = {"Overview", "World", "General", "Coastal", "Coastal / Approach",
                                       "Approach", "Harbor", "Plan"};

// The value of a 32-bit integer property; false when it cannot be read or is of another type.
bool IntProperty(const Variant& value, int32_t& out)
{
    const int32_t* held = value.Get<int32_t>();
    if (held == nullptr) return false;
    out = *held;
    return true;
}

std::string DateText(uint64_t fileTime)
{
    if (fileTime == 0) return {};
    const double days = ce::oleDateFromFileTime(fileTime);
    const QDate date = QDate(1899, 12, 30).addDays(int64_t(std::floor(days)));
    return date.toString(QStringLiteral("dd.MM.yyyy")).toStdString();
}

std::string LevelText(int32_t level)
{
    if (level >= 0 && level < int32_t(std::size(kLevelNames))) return kLevelNames[level];
    return std::to_string(level);
}

// The details of the data set as name and value items separated by carriage returns.
std::string DetailItems(ce::Database& db, const ce::GeoId& key)
{
    std::vector<uint8_t> bytes;
    ce::DatasetInfoRecord r{};
    if (db.datasetInfo(key, bytes) != S_OK || bytes.size() < sizeof r) return {};
    std::memcpy(&r, bytes.data(), sizeof r);
    std::string agency = db.dictionary()->agencyName(r.agency);
    if (agency.empty()) agency = std::to_string(r.agency);
    else agency += " (" + std::to_string(r.agency) + ")";
    const std::pair<const char*, std::string> items[] = {
        {"Cell name", CellNameOfKey(key)},
        {"Title", std::string(r.name, strnlen(r.name, sizeof r.name))},
        {"Producing agency", agency},
        {"Edition", std::to_string(r.edition)},
        {"Update", std::to_string(r.updateNumber)},
        {"Issue date", DateText(r.issueDate)},
        {"Update date", DateText(r.updateDate)},
        {"Compilation scale", "1:" + std::to_string(r.compilationScale)},
        {"Level", LevelText(r.level)},
    };
    std::string text;
    for (const auto& [name, value] : items) {
        if (value.empty()) continue;
        text += std::string(name) + '\r' + value + '\r';
    }
    return text;
}

}  // namespace

CellStatus ReadCellStatus(ce::Database& db, const std::string& databaseName, const ce::GeoId& key,
                          const OutdatedList& outdatedList)
{
    CellStatus status;
    std::shared_ptr<ce::DataSet> set;
    Variant value;
    int32_t number = 0;
    if (db.dataSet(key, set) == S_OK && set) {
        if (set->property(ce::kPropFlags, value) == S_OK && IntProperty(value, number)) {
            status.withdrawn = (number & kFlagWithdrawn) != 0;
            status.newerEdition = (number & kFlagNewerEdition) != 0;
        }
        status.outdated = set->property(ce::kPropOutdated, value) == S_OK && IntProperty(value, number) && number != kNotOutdated;
    } else if (db.datasetProperty(key, ce::kPropFlags, value) == S_OK && value.ToInt32(number) == S_OK) {
        status.withdrawn = (number & kFlagWithdrawn) != 0;
        status.newerEdition = (number & kFlagNewerEdition) != 0;
    }
    if (!status.outdated && outdatedList && databaseName.size() > 4 && databaseName.starts_with("(S57"))
        status.outdated = outdatedList(databaseName, CellNameOfKey(key));
    return status;
}

std::vector<std::string> PairLines(const std::string& items)
{
    std::vector<std::string> words;
    size_t from = 0;
    while (from < items.size()) {
        const size_t end = std::min(items.find('\r', from), items.size());
        if (end > from) words.push_back(items.substr(from, end - from));
        from = end + 1;
    }
    std::vector<std::string> lines;
    for (size_t i = 0; i + 1 < words.size(); i += 2) lines.push_back(words[i] + " : " + words[i + 1]);
    return lines;
}

std::vector<std::string> DatasetInfoLines(ce::Database& db, const std::string& databaseName, const ce::GeoId& key,
                                          const OutdatedList& outdated)
{
    std::vector<std::string> lines;
    const CellStatus status = ReadCellStatus(db, databaseName, key, outdated);
    if (status.withdrawn) lines.push_back(kWithdrawnNote);
    if (status.newerEdition) lines.push_back(kNewerEditionNote);
    if (status.outdated || status.newerEdition) lines.push_back(kNotUpToDateNote);
    if (!lines.empty()) lines.emplace_back();

    const std::string items = DetailItems(db, key);
    if (items.empty()) return lines;
    for (std::string& line : PairLines(items)) lines.push_back(std::move(line));

    const std::filesystem::path log = db.folder() / (CellNameOfKey(key).substr(0, 8) + kImportLogExtension);
    std::error_code error;
    if (!std::filesystem::is_regular_file(log, error)) return lines;
    std::ifstream in(log, std::ios::binary);
    if (!in) return lines;
    lines.emplace_back();
    lines.push_back(kImportLogTitle);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace korvan::chartlibrary
