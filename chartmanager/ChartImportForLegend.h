#pragma once
// What the chart legend asks of the chart import manager and of the program to tell whether the
// charts at the chart position are up to date.

#include <cstdint>
#include <optional>
#include <string>

namespace korvan::chartmanager {

// An installed S-63 cell's edition and update number.
struct S63CellRecord {
    int32_t edition = 0;
    int32_t updateNumber = 0;
};

// The chart import manager: the S-63 cells it installed and the S-57 cells it knows outdated.
class ChartImportForLegend {
public:
    virtual ~ChartImportForLegend() = default;
    // The manager was made (its start-up may have failed); without it nothing is known.
    virtual bool ManagerExists() const = 0;
    virtual bool HasS63Cells() const = 0;
    // By data-server code followed by the cell name without ".000"; none when not installed.
    virtual std::optional<S63CellRecord> S63Cell(const std::string& key) const = 0;
    // The S-57 cell (name without ".000") of that database is outdated.
    virtual bool IsCellOutdated(const std::string& database, const std::string& cell) const = 0;
};

// The program's import manager while no S-63 import is built: no S-63 charts installed, and no
// cell it knows to be outdated.
class NoS63Charts final : public ChartImportForLegend {
public:
    bool ManagerExists() const override { return true; }
    bool HasS63Cells() const override { return false; }
    std::optional<S63CellRecord> S63Cell(const std::string&) const override { return std::nullopt; }
    bool IsCellOutdated(const std::string&, const std::string&) const override { return false; }
};

// The rest of the program's chart state the check reads.
class ChartStateForLegend {
public:
    virtual ~ChartStateForLegend() = default;
    // The chart manager exists and some open chart base is not an S-63 database.
    virtual bool HasNonS63Base() const = 0;
    // Own ship has a position (its position quality is not 0).
    virtual bool OwnPositionKnown() const = 0;
    // The anti-grounding alerts window holds results that lie in flagged or outdated cells.
    virtual bool AlarmResultsInFlaggedCells() const = 0;
};

}  // namespace korvan::chartmanager
