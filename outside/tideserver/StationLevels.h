#pragma once
// The tide levels a station's details report, from one calendar year of its predictions:
// highest and lowest astronomical tide as the extremes of that year's high and low waters, the
// highest and lowest high and low waters, and the mean level. A year of a station takes some
// milliseconds, so each result is kept for the server objects of every thread.

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include "outside/tideserver/TideDatabase.h"

namespace korvan::tideserver {

struct StationLevels {
    int32_t year = 0;
    double highestAstronomical = 0.0;  // metres above the station's datum
    double highestHighWater = 0.0;
    double lowestHighWater = 0.0;
    double meanLevel = 0.0;
    double highestLowWater = 0.0;
    double lowestLowWater = 0.0;
    double lowestAstronomical = 0.0;
};

class LevelCache {
public:
    // The levels of a tide station over `year`; none when the year is not in the file or the
    // year has no high and low waters. Any thread.
    std::optional<StationLevels> Levels(const TideDatabase& database, const StationRecord& station, int32_t year);

private:
    std::mutex mutex_;
    std::map<std::pair<int32_t, int32_t>, std::optional<StationLevels>> levels_;  // (number, year)
};

}  // namespace korvan::tideserver
