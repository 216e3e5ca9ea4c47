#pragma once
// The geometry of one object in device (plane or screen) coordinates, as a projection or a
// clipper hands it to the painters: the geometry type, its bounding rectangle, its parts with
// their point counts and chains, and the points.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ce::geo {

struct PlanePoint {
    int32_t x;
    int32_t y;
    friend bool operator==(const PlanePoint&, const PlanePoint&) = default;
};

// A point of a point set with its value (a sounding's depth).
struct PlanePoint3D {
    int32_t x;
    int32_t y;
    double value;
};
static_assert(sizeof(PlanePoint3D) == 16);

struct PlaneRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
    friend bool operator==(const PlaneRect&, const PlaneRect&) = default;
};

// A run of points within a part that comes from one source edge.
struct MapChain {
    int32_t count = 0;
    int32_t flags = 0;
    std::array<uint8_t, 16> id{};
    std::array<uint8_t, 8> extra{};
};

// Geometry types.
enum MetricsType : int32_t { kMetricsNone = 0, kMetricsPoint = 1, kMetricsLine = 2, kMetricsArea = 3, kMetricsPoints3D = 6 };

struct TMapMetrics {
    int32_t type = kMetricsNone;
    PlaneRect cover{};                          // bounding rectangle, set by calcCover
    std::vector<PlanePoint> points;             // types 1-3: the points of all parts, in order
    std::array<uint8_t, 8> pointExtra{};        // type 1: extra data of the point
    std::vector<int32_t> partCounts;            // types 2-3: points per part
    std::vector<std::vector<MapChain>> chains;  // types 2-3: chains per part (may be empty)
    std::vector<PlanePoint3D> points3D;         // type 6

    // Empties it, type included.
    void clear();
    // Sets `cover` to the bounding rectangle of the points (all zero when there are none).
    void calcCover();
    size_t partCount() const { return partCounts.size(); }
};

using MapMetrics = TMapMetrics;

}  // namespace ce::geo
