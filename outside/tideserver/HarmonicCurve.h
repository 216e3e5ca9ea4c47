#pragma once
// The level of a harmonic station, or the signed rate of a harmonic stream, as a function of
// time: the harmonic sum
//
//     h(t) = Z0 + sum over constituents of f(t) A cos(V0 + u(t) + w (t - T) - g)
//
// with w the constituent's speed, A and g the station's amplitude and phase lag (referred to
// UTC), and T the start of a year (00:00 UTC, 1 January). The station file gives, for each year,
// the equilibrium argument V0 + u at T and the node factor f; f and u are the year's values at
// its middle. They change slowly with the moon's node, so between the middles of two years the
// curve takes them linearly from one year's to the next's: the levels and their slopes run on
// without a step at the turn of the year, and at each year's middle the year's own terms hold.
// Before the middle of the file's first year and after that of its last one the year's terms
// hold as they are. Times are automation dates in UTC; derivatives are per day. A curve holds
// the terms of the spans it was asked about; it belongs to one thread.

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
    // the same size). Steps through each span by rotating one phasor per constituent, so a
    // sample costs a complex product per constituent instead of a cosine. False when a year of
    // the span is not in the file.
    bool Sample(double start, double stepDays, std::span<double> values, std::span<double> slopes = {});

private:
    // The terms between two year middles (or at an end of the file, within one year): each
    // constituent's amplitude f A and phase run linearly from `from`.
    struct SpanTerms {
        int32_t key = 0;                    // the year whose middle the span starts at
        double from = 0.0, to = 0.0;        // automation dates, [from, to)
        std::vector<double> amplitude;      // f A at `from`
        std::vector<double> amplitudeRate;  // per day
        std::vector<double> phaseAtFrom;    // V0 + u + w (from - T) - g, radians
        std::vector<double> speed;          // w plus the drift of u, radians per day
    };
    const SpanTerms* TermsAt(double t);
    SpanTerms MakeTerms(int32_t key) const;

    const TideDatabase& database_;
    const StationRecord& station_;
    std::vector<SpanTerms> spans_;
    std::vector<double> re_, im_, cosStep_, sinStep_;  // the unit phasors of Sample
};

}  // namespace korvan::tideserver
