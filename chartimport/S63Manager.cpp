// The chart import manager's set-up and its list of outdated S-57 cells.
#include "chartimport/S63Manager.h"

#include <fstream>
#include <optional>

#include "chartimport/ImportResults.h"
#include "platform/win/Paths.h"
#include "platform/win/TextCodec.h"
#include "platform/win/Trace.h"

namespace korvan::chartimport {

namespace {

constexpr const char* kSystemFolder = "S63SYS";
constexpr const char* kOutdatedListName = "S57 outdated.csv";

// The next line of a list without its line end, converted from the list's code page.
bool NextLine(std::istream& in, std::string& line)
{
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line = win::Cp1252ToUtf8(line);
    return true;
}

}  // namespace

S63Manager::S63Manager(std::filesystem::path programFolder) : programFolder_(std::move(programFolder)) {}

int32_t S63Manager::Initialize()
{
    try {
        const int32_t result = LoadS57OutdatedList();
        return result < 0 ? result : kSuccess;
    } catch (const std::exception& e) {
        win::LogError("S63Manager::Initialize", e.what());
        return kExceptionOccurred;
    }
}

int32_t S63Manager::LoadS57OutdatedList()
{
    s57Outdated_.clear();
    const std::optional<std::filesystem::path> folder = win::FindNoCase(programFolder_, kSystemFolder);
    const std::optional<std::filesystem::path> file = folder ? win::FindNoCase(*folder, kOutdatedListName) : std::nullopt;
    if (!file) return kSkipped;
    std::ifstream in(*file, std::ios::binary);
    std::string line;
    if (!in || !NextLine(in, line) || line != kOutdatedListHeader) return kOutdatedListFormatError;
    while (NextLine(in, line)) {
        S57_OutdatedEntry entry;
        if (entry.Parse(line) != kSuccess) return kOutdatedListFormatError;
        s57Outdated_[entry.Key()] = std::move(entry);
    }
    return kSuccess;
}

bool S63Manager::IsCellOutdated(const std::string& databaseName, const std::string& cellName) const
{
    if (databaseName.empty() || cellName.empty()) return false;
    return s57Outdated_.contains(databaseName + cellName);
}

}  // namespace korvan::chartimport
