#pragma once
// The geometry of route index lines, lines parallel to a rhumb-line leg at a distance from it:
// the distance of a position from the leg, and the two ends of a line through a position.

#include <cstdint>

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::core {

// An index line is this many pixels long on the chart at the scale it is placed at.
inline constexpr double kIndexLineHalfLengthPx = 150.0;

// The perpendicular distance of `position` from the rhumb line through `onLeg` along
// `legCourseDeg`, in 1/100 NM, rounded (at most 32767).
int16_t IndexLineOffset(const ce::GeoPoint& onLeg, double legCourseDeg, const ce::GeoPoint& position);

// The ends of the index line through `centre` along `bearingDeg` (rhumb lines), each
// kIndexLineHalfLengthPx / `pixelsPerNm` NM from it: `first` ahead, `second` astern. False when
// the scale is unknown (pixelsPerNm not above 0).
bool IndexLineEnds(const ce::GeoPoint& centre, double bearingDeg, double pixelsPerNm, ce::GeoPoint& first,
                   ce::GeoPoint& second);

}  // namespace korvan::core
