#pragma once
// The monitor brilliance slider: 11 positions 0..10, position p covering the brilliance values
// from step p to step p + 1 of the table (255 again above position 10).

#include <array>
#include <cstdint>

namespace korvan::mainwindow {

inline constexpr int kBrillianceTopPosition = 10;
inline constexpr std::array<uint8_t, kBrillianceTopPosition + 2> kBrillianceSteps{7,   10,  15,  25,  40,  59,
                                                                                  82,  115, 149, 196, 255, 255};

// The position that shows a calibrated brilliance: the first position 0..9 whose upper bound is
// not below it, else 10.
int BrilliancePositionOf(uint8_t calibrated);

struct BrillianceChoice {
    uint8_t value = 0;          // the brilliance sent to the monitor
    bool inCalibration = false; // the calibrated value lies inside the chosen position
};
// The operator moved the slider to `position` (clamped to 0..10).
BrillianceChoice BrillianceAtPosition(int position, uint8_t calibrated);

}  // namespace korvan::mainwindow
