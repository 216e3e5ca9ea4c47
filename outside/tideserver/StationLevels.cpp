#include "outside/tideserver/StationLevels.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "outside/tideserver/StationPredictor.h"
#include "outside/tideserver/TideTime.h"

namespace korvan::tideserver {

namespace {

std::optional<StationLevels> Compute(const TideDatabase& database, const StationRecord& station, int32_t year)
{
    if (station.kind != StationKind::Tide || !database.CoversYear(year)) return std::nullopt;
    StationPredictor predictor(database, station);
    const double start = YearStart(year), end = YearStart(year + 1);
    std::vector<TideEvent> events;
    if (!predictor.TideEvents(start, end, events)) return std::nullopt;
    StationLevels levels;
    levels.year = year;
    bool anyHigh = false, anyLow = false;
    for (const TideEvent& e : events) {
        bool& any = e.high ? anyHigh : anyLow;
        double& highest = e.high ? levels.highestHighWater : levels.highestLowWater;
        double& lowest = e.high ? levels.lowestHighWater : levels.lowestLowWater;
        highest = any ? std::max(highest, e.level) : e.level;
        lowest = any ? std::min(lowest, e.level) : e.level;
        any = true;
    }
    if (!anyHigh || !anyLow) return std::nullopt;
    levels.highestAstronomical = levels.highestHighWater;
    levels.lowestAstronomical = levels.lowestLowWater;
    if (station.harmonic) {
        levels.meanLevel = station.meanLevel;
    } else {
        // The mean of the year's hourly levels.
        std::vector<double> hourly(static_cast<size_t>((end - start) * 24.0));
        if (!predictor.Levels(start, 1.0 / 24.0, hourly)) return std::nullopt;
        levels.meanLevel = std::accumulate(hourly.begin(), hourly.end(), 0.0) / static_cast<double>(hourly.size());
    }
    return levels;
}

}  // namespace

std::optional<StationLevels> LevelCache::Levels(const TideDatabase& database, const StationRecord& station, int32_t year)
{
    const std::pair key{station.number, year};
    {
        const std::lock_guard lock(mutex_);
        if (const auto at = levels_.find(key); at != levels_.end()) return at->second;
    }
    // Computed outside the lock: two threads asking at once both compute the same result.
    std::optional<StationLevels> levels = Compute(database, station, year);
    const std::lock_guard lock(mutex_);
    return levels_.emplace(key, levels).first->second;
}

}  // namespace korvan::tideserver

