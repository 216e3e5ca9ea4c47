#pragma once
// Lines of equal value through a lattice of values (marching squares): the segments, in device
// pixels, where the values cross a level. Cells with a missing corner give none.

#include <QLineF>
#include <vector>

#include "outside/chartengine/weather/ValueLattice.h"

namespace ce::weather {

// The segments of one level.
std::vector<QLineF> isolineSegments(const ValueLattice& lattice, const std::vector<float>& values, double level);

// The segments of every level first + k * step (k whole) that the values cross, in one pass over
// the cells; a cell that more than kMostLevels levels cross is left out.
std::vector<QLineF> isolineSegments(const ValueLattice& lattice, const std::vector<float>& values, double first, double step);
inline constexpr int kMostLevels = 200;

}  // namespace ce::weather
