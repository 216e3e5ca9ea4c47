#pragma once
// The GEOS shapes of chart objects over one check pass. A pass checks many areas (the pieces
// of a route) and a large object (a depth area) meets many of them: its packed geometry is
// read and its GEOS parts built once, then every later area of the pass reuses them.
//
// Longitudes are unwrapped around a reference that depends only on where the area lies (the
// nearest multiple of 90 degrees to its first point), so the shape built for one area is the
// very shape another area of the same reference would build: a check with the kept shapes
// finds what a check of each area alone finds.

#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "outside/chartengine/safety/GeosContext.h"
#include "outside/chartengine/store/DataSet.h"

namespace ce::safety {

// The reference longitude (degrees) of an area whose first point lies at firstLonDeg.
double referenceLongitude(double firstLonDeg);
// A position in degrees, the longitude brought within 180 degrees of the reference.
XY unwrapped(const GeoPoint& p, double refLonDeg);

class ObjectShapes {
public:
    struct Shape {
        uint32_t kind = 0;  // the object's GeometryKind; 0 when its geometry cannot be read
        // kGeomPoint: the point; kGeomLine: one line per edge; kGeomArea: one polygon per face;
        // kGeomPoints3D: one point per position. A part GEOS refuses is null.
        std::vector<GeosContext::Geometry> parts;
        // kGeomLine, kGeomArea, from the second request of the pass on: the parts prepared
        // (null where the part is), so that a large part met by many areas indexes its
        // segments once. A part asked for once is not worth its index.
        bool reused = false;
        std::vector<GeosContext::Prepared> prepared;
        std::vector<double> values;  // kGeomPoints3D: the value of each position
        std::vector<XY> points;      // kGeomPoint, kGeomPoints3D: each part's position
    };

    explicit ObjectShapes(const GeosContext& geos) : geos_(geos) {}
    ObjectShapes(const ObjectShapes&) = delete;
    ObjectShapes& operator=(const ObjectShapes&) = delete;

    // The object's shape around the reference, built on the first request for its database and
    // id (each search hands new object instances).
    const Shape& of(const std::shared_ptr<ChartObject>& object, double refLonDeg);
    // Forgets every shape (the end of a pass: the objects may change before the next).
    void clear() { shapes_.clear(); }

private:
    Shape build(const ChartObject& object, double refLonDeg) const;

    struct Entry {
        std::shared_ptr<Database> database;  // keeps the key's address unique while kept
        Shape shape;
    };
    using Key = std::tuple<const Database*, GeoId, double>;
    const GeosContext& geos_;
    std::map<Key, Entry> shapes_;
};

}  // namespace ce::safety
