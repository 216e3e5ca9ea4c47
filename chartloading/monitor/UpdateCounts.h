#pragma once
// What an analysed exchange set holds that is not installed yet: the cells of an S-63 set
// counted against a chart database's contents file, the cells of an AIO set against the data
// sets the chart's overlay holds, and the finding's text. Cells are counted by name (a base
// cell and its updates in one set count once).

#include <cstdint>
#include <map>
#include <string>

#include "chartimport/S63Manager.h"
#include "chartimport/media/S63CD.h"

namespace korvan::chartloading {

struct CellCounts {
    int32_t newCells = 0;
    int32_t updatedCells = 0;
};

// The installed edition and update of an AIO data set, by data-set name.
struct InstalledAioSet {
    int32_t edition = -1;
    int32_t update = -1;
};
using InstalledAioSets = std::map<std::string, InstalledAioSet>;

// The set holds cell files (counted by its analysis or listed with a file).
bool HoldsCellFiles(const chartimport::S63_CD& set);
// The set's signatures were found damaged while nothing else vouches for it.
bool UntrustedSet(const chartimport::S63_CD& set);

// New cells (not in the contents) and updated ones (newer edition or update, a re-issue newer
// than the installed base cell, a cancellation of an installed cell). A cancellation of a cell
// that is not installed takes the cell out of both counts.
CellCounts CountS63Updates(const chartimport::S63_CD& set, const chartimport::DatabaseStateMap& installed);
// True when any cell of the AIO set is new, cancelled, re-issued or newer than installed.
bool HasAioUpdates(const chartimport::S63_CD& set, const InstalledAioSets& installed);

// "%d new, %d updated cells", "%d new cells", "%d updated cells"; empty when both are 0.
std::string CellCountFinding(CellCounts counts);

}  // namespace korvan::chartloading
