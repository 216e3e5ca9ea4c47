#pragma once
// The status report of the installed chart databases that the administration component writes
// (ICDAdmin::ExportDatabaseStatus). Text, UTF-8, CR LF line ends, ';' between fields:
//
//   KORVAN chart database status;<time written, UTC, YYYY-MM-DD hh:mm:ss>
//   DATABASE;<name>;<edition>;<data sets>
//   DATASET;<cell name>;<kind>;<edition>;<update number>;<update date>;<issue date>
//
// one DATABASE line per installed database in the engine's order, each followed by one DATASET
// line per data set of its current layer in the store's order; dates YYYY-MM-DD (UTC), empty
// when the data set has none. A database that cannot be read gets "DATABASE;<name>;<edition>;"
// followed by "ERROR;<reason>". A ';' or line end inside a name becomes a blank.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "outside/chartengine/store/Database.h"

namespace ce {

struct InstalledDatabaseStatus {
    std::string name;
    int32_t edition = 0;
    std::vector<Database::DataSetSummary> dataSets;
    std::string error;  // set when the database could not be read
};

// The report of the databases as written at `writtenUtc` (seconds since 1970).
std::string DatabaseStatusText(const std::vector<InstalledDatabaseStatus>& databases, int64_t writtenUtc);

// The data sets of the database in `folder`; error set when it cannot be opened or read.
InstalledDatabaseStatus ReadDatabaseStatus(const std::string& name, int32_t edition, const std::filesystem::path& folder);

}  // namespace ce
