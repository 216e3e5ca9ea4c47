#pragma once
// The turning points and zero crossings of a harmonic curve: sign changes of its slope (or of
// its value) are bracketed on a 10-minute grid and each root is refined to a tenth of a second
// by Newton steps kept inside the bracket. The work is bounded by the span: a curve without
// roots ends after one pass over the grid.

#include <vector>

#include "outside/tideserver/HarmonicCurve.h"

namespace korvan::tideserver {

inline constexpr double kRootGridDays = 10.0 / 1440.0;

struct Extremum {
    double time = 0.0;   // automation date, UTC
    double value = 0.0;  // the curve's value there
    bool maximum = false;
};

struct Crossing {
    double time = 0.0;
    bool rising = false;  // from below zero to above
};

// The extremes with start <= time <= end, in time order. False when a year of the span is not
// in the station file.
bool FindExtremes(HarmonicCurve& curve, double start, double end, std::vector<Extremum>& out);
// The zero crossings with start <= time <= end, in time order.
bool FindCrossings(HarmonicCurve& curve, double start, double end, std::vector<Crossing>& out);

}  // namespace korvan::tideserver
