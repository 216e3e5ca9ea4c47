#pragma once
// The latitude/longitude graticule of the main view: the grid values of a visible area and the
// label texts. Grid units are fifths of an arc-second (18000 to the degree).

#include <cstdint>
#include <string>
#include <vector>

namespace korvan::chartview {

inline constexpr int64_t kGridUnitsPerDegree = 18000;

struct GridTick {
    int64_t value = 0;   // grid units; longitudes in -180..under 180 degrees
    bool major = false;  // a line across the frame with a label; else a short tick on the frame
};

struct GridAxis {
    std::vector<GridTick> ticks;  // ascending from the first value by the minor step
    int spacingIndex = 0;         // index of the label spacing in the spacing table
    int formatIndex = 0;          // 0 minutes with a decimal, 1 whole minutes, 2 whole degrees
};

struct GridValues {
    GridAxis latitudes;
    GridAxis longitudes;
    bool drawn = false;  // false for an empty or half-world latitude span
};

// The grid of the visible area (degrees; west may exceed east across the 180-degree meridian).
GridValues LatLonGridValues(double westDeg, double southDeg, double eastDeg, double northDeg);

enum class GridAxisKind { Latitude, Longitude };

// "%d" (format 2), "%d %02.0f'" (1) or "%d %04.1f'" (0) of the absolute value; empty for a
// format of 3 or more, and for a latitude beyond 81 degrees.
std::string FormatGridLabel(int64_t value, int formatIndex, GridAxisKind axis = GridAxisKind::Latitude);

}  // namespace korvan::chartview
