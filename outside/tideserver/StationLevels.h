#pragma once
// The tide levels a station's details report, in metres above the station's datum:
// - highest and lowest astronomical tide: the highest high water and the lowest low water
//   predicted over the 19 years around the year asked for (a whole cycle of the moon's nodes,
//   18.6 years), as far as the station file covers them;
// - mean high and low water springs and neaps, from the harmonic constants as the Admiralty
//   defines them: MHWS = Z0 + (M2 + S2), MHWN = Z0 + |M2 - S2|, MLWN = Z0 - |M2 - S2|,
//   MLWS = Z0 - (M2 + S2). A station predicted from another one moves its reference's levels
//   by its high- and low-water offsets, as its high and low waters are moved. Where the tide is
//   mainly diurnal (form factor (K1 + O1) / (M2 + S2) above 1.5), or has no M2, springs and
//   neaps of the semidiurnal tide mean nothing: the four levels are not given;
// - the mean level: Z0 of a harmonic station, the mean of the year's hourly levels otherwise.
// A station's 19 years take some tenths of a second of one core, so they are computed on a few
// threads at once and each year's extremes are kept for the server objects of every thread.

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include "outside/tideserver/TideDatabase.h"

namespace korvan::tideserver {

// Years on each side of the year asked for over which the astronomical extremes are taken.
inline constexpr int32_t kAstronomicalYearsEachSide = 9;

struct SpringsAndNeaps {
    double highWaterSprings = 0.0;  // metres above the station's datum
    double highWaterNeaps = 0.0;
    double lowWaterNeaps = 0.0;
    double lowWaterSprings = 0.0;
};

struct StationLevels {
    int32_t year = 0;
    int32_t firstYear = 0, lastYear = 0;  // the years of the astronomical extremes
    double highestAstronomical = 0.0;     // metres above the station's datum
    std::optional<SpringsAndNeaps> means;
    double meanLevel = 0.0;
    double lowestAstronomical = 0.0;
};

// The Admiralty's spring and neap levels of a station; none where they mean nothing (above).
std::optional<SpringsAndNeaps> SpringAndNeapLevels(const TideDatabase& database, const StationRecord& station);

class LevelCache {
public:
    // The levels of a tide station for `year`; none when the year is not in the file or has no
    // high and low waters. Any thread.
    std::optional<StationLevels> Levels(const TideDatabase& database, const StationRecord& station, int32_t year);

private:
    // What one year of predictions gives.
    struct YearExtremes {
        double highestHighWater = 0.0;
        double lowestLowWater = 0.0;
        double meanLevel = 0.0;
    };
    std::optional<YearExtremes> Year(const TideDatabase& database, const StationRecord& station, int32_t year);
    // The years from `first` to `last` that the file covers and the cache lacks, computed side
    // by side on a few threads.
    void Prefetch(const TideDatabase& database, const StationRecord& station, int32_t first, int32_t last);

    std::mutex mutex_;
    std::map<std::pair<int32_t, int32_t>, std::optional<YearExtremes>> years_;  // (number, year)
};

}  // namespace korvan::tideserver
