#pragma once
// The level of a harmonic station, or the signed rate of a harmonic stream, as a function of
// time: the harmonic sum
//
//     h(t) = Z0 + sum over constituents of f A cos(V0 + u + w (t - T) - g)
//
// with the node factor f and the equilibrium argument V0 + u of t's year from the station file,
// T the start of that year (00:00 UTC, 1 January), w the constituent's speed, and A and g the
// station's amplitude and phase lag (referred to UTC). Times are automation dates in UTC;
// derivatives are per day. A curve holds the terms of the years it was asked about; it belongs
// to one thread.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "outside/tideserver/TideDatabase.h"

namespace korvan::tideserver {

class HarmonicCurve {
public:
    // `database` and `station` (a harmonic one) outlive the curve.
    HarmonicCurve(const TideDatabase& database, const StationRecord& station);

    // The sum at `t` and, when asked, its first and second derivative. False when the station
    // file holds no equilibrium arguments for t's year.
    bool Evaluate(double t, double& value, double* slope = nullptr, double* curvature = nullptr);

    // The sum at start + k x step for each k below values.size() (slopes, when not empty, of
    // the same size). Steps through each year by rotating one phasor per constituent, so a
    // sample costs a complex product per constituent instead of a cosine. False when a year of
    // the span is not in the file.
    bool Sample(double start, double stepDays, std::span<double> values, std::span<double> slopes = {});

private:
    struct YearTerms {
        int32_t year = 0;
        double start = 0.0;                 // T, automation date
        std::vector<double> amplitude;      // f A
        std::vector<double> phaseAtStart;   // V0 + u - g, radians
        std::vector<double> speed;          // w, radians per day
    };
    const YearTerms* Terms(int32_t year);

    const TideDatabase& database_;
    const StationRecord& station_;
    std::vector<YearTerms> years_;
    std::vector<double> re_, im_, cosStep_, sinStep_;  // the phasors of Sample
};

}  // namespace korvan::tideserver
