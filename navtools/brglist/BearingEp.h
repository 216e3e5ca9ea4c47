#pragma once
// The estimated position from the selected bearings, worked out on the main chart view's screen:
// one selected bearing-and-range entry ends at the position; two selected bearings (neither with
// range) cross at it; of three, at least two of the pairs (1,2), (2,3), (3,1) must cross, and the
// position is the mean of their crossings (integer pixels, truncated toward zero).

#include <QPoint>

#include <optional>

#include "navtools/brglist/BearingEntries.h"
#include "navtools/brglist/BearingSentences.h"

namespace korvan::navtools::brglist {

// The main chart view's conversions; none where a position or pixel has no counterpart.
class ChartScreen {
public:
    virtual ~ChartScreen() = default;
    virtual std::optional<QPoint> GeoToScreen(const ce::GeoPoint& at) const = 0;
    virtual std::optional<ce::GeoPoint> ScreenToGeo(QPoint at) const = 0;
};

bool CanComputeEp(const BearingList& entries, const ChartScreen& screen);
// The position and the latest time of the selected entries.
std::optional<EstimatedPosition> ComputeEp(const BearingList& entries, const ChartScreen& screen);

}  // namespace korvan::navtools::brglist
