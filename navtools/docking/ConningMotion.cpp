#include "navtools/docking/ConningMotion.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "chartsupport/BowSternSpeeds.h"

namespace korvan::navtools {

namespace {

// The rate of turn from nine one-second differences, per minute.
constexpr double kRateOfTurnFactor = 6.0;
// Below these the smoothed turn rate reads 0: the mean difference (degrees per second) and the
// rate itself (degrees per minute).
constexpr double kSmoothedMeanThreshold = 0.15;
constexpr double kSmoothedRateThreshold = 0.45;

// A heading difference brought into -180..180 degrees.
double Normalised(double differenceDeg)
{
    if (differenceDeg < -180.0) return differenceDeg + 360.0;
    if (differenceDeg > 180.0) return differenceDeg - 360.0;
    return differenceDeg;
}

// Drops the oldest entry (index 0) and puts `value` last.
template <size_t N>
void Push(std::array<double, N>& history, double value)
{
    std::shift_left(history.begin(), history.end(), 1);
    history.back() = value;
}

}  // namespace

void ConningMotion::Run(const ConningMotionInputs& in, ConningMotionValues& values)
{
    const double heading = in.headingDeg;
    // 1. Speeds along and across the ship; a sensor's valid value stays as it came.
    if (in.alongAge < 1 || in.bowAge < 1 || in.sternAge < 1) {
        const chartsupport::BowSternSpeeds s =
            chartsupport::ComputeBowSternSpeeds(in.cogDeg, in.sogKnots, previousHeading_, heading, in.shipLengthMetres);
        if (in.alongAge < 1) values.alongKnots = float(s.longitudinalKn);
        if (in.bowAge < 1) values.bowKnots = float(s.bowTransverseKn);
        if (in.sternAge < 1) values.sternKnots = float(s.sternTransverseKn);
    }
    previousHeading_ = heading;
    // 2. The rate of turn, while no rate-of-turn sensor is valid; the history stands still
    // while one is.
    if (in.rateOfTurnAge == 0) StepRateOfTurn(heading, values);
    // 3. The smoothed turn rate.
    StepSmoothedTurnRate(heading);
}

void ConningMotion::StepRateOfTurn(double heading, ConningMotionValues& values)
{
    Push(headingDifferences_, Normalised(heading - lastHeading_));
    lastHeading_ = heading;
    const double sum = std::accumulate(headingDifferences_.begin(), headingDifferences_.end(), 0.0);
    values.rateOfTurnDegPerMin = float(kRateOfTurnFactor * sum);
}

void ConningMotion::StepSmoothedTurnRate(double heading)
{
    // The mean of the last six headings, each brought within 180 degrees of the current one.
    std::shift_left(headings_.begin(), headings_.end(), 1);
    for (size_t i = 0; i + 1 < headings_.size(); ++i) {
        if (headings_[i] < heading - 180.0) headings_[i] += 360.0;
        else if (headings_[i] > heading + 180.0) headings_[i] -= 360.0;
    }
    headings_.back() = heading;
    const double mean = std::accumulate(headings_.begin(), headings_.end(), 0.0) / double(headings_.size());

    Push(meanDifferences_, Normalised(mean - lastMean_));
    lastMean_ = mean;
    const double n = double(meanDifferences_.size());
    const double sum = std::accumulate(meanDifferences_.begin(), meanDifferences_.end(), 0.0);
    if (std::fabs(sum / n) < kSmoothedMeanThreshold) {
        smoothedTurnRate_ = 0.0f;
        return;
    }
    // Newer differences weigh more: weights 0..20 over their sum 210, per minute.
    double weighted = 0.0;
    for (size_t i = 0; i < meanDifferences_.size(); ++i) weighted += double(i) * meanDifferences_[i];
    const double weights = n * (n - 1.0) / 2.0;
    const double rate = weighted / weights * 60.0;
    smoothedTurnRate_ = std::fabs(rate) <= kSmoothedRateThreshold ? 0.0f : float(rate);
}

}  // namespace korvan::navtools
