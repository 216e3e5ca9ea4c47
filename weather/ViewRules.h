#pragma once
// The two ways the weather window turns the operator's choices into the presentations of the
// loaded parameters: the easy view's eight theme buttons by fixed rules, and the custom view's
// one choice per presentation kind. Both rewrite the records of the classes present and leave
// the others as they are.

#include <cstdint>
#include <vector>

#include "weather/TWParam.h"

namespace korvan::weather {

// The easy view's themes; a theme counts as pressed when its button is enabled and down.
struct EasyThemes {
    bool pressure = false, wind = false, waves = false, cyclones = false;
    bool alarms = false, temperature = false, clouds = false, rain = false;
};

// The class whose presence offers an easy theme button, in the buttons' order: Pressure, Wind,
// Waves, Cyclones, Alarms, Temp., Clouds, Rain/Snow.
inline constexpr int kEasyButtonCount = 8;
extern const int32_t kEasyButtonClass[kEasyButtonCount];

// Whether a present record shows its easy button down: active, with the presentation the
// theme stands for (isobars for pressure, arrows for wind and cyclone positions, areas for the
// others). False for a class without a button.
bool EasyButtonShowsDown(const TWParam& record);

void ApplyEasyThemes(const EasyThemes& themes, std::vector<TWParam>& params);

// The custom view's choices: the class chosen in each list (0 "Off" or no choice) and the check
// boxes that are enabled and checked.
struct CustomChoices {
    int32_t area = 0, lines1 = 0, lines2 = 0, values = 0;
    bool windArrows = false, swellArrows = false, totalWavesArrows = false;
    bool alarms = false, cyclones = false;
};

void ApplyCustomChoices(const CustomChoices& choices, std::vector<TWParam>& params);

}  // namespace korvan::weather
