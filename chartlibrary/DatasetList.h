#pragma once
// The list of the data sets of one chart database as the chart library shows it: one line per
// data set ("<source text>    <name>", " (Withdrawn)" when the engine marks it so), grouped by
// producing agency in the order the agencies first appear while reading.

#include <cstdint>
#include <functional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "outside/chartengine/store/GeoId.h"

namespace ce {
class Database;
struct DatasetInfoRecord;
}  // namespace ce

namespace korvan::chartlibrary {

// The longest text a tree line shows.
inline constexpr size_t kMaxNodeText = 90;
inline constexpr char kWithdrawnSuffix[] = " (Withdrawn)";
// Bits of data-set property 257.
inline constexpr int32_t kFlagWithdrawn = 1;
inline constexpr int32_t kFlagNewerEdition = 2;

struct DatasetLine {
    std::string text;
    ce::GeoId key;
    int32_t agency = 0;
};

struct AgencyGroup {
    int32_t agency = 0;
    std::string text;              // the agency's name, or its number when it has none
    std::vector<size_t> members;   // indexes into DatasetList::lines, in reading order
};

struct DatasetList {
    std::vector<DatasetLine> lines;
    std::vector<AgencyGroup> groups;
    bool complete = false;  // read to the end (not stopped, the database listed its data sets)
};

// An agency's name by its code; empty when it has none.
using AgencyNames = std::function<std::string(int32_t agency)>;
// Called with the number of data sets read so far, every 100.
using ListProgress = std::function<void(size_t read)>;

// Reads the list. A stop request ends the
// reading at the next data set (the list is then not complete).
DatasetList ReadDatasetList(ce::Database& database, const AgencyNames& names, const ListProgress& progress,
                            std::stop_token stop = {});

// The line of one data set: its source text, four spaces and its name cut at the first ".".
std::string DatasetLineText(const ce::DatasetInfoRecord& record, const ce::GeoId& key, bool withdrawn);
// The 8-character name held in a key's last 8 bytes, up to a NUL.
std::string CellNameOfKey(const ce::GeoId& key);
// The data-set key built from a line's second word (words split by runs of spaces): its first
// 8 characters become the name. Zero when the line has no second word.
ce::GeoId KeyFromLine(std::string_view line);
// The first line that begins with the text, letter case ignored; -1 when none or the text is empty.
int64_t FindLineByPrefix(const std::vector<DatasetLine>& lines, std::string_view prefix);
// Whether a cell of the database may be removed: more than one data set, the importer exists,
// and the name is "(S57...)" or "(S63...)".
bool RemovalAllowed(const std::string& database, int32_t datasetCount, bool importerExists);

}  // namespace korvan::chartlibrary
