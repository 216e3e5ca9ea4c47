#pragma once
// The bearings the officer of the watch collects for position fixing: each entry is a line on
// the chart from a near end (own ship when the bearing was taken) to a far end (the observed
// point), with its rhumb-line bearing and range, its time, whether it is anchored on a charted
// object (a line of position), its check box and a note. The list keeps insertion order, the
// oldest first. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::navtools::brglist {

// Where an entry came from.
enum class BearingKind : int32_t {
    Chart = 1,             // a chart click with the bearing tool: own ship to the cursor
    Entered = 2,           // a bearing typed for a chosen chart point
    Observed = 3,          // an observed bearing received as a sentence
    BearingAndRange = 4,   // the radar cursor: bearing and range
    RangeSwitchedOff = 5,  // a bearing-and-range entry whose range the operator switched off
};
inline constexpr int32_t kFirstBearingKind = 1;
inline constexpr int32_t kLastBearingKind = 5;

struct TBearings {
    int32_t id = 0;
    ce::GeoPoint from{};   // near end
    ce::GeoPoint to{};     // far end (for a line of position, the charted object)
    double time = 0.0;     // days since 30 December 1899, PC local time
    bool lop = false;      // anchored on a charted object
    bool selected = false;
    BearingKind kind = BearingKind::Chart;
    double bearingDeg = 0.0;  // rhumb-line bearing from `from` to `to`, 0..360
    double rangeNm = 0.0;     // rhumb-line distance from `from` to `to` (the observed range for kind 4)
    std::string note;         // UTF-8
};

using BearingList = std::vector<TBearings>;

// The program's one list, edited by the bearing list window, drawn by the overlay and kept in
// the bearing file between runs.
extern BearingList BearingEntries;

// Bearing and range of the entry from its two ends (rhumb line).
void MeasureBearing(TBearings& entry);

}  // namespace korvan::navtools::brglist
