/*
 * Decides which stored tracks are shown and exports the depths along them. ComputeTrackBounds
 * turns the settings into absolute times, TrackQualifies tests a header against them, and
 * TrackSoundingsCsv reads the points of the tracks that pass. The period functions convert between
 * list lines and the day counts ComputeTrackBounds takes.
 */
#include "objects/tracks/TrackSelection.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "core/helpers/ShipTime.h"
#include "objects/StoreKeys.h"
#include "objects/TDbObj.h"
#include "objects/routes/RoutePrintout.h"

namespace korvan::objects {

using rec::Bytes;
using rec::kNoError;

namespace {

constexpr double kUnixEpochDays = 25569.0;

// The day number (days since 1899-12-30) of a local time.
double LocalDays(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    local.tm_isdst = 0;
    // Reading the local clock fields as if they were UTC makes the day number change at local
    // midnight instead of midnight UTC.
    const std::time_t asUtc = timegm(&local);
    return kUnixEpochDays + double(asUtc) / 86400.0;
}

uint32_t DayStart(double days) { return uint32_t(core::DateToTimeT(days)); }

}  // namespace

TrackTimeBounds ComputeTrackBounds(const TrackWindowSettings& s, std::time_t now) {
    TrackTimeBounds b;
    if (s.fixedSpan) {
        b.from = DayStart(s.fromDate);
        b.to = DayStart(s.toDate);
        b.after = b.afterTime = DayStart(s.afterDate);
        return b;
    }
    // With both ends on one second the from..to window is practically closed, and the choice is
    // left to after.
    b.from = b.to = kAllTracksTime;
    if (s.lastDays >= 1000 && s.lastDays < 2000) {
        b.after = b.afterTime = kAllTracksTime;
    } else if (s.lastDays > 0 && s.lastDays < 1) {
        // Tracks are chosen from the start of today, but their points by the clock: 0.5 at 14:00
        // gives an afterTime of 02:00.
        b.after = DayStart(LocalDays(now));
        b.afterTime = uint32_t(now - std::time_t(std::floor(s.lastDays * 86400)));
    } else {
        b.after = b.afterTime = DayStart(LocalDays(now) - s.lastDays);
    }
    return b;
}

bool TrackQualifies(const TDbObj& store, const IdRecord& t, const TrackTimeBounds& b) {
    return store.IsShown(t.id) || t.time >= b.after || (t.time >= b.from && t.time <= b.to);
}

std::string TrackSoundingsCsv(TDbObj& store, const TrackTimeBounds& b) {
    std::vector<IdRecord> tracks;
    rec::RecordEngine& engine = store.Engine();
    IdRecord t;
    for (rec::Status s = engine.ReadAtLeast(KindIdIndex, StoreKey::KindId(engine, kKindTrack, INT32_MIN), Bytes(t));
         s == kNoError && t.kind == kKindTrack; s = engine.ReadNext(KindIdIndex, Bytes(t)))
        if (TrackQualifies(store, t, b)) tracks.push_back(t);

    std::string out;
    bool any = false;
    // Carried over from track to track, so one that begins where the previous output ended does
    // not repeat that spot.
    int32_t lastLat = 0, lastLon = 0;
    for (const IdRecord& track : tracks) {
        PointRecord p;
        int read = 0;
        // The header's count limits the reading too: with a count of 0 nothing is exported, even
        // if points are stored.
        for (rec::Status s = engine.ReadAtLeast(PointIndex, StoreKey::Point(engine, track.id, 0), Bytes(p));
             s == kNoError && p.id == track.id && read < track.count; s = engine.ReadNext(PointIndex, Bytes(p)), ++read) {
            // A depthScale other than 0 means tenths of a metre, so 123 is 12.3 m; with 0 they are
            // hundredths and 950 is 9.5 m.
            const double depthM = p.depthScale != 0 ? p.depth / 10.0 : p.depth / 100.0;
            // Dropped before the spacing test, so a shallow point does not become the position
            // later ones are measured from.
            if (depthM < 1.0) continue;
            if (any && std::abs(p.lon - lastLon) < 200 && std::abs(p.lat - lastLat) < 100) continue;
            any = true;
            lastLat = p.lat;
            lastLon = p.lon;
            const std::time_t time = p.time;
            std::tm local{};
            localtime_r(&time, &local);
            char head[40], depth[24];
            std::snprintf(head, sizeof head, "%4d.%02d.%02d% 02d:%02d;", local.tm_year + 1900, local.tm_mon + 1,
                          local.tm_mday, local.tm_hour, local.tm_min);
            std::snprintf(depth, sizeof depth, ";%.1f", depthM);
            std::string d = depth;
            for (char& c : d)
                if (c == '.') c = ',';
            out += head + CompactLatLonText(p.lat, false) + ";" + CompactLatLonText(p.lon, true) + d + "\r\n";
        }
    }
    return out;
}

double PeriodDaysOfLine(int line, double firstPeriodHours) {
    static constexpr double kDays[kPeriodLines] = {0, 0.5, 0, 1, 2, 3, 7, 14, 30, 90, 1000, 2000, 3000};
    if (line < 0 || line >= kPeriodLines) return -1;
    return line == 0 ? firstPeriodHours / 24.0 : kDays[line];
}

int PeriodLineOfDays(double d, int lineCount) {
    int line = -1;
    if (d == 0) line = 2;
    else if (d == 0.5) line = 1;
    else if (d < 1) line = 0;
    else if (d < 2) line = 3;
    else if (d < 3) line = 4;
    else if (d < 7) line = 5;
    else if (d < 14) line = 6;
    else if (d < 30) line = 7;
    else if (d < 90) line = 8;
    else if (d < 1000) line = 9;
    else if (d < 2000) line = 10;
    else if (d < 3000) line = 11;
    return line < lineCount ? line : -1;
}

}  // namespace korvan::objects
