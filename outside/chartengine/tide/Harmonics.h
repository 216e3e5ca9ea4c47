#pragma once
// The harmonic constants of a tide or tidal stream object, read from the engine's own attribute
// kAttrHarmonics, and the water level or stream along its axis that they predict.
//
// The attribute is a text of entries separated by ";", each "NAME=value":
//   Z0=1.20            mean level above chart datum, metres (tide objects; default 0)
//   M2=1.05/123.4      a constituent: amplitude (metres, or knots for a stream) / phase lag in
//                      degrees at the epoch 2000-01-01 00:00 UTC; names from the table below
//   FLOOD=20           stream objects: direction of the flood stream, degrees true
//   EBB=200            stream objects: direction of the ebb stream (without it the stream has
//                      no flood or ebb: the direction is FLOOD, or its reverse when the value
//                      along the axis is negative)
//   TZ=-1              the object's time zone in hours (GMT = local time + TZ), -14..14; the
//                      S-57 import gives it to the object as its time-zone attribute
// In S-57 cells the same text is the value of T_VAHC ("value of harmonic constituents") of the
// harmonic prediction objects T_HMON (tides) and TS_PRH (streams); the import makes them the
// engine's tide port and harmonic stream objects with this attribute.
// The prediction is Z0 + sum A cos(speed * (t - epoch) - phase), without nodal corrections (the
// lunar constituents' amplitudes drift by a few per cent over the 18.6-year nodal cycle).
// A text with an unknown name, a value that is not a number, an amplitude outside 0..20 or a
// direction outside 0..360 is no model at all: the object then has no data.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "outside/chartengine/tide/TideTime.h"

namespace ce::tide {

// The engine's attribute of harmonic constants (text), and its time-zone attribute: hours, with
// GMT = local time + offset.
inline constexpr int32_t kAttrHarmonics = 54020;
inline constexpr int32_t kAttrTimeZoneHours = 54017;

struct Constituent {
    double speedDegPerHour;
    double amplitude;
    double phaseDeg;
};

struct HarmonicModel {
    double meanLevel = 0.0;
    std::vector<Constituent> constituents;
    std::optional<double> floodDeg, ebbDeg;
    std::optional<double> zoneHours;

    // The level (or the stream along the flood axis, flood positive) at an OLE date in UTC.
    double valueAt(double oleDateUtc) const;
    // Its rate of change per hour.
    double slopeAt(double oleDateUtc) const;
};

// The speed of a constituent by its name (case as written: "M2", "2N2", "SA"); nullopt when
// unknown.
std::optional<double> ConstituentSpeed(std::string_view name);

std::optional<HarmonicModel> ParseHarmonics(std::string_view text);

// What a calculator knows of the object it was given: its model (none: the object has no data)
// and its time-zone offset in hours (0 without the attribute).
struct ObjectHarmonics {
    std::optional<HarmonicModel> model;
    double zoneHours = 0.0;
};
ObjectHarmonics HarmonicsOf(const ChartObject& object);

// A calculator's date and hour of day in its time base as an OLE date in UTC: GMT = local time +
// the zone offset.
double UtcOf(const TideTime& time, bool gmt, double zoneHours);

}  // namespace ce::tide
