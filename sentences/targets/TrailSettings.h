#pragma once
// The target trail settings the chart image's trail step reads: how many past positions of a
// target with a trail request are drawn as dots, and whether AIS targets may have trails at all.
// Main thread only.

#include <cstdint>

namespace korvan::sentences {

struct TrailSettings_typ {
    int16_t TrailDots = 0;  // past positions drawn per trail, newest first; 0 none
    uint8_t AisTrails = 0;  // non-zero: AIS vessels with a trail request get their trail
};

inline TrailSettings_typ TrailSettings;

}  // namespace korvan::sentences
