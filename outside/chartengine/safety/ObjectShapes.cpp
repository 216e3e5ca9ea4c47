/*
 * Turns chart objects into GEOS geometries in degrees and keeps them for later requests. A request
 * looks up the database, object id and reference longitude together; a miss reads the packed
 * metrics and builds one geometry per point, edge, face or position. The second request for a line
 * or area also prepares its parts. The map changes during a lookup without a lock, so one instance
 * serves one thread at a time.
 */
#include "outside/chartengine/safety/ObjectShapes.h"

#include <cmath>

#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/store/PackedGeometry.h"

namespace ce::safety {
namespace {

std::vector<XY> chain(const GeoChain& c, double refLonDeg)
{
    std::vector<XY> out;
    out.reserve(c.size());
    for (const GeoPoint& p : c) out.push_back(unwrapped(p, refLonDeg));
    return out;
}

}  // namespace

double referenceLongitude(double firstLonDeg)
{
    // A first point at 100 gives round(1.11) = 1, so 90; one at 140 gives round(1.56) = 2, so 180.
    return 90.0 * std::round(firstLonDeg / 90.0);
}

XY unwrapped(const GeoPoint& p, double refLonDeg)
{
    // Both longitudes lie in -180..180, so one turn at most brings the difference into
    // -180..180: the IEEE remainder's result, without its cost.
    double d = geo::nrm2deg(p.lon) - refLonDeg;
    if (d > 180.0)
        d -= 360.0;
    else if (d < -180.0)
        d += 360.0;
    // With reference 180, a longitude of -170 gives d = -350, then 10, and comes out as 190.
    return {refLonDeg + d, geo::nrm2deg(p.lat)};
}

const ObjectShapes::Shape& ObjectShapes::of(const std::shared_ptr<ChartObject>& object, double refLonDeg)
{
    std::shared_ptr<Database> database = object->database();
    const Key key{database.get(), object->id(), refLonDeg};
    auto it = shapes_.find(key);
    // An unreadable object is kept too, as an empty shape, and is not read again until the map is
    // cleared. Map nodes do not move, so references handed out earlier survive this insertion.
    if (it == shapes_.end()) return shapes_.emplace(key, Entry{std::move(database), build(*object, refLonDeg)}).first->second.shape;
    Shape& shape = it->second.shape;
    if (!shape.reused) {
        shape.reused = true;
        // A GEOS prepared geometry refers to its source, so the parts must stay unchanged while
        // these exist.
        if (shape.kind == kGeomLine || shape.kind == kGeomArea)
            for (const GeosContext::Geometry& part : shape.parts)
                shape.prepared.push_back(part ? geos_.prepare(*part) : GeosContext::Prepared(nullptr, {geos_.handle()}));
    }
    return shape;
}

ObjectShapes::Shape ObjectShapes::build(const ChartObject& object, double refLonDeg) const
{
    Shape out;
    std::vector<uint8_t> metrics;
    ObjectGeometry geometry;
    if (object.metrics(metrics) != korvan::win::S_OK || !readGeometry(metrics, geometry)) return out;
    out.kind = geometry.kind;
    switch (geometry.kind) {
    case kGeomPoint:
        out.points.push_back(unwrapped(geometry.point, refLonDeg));
        out.parts.push_back(geos_.point(out.points.back()));
        break;
    case kGeomLine:
        for (const GeoChain& edge : geometry.edges) out.parts.push_back(geos_.lineString(chain(edge, refLonDeg)));
        break;
    case kGeomArea:
        for (const GeoFace& face : geometry.faces) {
            std::vector<std::vector<XY>> rings;
            for (const GeoChain& ring : face) rings.push_back(chain(ring, refLonDeg));
            out.parts.push_back(geos_.polygon(rings));
        }
        break;
    case kGeomPoints3D:
        for (const GeoPoint3D& p : geometry.points3D) {
            out.points.push_back(unwrapped({p.lon, p.lat}, refLonDeg));
            // Points, parts and values grow together, a refused part as null, so one index names
            // the same position in all three.
            out.parts.push_back(geos_.point(out.points.back()));
            out.values.push_back(p.value);
        }
        break;
    default:
        break;
    }
    return out;
}

}  // namespace ce::safety
