#pragma once
// The sines and cosines of the bearings a render meets, in half steps of pi/4096 over a turn and
// a half (the middle of a fan of sweeps may lie past the turn): the values std::sin and std::cos
// give for those angles, looked up.

#include <array>
#include <cstddef>

#include "targets/radar/SweepRecord.h"

namespace korvan::targets {

struct BearingTrig {
    static constexpr int kHalfSteps = 3 * kBearingStepsPerTurn;
    std::array<double, kHalfSteps> cos{}, sin{};  // entry h: the angle (h / 2.0) * pi / 4096

    double CosOfSteps(int steps) const { return cos[size_t(2 * steps)]; }  // steps 0 .. 8191
    double SinOfSteps(int steps) const { return sin[size_t(2 * steps)]; }
};

// Built once, on first use.
const BearingTrig& BearingTrigTables();

}  // namespace korvan::targets
