#pragma once
// The speed steps of the simulated target window's up-down: the step grows with the speed
// (0.1 kn up to 5 kn, 0.2 kn up to 10 kn, 1 kn up to 100 kn, then 10 kn); no step up from
// 499 kn or more, none down from 0.09 kn or less.

namespace korvan::targets {

// No step up from this speed on, knots.
constexpr double kHighestStepSpeedKnots = 499.0;

// The speed after one step up or down, knots.
double SpeedStep(double knots, bool up);

}  // namespace korvan::targets
