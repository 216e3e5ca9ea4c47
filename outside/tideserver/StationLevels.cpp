#include "outside/tideserver/StationLevels.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string_view>
#include <thread>
#include <vector>

#include "outside/tideserver/StationPredictor.h"
#include "outside/tideserver/TideTime.h"

namespace korvan::tideserver {

namespace {

// Above this ratio of the diurnal to the semidiurnal amplitudes the tide is mainly diurnal.
constexpr double kMostlySemidiurnalFormFactor = 1.5;

// The mean amplitude of a constituent of a harmonic station; 0 when it has none.
double Amplitude(const TideDatabase& database, const StationRecord& station, std::string_view name)
{
    for (const StationConstituent& c : station.constituents)
        if (database.constituents[static_cast<size_t>(c.index)].name == name) return c.amplitude;
    return 0.0;
}

std::optional<SpringsAndNeaps> HarmonicSpringsAndNeaps(const TideDatabase& database, const StationRecord& station)
{
    const double m2 = Amplitude(database, station, "M2"), s2 = Amplitude(database, station, "S2");
    const double diurnal = Amplitude(database, station, "K1") + Amplitude(database, station, "O1");
    if (m2 <= 0.0 || diurnal > kMostlySemidiurnalFormFactor * (m2 + s2)) return std::nullopt;
    const double z0 = station.meanLevel, springs = m2 + s2, neaps = std::fabs(m2 - s2);
    return SpringsAndNeaps{z0 + springs, z0 + neaps, z0 - neaps, z0 - springs};
}

double Moved(double level, const EventOffset& offset) { return level * offset.levelMultiply + offset.levelAdd; }

}  // namespace

std::optional<SpringsAndNeaps> SpringAndNeapLevels(const TideDatabase& database, const StationRecord& station)
{
    if (station.kind != StationKind::Tide) return std::nullopt;
    if (station.harmonic) return HarmonicSpringsAndNeaps(database, station);
    const std::optional<SpringsAndNeaps> reference = HarmonicSpringsAndNeaps(database, database.stations[station.reference]);
    if (!reference) return std::nullopt;
    return SpringsAndNeaps{Moved(reference->highWaterSprings, station.high), Moved(reference->highWaterNeaps, station.high),
                           Moved(reference->lowWaterNeaps, station.low), Moved(reference->lowWaterSprings, station.low)};
}

std::optional<LevelCache::YearExtremes> LevelCache::Year(const TideDatabase& database, const StationRecord& station,
                                                         int32_t year)
{
    const std::pair key{station.number, year};
    {
        const std::lock_guard lock(mutex_);
        if (const auto at = years_.find(key); at != years_.end()) return at->second;
    }
    // Computed outside the lock: two threads asking at once both compute the same result.
    std::optional<YearExtremes> extremes;
    StationPredictor predictor(database, station);
    const double start = YearStart(year), end = YearStart(year + 1);
    std::vector<TideEvent> events;
    const auto high = [](const TideEvent& e) { return e.high; };
    if (database.CoversYear(year) && predictor.TideEvents(start, end, events) && std::ranges::any_of(events, high) &&
        !std::ranges::all_of(events, high)) {
        YearExtremes y{-HUGE_VAL, HUGE_VAL, station.meanLevel};
        for (const TideEvent& e : events) {
            if (e.high) y.highestHighWater = std::max(y.highestHighWater, e.level);
            else y.lowestLowWater = std::min(y.lowestLowWater, e.level);
        }
        // A station predicted by offsets has no Z0 of its own: the mean of its curve, whose half
        // cosine between two turns has the mean of the two.
        if (!station.harmonic && events.size() > 1) {
            double sum = 0.0;
            for (size_t i = 1; i < events.size(); ++i)
                sum += 0.5 * (events[i - 1].level + events[i].level) * (events[i].time - events[i - 1].time);
            y.meanLevel = sum / (events.back().time - events.front().time);
        }
        extremes = y;
    }
    const std::lock_guard lock(mutex_);
    return years_.emplace(key, extremes).first->second;
}

void LevelCache::Prefetch(const TideDatabase& database, const StationRecord& station, int32_t first, int32_t last)
{
    std::vector<int32_t> missing;
    {
        const std::lock_guard lock(mutex_);
        for (int32_t year = first; year <= last; ++year)
            if (database.CoversYear(year) && !years_.contains({station.number, year})) missing.push_back(year);
    }
    if (missing.size() < 2) return;
    // The years do not depend on each other: a few threads share them, so that the first details
    // of a station keep whoever asks for them waiting a fraction of the time.
    constexpr size_t kThreads = 4;
    std::atomic<size_t> next{0};
    std::vector<std::jthread> threads;
    for (size_t t = 0; t < std::min(kThreads, missing.size()); ++t)
        threads.emplace_back([&] {
            for (size_t k = next++; k < missing.size(); k = next++) Year(database, station, missing[k]);
        });
}

std::optional<StationLevels> LevelCache::Levels(const TideDatabase& database, const StationRecord& station, int32_t year)
{
    if (station.kind != StationKind::Tide) return std::nullopt;
    Prefetch(database, station, year - kAstronomicalYearsEachSide, year + kAstronomicalYearsEachSide);
    const std::optional<YearExtremes> asked = Year(database, station, year);
    if (!asked) return std::nullopt;
    StationLevels levels{.year = year, .firstYear = year, .lastYear = year,
                         .highestAstronomical = asked->highestHighWater, .means = SpringAndNeapLevels(database, station),
                         .meanLevel = asked->meanLevel, .lowestAstronomical = asked->lowestLowWater};
    // The years the file does not cover, or that cannot be predicted, are left out at the ends.
    const auto widen = [&](int32_t step, int32_t& last) {
        for (int32_t k = 1; k <= kAstronomicalYearsEachSide; ++k) {
            const std::optional<YearExtremes> other = Year(database, station, year + step * k);
            if (!other) return;
            last = year + step * k;
            levels.highestAstronomical = std::max(levels.highestAstronomical, other->highestHighWater);
            levels.lowestAstronomical = std::min(levels.lowestAstronomical, other->lowestLowWater);
        }
    };
    widen(-1, levels.firstYear);
    widen(+1, levels.lastYear);
    return levels;
}

}  // namespace korvan::tideserver
