#pragma once
// The area within a buffer distance of a route's legs, and which pieces of the route an area
// (a chart cell's coverage) comes within reach of.
//
// Each leg is cut along its geodesic into pieces of at most kPieceNm; an area reaches a piece
// when the piece crosses it, lies in it, or passes within the buffer distance of its outline.
// Distances are measured in a plane tangent at the piece's middle, which holds to a small
// fraction of a cable over a piece and a buffer of some miles.

#include <cstddef>
#include <vector>

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::chartreport {

// Polygons of an area: outer rings with their holes, each ring a closed chain of positions
// (the last point may repeat the first).
struct AreaRing {
    std::vector<ce::GeoPoint> points;
    bool hole = false;
};

struct Area {
    ce::GeoRect bounds{};
    std::vector<AreaRing> rings;
};

// A chart cell's area from its coverage (the data-set property 13: 0, polygon count, then per
// polygon its hole count, point count, points as longitude and latitude, then per hole its point
// count and points), or its rectangle when the coverage holds no polygon.
Area AreaFromCoverage(const std::vector<int32_t>& coverage, const ce::GeoRect& bounds);
Area AreaFromRect(const ce::GeoRect& bounds);

class RouteBuffer {
public:
    static constexpr double kPieceNm = 5.0;

    // A route of one point reaches what lies within the buffer of that point; a route without
    // points reaches nothing. bufferNm: 0 or more.
    RouteBuffer(const std::vector<ce::GeoPoint>& points, double bufferNm);

    size_t PieceCount() const { return pieces_.size(); }
    // The indexes of the pieces that the area reaches, in route order.
    std::vector<size_t> PiecesReached(const Area& area) const;

private:
    struct Piece {
        ce::GeoPoint from, to, middle;
        double cosLat;       // at the middle
        ce::GeoRect reach;   // the piece's rectangle grown by the buffer
    };
    struct Leg {
        ce::GeoRect reach;
        size_t first, count;  // its pieces
    };

    bool Reaches(const Piece& piece, const Area& area) const;

    double bufferNm_;
    std::vector<Piece> pieces_;
    std::vector<Leg> legs_;
};

}  // namespace korvan::chartreport
