#pragma once
// The lights of a view: the light description text and the rhythm class and pattern that the
// overlay uses to flash a light.

#include <QPoint>
#include <cstdint>
#include <string>

#include "chartview/MapViewTypes.h"
#include "outside/chartengine/draw/LightText.h"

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

// The output record of a light: its values in the record's units (range and height in tenths,
// sectors in tenths of degrees about 1800, the period in whole seconds), with the record's
// unknown values for what the chart does not give or gives beyond what the fields hold.
TMapLightRecord lightRecordOf(const ce::LightAttributes& light, QPoint screen, const GeoPoint& position,
                              const std::string& description);

}  // namespace korvan::chartview
