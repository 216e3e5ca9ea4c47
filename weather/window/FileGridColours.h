#pragma once
// The colours of a row of the stored forecasts' list by the age of its forecast, from the
// colour scheme in force: current, ageing (more than half of its period passed) and outdated
// (its period over, on the window text colour). Odd rows are a shade darker, so that the
// rows stay apart.

#include <QColor>

namespace korvan::core {
struct DerivedColours;
}

namespace korvan::weather {

struct RowColours {
    QColor back;
    QColor text;
};

// How much darker odd rows are in each of red, green and blue (never below 0).
inline constexpr int kOddRowShade = 13;

// `ageState` as ForecastAgeState gives it (any other value: current); `row` counts from the
// header row 0.
RowColours ForecastRowColours(int ageState, int row, const core::DerivedColours& scheme);

}  // namespace korvan::weather
