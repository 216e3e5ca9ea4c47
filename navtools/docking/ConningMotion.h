#pragma once
// The conning motion values completed once a second: the speed along the ship and the
// transverse speeds at bow and stern from course, speed and heading change when no sensor
// delivers them (chartsupport::ComputeBowSternSpeeds), the rate of turn from the heading history when no rate-of-turn sensor is
// valid, and a smoothed turn rate. Fixed-size histories shifted in place; main thread only.

#include <array>
#include <cstdint>

namespace korvan::navtools {

struct ConningMotionInputs {
    float headingDeg = 0.0f;
    float cogDeg = 0.0f;
    float sogKnots = 0.0f;
    int shipLengthMetres = 100;
    // Validity counters, seconds: a value is the sensor's while its counter is 1 or more.
    int8_t alongAge = -1, bowAge = -1, sternAge = -1;
    int8_t rateOfTurnAge = 0;
};

// The shared values the computation completes in place.
struct ConningMotionValues {
    float alongKnots = 0.0f;
    float bowKnots = 0.0f;
    float sternKnots = 0.0f;
    float rateOfTurnDegPerMin = 0.0f;  // positive while the heading increases
};

class ConningMotion {
public:
    // One second's run: the speeds whose counters are below 1 and the rate of turn while its
    // counter is 0 are replaced by computed values; the smoothed turn rate is updated.
    void Run(const ConningMotionInputs& in, ConningMotionValues& values);
    // Degrees per minute; 0 while the turn is too small to show.
    float SmoothedTurnRate() const { return smoothedTurnRate_; }
    // The same value for the curved own-ship vector, which halves it when it turns curved; the
    // next run computes it afresh.
    float* SmoothedTurnRateForVector() { return &smoothedTurnRate_; }

private:
    void StepRateOfTurn(double heading, ConningMotionValues& values);
    void StepSmoothedTurnRate(double heading);

    double previousHeading_ = 0.0;
    std::array<double, 9> headingDifferences_{};
    double lastHeading_ = 0.0;
    std::array<double, 6> headings_{};
    std::array<double, 21> meanDifferences_{};
    double lastMean_ = 0.0;
    float smoothedTurnRate_ = 0.0f;
};

}  // namespace korvan::navtools
