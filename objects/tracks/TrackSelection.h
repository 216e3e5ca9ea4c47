#pragma once
// Which stored past tracks are shown: the time window the past tracks settings give (a fixed
// span of dates, or a recent period), the tracks that qualify by it or by an explicit pick, their
// number and length, and the export of the depths recorded along them. Main thread only.

#include <cstdint>
#include <ctime>
#include <string>

#include "objects/StoreRecords.h"
#include "objects/tracks/TrackTotals.h"

namespace korvan::objects {

class TDbObj;

// The past tracks settings that choose the shown tracks.
struct TrackWindowSettings {
    bool fixedSpan = false;            // trk_sel_fixed
    double fromDate = 0, toDate = 0, afterDate = 0;  // trk_sel_from/to/after (days since 1899-12-30)
    double lastDays = 1;               // track_select_last_num_days
};

// Four bounds in seconds since 1970: a track qualifies at or after `after`, or from `from` to
// `to`; the painter draws points only from `afterTime` on.
struct TrackTimeBounds {
    uint32_t from = 0, to = 0, after = 0, afterTime = 0;
};

inline constexpr uint32_t kAllTracksTime = 315529201;  // 31 Dec 1979 23:00:01 UTC: every track

TrackTimeBounds ComputeTrackBounds(const TrackWindowSettings& settings, std::time_t now);

// Picked explicitly (or being recorded), or inside the bounds.
bool TrackQualifies(const TDbObj& store, const IdRecord& track, const TrackTimeBounds& bounds);

// The depths along the qualifying tracks as "yyyy.mm.dd hh:mm; lat;lon;depth" lines (local
// time, decimal comma, Windows-1252, CR LF): points of at least 1.0 m, none within 200 x 100
// units (1/600000 degree, longitude x latitude) of the last one written.
std::string TrackSoundingsCsv(TDbObj& store, const TrackTimeBounds& bounds);

// The recent periods of the list, by line (line 0 is `firstPeriodHours` long).
inline constexpr int kPeriodLines = 13;
double PeriodDaysOfLine(int line, double firstPeriodHours);
// The line showing `days` in a list of `lineCount` lines; -1 when none does.
int PeriodLineOfDays(double days, int lineCount);

}  // namespace korvan::objects
