#pragma once
// The lights of a view: the light description text and the rhythm class and pattern that the
// overlay uses to flash a light.

#include <cstdint>
#include <string>

namespace korvan::chartview {

// The description of a light in the chart's abbreviated notation ("Fl(2)WR 10s12m9M").
std::string LightDescription(int32_t character, const std::string& group, double period, double height, double range,
                             uint32_t flags);

struct LightRhythm {
    int32_t rhythmClass = 9;  // 0..9
    int32_t pattern = 0;      // pattern bits
};
// From the light character, group number (9999 unknown) and period (9999 unknown).
LightRhythm lightRhythmOf(int32_t character, int32_t group, double period);

// The colour class of an S-57 colour code.
int32_t lightColourClass(int32_t colourCode);

}  // namespace korvan::chartview
