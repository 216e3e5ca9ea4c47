#pragma once
// The rows of the meteorological and hydrographic page: one label and value per value that an
// AIS station's stored met/hydro report holds (function 11 or function 31 layout), in the
// page's order, with the age test of its date cell.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace korvan::targets {

// The 50-byte met record as the AIS decoder stores it (little-endian raw field values).
using MetRecord = std::array<uint8_t, 50>;

struct MetRow {
    std::string label;
    std::string value;
};

// Row 0 is "Date and time UTC"; then the available values. windInMetresPerSecond: the
// [Options] ais_met_wind_ms setting.
std::vector<MetRow> MetHydroRows(const MetRecord& record, bool windInMetresPerSecond);

// The report's age in hours, from the UTC day of month and hour now: 24 when the day differs,
// plus the hour now minus the report's hour.
int MetReportAgeHours(const MetRecord& record, int utcDayNow, int utcHourNow);
inline constexpr int kMetReportOldHours = 6;

}  // namespace korvan::targets
