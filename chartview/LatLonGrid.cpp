/*
 * Works out where the graticule's lines and ticks fall in a visible area and writes their label
 * texts. The span of each axis picks a spacing from a fixed table, and the ticks are walked from a
 * multiple of that spacing at or before the area's western or southern edge. The index of the
 * spacing also settles the label format, which FormatGridLabel takes together with a tick's value.
 */
#include "chartview/LatLonGrid.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace korvan::chartview {

namespace {

constexpr int64_t kDegrees90 = 90 * kGridUnitsPerDegree;
constexpr int64_t kDegrees180 = 180 * kGridUnitsPerDegree;
constexpr int64_t kDegrees360 = 360 * kGridUnitsPerDegree;
constexpr std::array<int64_t, 28> kSpacings{3,     6,     9,      15,     30,     60,     90,
                                            150,   300,   600,    900,    1500,   3000,   4500,
                                            6000,  9000,  18000,  36000,  72000,  90000,  180000,
                                            270000, 360000, 540000, 810000, 1080000, 1620000, 2160000};
// Index 24 is 810000 units, so latitude labels are at most 45 degrees apart; index 25 lets
// longitudes go to 60 degrees.
constexpr int kLatitudeLastSpacing = 24;
constexpr int kLongitudeLastSpacing = 25;
constexpr int kMinorPerMajor = 5;
// Compared with whole degrees, so a latitude of 81 degrees 59 minutes still gets its label and one
// of 82 does not.
constexpr int64_t kLastLabelledDegree = 81;

// The first spacing not below the wanted one, or the last allowed. A latitude span of one degree
// wants 18000 / 3 = 6000 units and gets index 14, which is 20 minutes.
int SpacingIndex(double wanted, int last)
{
    int i = 0;
    while (i < last && double(kSpacings[size_t(i)]) < wanted) ++i;
    return i;
}

// Tied to the order of kSpacings: from index 8 (300 units) the spacings are whole minutes, from
// index 16 (18000 units) whole degrees, so the shorter formats lose nothing at those spacings.
int FormatOf(int spacingIndex) { return spacingIndex >= 16 ? 2 : spacingIndex >= 8 ? 1 : 0; }

// Rounds towards minus infinity, so that south and west of zero the start still lies outside the
// area: -100 with step 300 gives -300, where integer division would give 0.
int64_t FloorTo(double units, int64_t step) { return int64_t(std::floor(units / double(step))) * step; }

int64_t IntoHalfWorld(int64_t v)
{
    while (v >= kDegrees180) v -= kDegrees360;
    while (v < -kDegrees180) v += kDegrees360;
    return v;
}

}  // namespace

GridValues LatLonGridValues(double west, double south, double east, double north)
{
    GridValues grid;
    // From 170 to -170, east becomes 190 and the span 20 degrees instead of -340.
    if (west > east) east += 360.0;
    // Spans in whole grid units, so that 0.1 degree is 1800 units and not a hair more.
    const double latSpan = std::round((north - south) * double(kGridUnitsPerDegree));
    if (latSpan <= 0.0 || latSpan >= double(kDegrees180)) return grid;
    grid.drawn = true;

    // Latitudes: about three labelled lines, stopping short of the pole.
    GridAxis& lat = grid.latitudes;
    lat.spacingIndex = SpacingIndex(latSpan / 3.0, kLatitudeLastSpacing);
    lat.formatIndex = FormatOf(lat.spacingIndex);
    const int64_t s = kSpacings[size_t(lat.spacingIndex)], latMinor = s / kMinorPerMajor;
    const int64_t latFirst = FloorTo(south * double(kGridUnitsPerDegree), s);
    // Rounded up to cover the northern edge, then taken back by minor steps until below 90
    // degrees: with a spacing of 10 degrees, 90 becomes 88.
    int64_t latLast = int64_t(std::ceil(north * double(kGridUnitsPerDegree) / double(s))) * s;
    while (latLast >= kDegrees90) latLast -= latMinor;
    for (int64_t v = latFirst, k = 0; v <= latLast; v += latMinor, ++k)
        lat.ticks.push_back({v, k % kMinorPerMajor == 0});

    // Longitudes: about four labelled lines, through 180 to -180 across the meridian.
    GridAxis& lon = grid.longitudes;
    double lonSpan = std::round((east - west) * double(kGridUnitsPerDegree));
    if (lonSpan < 0.0) lonSpan += double(kDegrees360);
    lon.spacingIndex = SpacingIndex(lonSpan / 4.0, kLongitudeLastSpacing);
    lon.formatIndex = FormatOf(lon.spacingIndex);
    const int64_t t = kSpacings[size_t(lon.spacingIndex)], lonMinor = t / kMinorPerMajor;
    const int64_t first = FloorTo(west * double(kGridUnitsPerDegree), t);
    int64_t last = FloorTo(east * double(kGridUnitsPerDegree), t);
    // The walk below leaves out its end value, so one more spacing is needed to reach the eastern
    // edge. From 10.5 to 14.5 degrees at a spacing of 1, the ticks run from 10 up to 14.8.
    if (last != first) last += t;
    int64_t distance = last - first;
    if (distance < 0) distance += kDegrees360;
    // The step count is fixed once, so the walk ends however the values wrap.
    const int64_t steps = std::llround(double(distance) / double(lonMinor));
    // Majors are counted by k and not by value, so wrapping does not disturb them. From 170 to 190
    // degrees the ticks go 170 to 179, then -180 to -166.
    for (int64_t k = 0; k < steps; ++k)
        lon.ticks.push_back({IntoHalfWorld(first + k * lonMinor), k % kMinorPerMajor == 0});
    return grid;
}

std::string FormatGridLabel(int64_t value, int formatIndex, GridAxisKind axis)
{
    // Five grid units make an arc-second. The sign is dropped here, so the text does not tell the
    // hemisphere; 648000 seconds are 180 degrees.
    int64_t seconds = std::llabs(value / 5);
    if (seconds > 648000) seconds = 648000;
    const int64_t degrees = seconds / 3600;
    const float minutes = float(seconds - degrees * 3600) / 60.0f;
    // Latitudes stop short of the pole; every meridian keeps its label.
    if (formatIndex >= 3 || formatIndex < 0 || (axis == GridAxisKind::Latitude && degrees > kLastLabelledDegree)) return {};
    char text[32];
    if (formatIndex == 2) std::snprintf(text, sizeof text, "%d", int(degrees));
    else if (formatIndex == 1) std::snprintf(text, sizeof text, "%d %02.0f'", int(degrees), double(minutes));
    else std::snprintf(text, sizeof text, "%d %04.1f'", int(degrees), double(minutes));
    return text;
}

}  // namespace korvan::chartview
