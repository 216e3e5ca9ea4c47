#pragma once
// Set and drift of the current from the difference between the water track (heading, speed
// through the water) and the ground track (COG, SOG), averaged over the last 15 updates.

#include <array>

namespace korvan::mainwindow::loop {

struct DriftRing {
    static constexpr int kValues = 15;
    std::array<double, kValues> values{};
};

struct SetDrift {
    double driftKnots = 0.0;
    double setDeg = 0.0;  // 0 to below 360
};

// One update: the drift of this update enters the ring and the result is the ring's mean with
// this update's set. Where the triangle has no usable solution drift and set are 0 (and the
// ring is left as it is).
SetDrift ComputeSetAndDrift(DriftRing& ring, double headingDeg, double stwKnots, double cogDeg, double sogKnots);

}  // namespace korvan::mainwindow::loop
