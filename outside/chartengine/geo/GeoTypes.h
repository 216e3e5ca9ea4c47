#pragma once
// Chart engine positions. Both coordinates are 32-bit integers in normalised units:
// 2^32 units are 360 degrees, so 0x40000000 is 90 degrees and 0x80000000 is 180 degrees.
// Longitude comes before latitude. A longitude wraps round the 32-bit range (180 E and 180 W
// are both 0x80000000); a latitude lies within -0x40000000 .. 0x40000000.

#include <cstddef>
#include <cstdint>

namespace ce {

struct GeoPoint {
    int32_t lon;
    int32_t lat;
    friend bool operator==(const GeoPoint&, const GeoPoint&) = default;
};
static_assert(sizeof(GeoPoint) == 8);

// A geographic rectangle. West greater than east means that the rectangle crosses the
// 180th meridian (it runs east from west, over 180 degrees, to east).
struct GeoRect {
    int32_t west;
    int32_t south;
    int32_t east;
    int32_t north;
    friend bool operator==(const GeoRect&, const GeoRect&) = default;
};
static_assert(sizeof(GeoRect) == 16);
static_assert(offsetof(GeoRect, south) == 4 && offsetof(GeoRect, north) == 12);

// A position with a value, e.g. a sounding and its depth in metres.
struct GeoPoint3D {
    int32_t lon;
    int32_t lat;
    double value;
};
static_assert(sizeof(GeoPoint3D) == 16);

inline constexpr int32_t kNorthPoleLat = 0x40000000;
inline constexpr int32_t kSouthPoleLat = -0x40000000;

// The whole world as the chart engine writes it.
inline constexpr GeoRect kWorldRect{static_cast<int32_t>(0x80000001), static_cast<int32_t>(0xC0000000),
                                    0x7FFFFFFF, 0x40000000};

}  // namespace ce
