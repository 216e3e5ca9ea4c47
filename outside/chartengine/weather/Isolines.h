#pragma once
// Lines of equal value through a lattice of values (marching squares): the segments, in device
// pixels, where the values cross a level. Cells with a missing corner give none.

#include <QLineF>
#include <vector>

#include "outside/chartengine/weather/ValueLattice.h"

namespace ce::weather {

std::vector<QLineF> isolineSegments(const ValueLattice& lattice, const std::vector<float>& values, double level);

// The levels first + k * step (k whole) between the smallest and largest value present.
std::vector<double> isolineLevels(const std::vector<float>& values, double first, double step);

}  // namespace ce::weather
