#pragma once
// The information and currency status of one data set as the chart library's memo shows it.

#include <functional>
#include <string>
#include <vector>

#include "outside/chartengine/store/GeoId.h"

namespace ce {
class Database;
}

namespace korvan::chartlibrary {

inline constexpr char kWithdrawnNote[] = "This cell has been withdrawn and is not available for display.";
inline constexpr char kNewerEditionNote[] = "A newer edition of this cell is available.";
inline constexpr char kNotUpToDateNote[] = "This cell is not up to date!";
inline constexpr char kImportLogTitle[] = "S57 Import log:";

struct CellStatus {
    bool withdrawn = false;
    bool newerEdition = false;
    bool outdated = false;
};

// The outdated-cell list of the chart import (database, cell); empty without an import manager.
using OutdatedList = std::function<bool(const std::string& database, const std::string& cell)>;

// The status from the data set's properties 257 (bit 0 withdrawn, bit 1 newer edition) and 261
// (outdated unless -1) and, for an "(S57..." database, the outdated-cell list.
CellStatus ReadCellStatus(ce::Database& database, const std::string& databaseName, const ce::GeoId& key,
                          const OutdatedList& outdated);
// The memo: the status notes (then one empty line), "name : value" lines of the data set's
// details (cell name, title, producing agency, edition, update, dates, scale, level) and the
// cell's import log when the database folder holds one. Nothing but the notes when the data set
// cannot be read.
std::vector<std::string> DatasetInfoLines(ce::Database& database, const std::string& databaseName, const ce::GeoId& key,
                                          const OutdatedList& outdated);
// "name : value" for each complete pair of a text of carriage-return separated items (runs
// count as one); the first missing name or value ends the list.
std::vector<std::string> PairLines(const std::string& items);

}  // namespace korvan::chartlibrary
