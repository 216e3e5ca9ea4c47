#pragma once
// The depth trend graph: every five seconds the mean of the depth samples of the period joins
// a history of 73 periods (six minutes), which the graph shows with the newest value at x = 0
// and x growing by 1/12 minute towards the oldest; its depth axis spans from the surface to a
// little below the deepest value shown.

#include <array>

#include "mainwindow/loop/KeyboardLeds.h"

class QAreaSeries;

namespace korvan::mainwindow::loop {

class DepthTrend {
public:
    static constexpr int kPeriods = 73;
    static constexpr double kMinutesPerPeriod = 1.0 / 12.0;
    static constexpr double kMinimumDepthRange = 10.0;  // metres: the depth axis spans at least this

    // A period with samples: the history moves on, the graph is rebuilt (its depth axis fitted)
    // and the samples start again. Without samples nothing changes. `series` may be null (no
    // graph shown).
    void AddPeriod(DepthSamples& samples, QAreaSeries* series);

    const std::array<double, kPeriods>& History() const { return history_; }  // oldest first
    // The depth axis's end: the deepest value plus a tenth, up to the next 5 m, at least 10 m.
    static double DepthAxisMaximum(const std::array<double, kPeriods>& history);

private:
    std::array<double, kPeriods> history_{};
};

}  // namespace korvan::mainwindow::loop
