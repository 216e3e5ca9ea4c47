#pragma once
// A chain of positions (a check zone, a route leg's great-circle track). The chain is open:
// a closed outline repeats its first point at the end.

#include <cstddef>
#include <vector>

#include "outside/chartengine/geo/GeoTypes.h"

namespace ce::geo {

class GeoCover;

class TGeoPolygone {
public:
    void add(const GeoPoint& p) { points_.push_back(p); }
    void clear() { points_.clear(); }
    void reserve(size_t n) { points_.reserve(n); }

    size_t count() const { return points_.size(); }
    bool empty() const { return points_.empty(); }
    const GeoPoint& operator[](size_t i) const { return points_[i]; }
    const std::vector<GeoPoint>& points() const { return points_; }

    // The cover of its points: their bounding rectangle (see chainBounds), as one rectangle or
    // as two pieces across 180 degrees. An empty chain gives an empty cover.
    void calcCover(GeoCover& out) const;
    // The same bounding rectangle; false (and `out` untouched) for an empty chain.
    bool calcCover(GeoRect& out) const;

private:
    std::vector<GeoPoint> points_;
};

using GeoPolygon = TGeoPolygone;

}  // namespace ce::geo
