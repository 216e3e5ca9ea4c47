/*
 * Turns the store's geometries, coverages and rectangles into the toolkit's geometry components.
 * Each is first built as a tree of Shape nodes, leaves first, since a node's bounds are taken from
 * its points and its members' bounds. Once finished a Shape is constant and shared, and the
 * component classes are thin views that hold a pointer to one. A view therefore stays usable after
 * the geometry it came from is released.
 */
#include "outside/charttoolkit/gdb/StoreGeometry.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace sdk::gdb {

namespace {

using namespace sdk::geometry;

// A geometry's content: points (a point, a run, a ring or a point set) or members.
struct Shape {
    int32_t type = kGeometryNone;
    std::vector<GeoIntPoint3D> points;
    std::vector<std::shared_ptr<const Shape>> members;
    ce::GeoRect bounds{0, 0, -1, -1};  // south above north: no point
};

// West and south take the least, east and north the greatest values: the points (10, 5) and (-3,
// 8), as longitude and latitude, give west -3, south 5, east 10, north 8. Members must have their
// bounds already.
ce::GeoRect BoundsOf(const Shape& shape)
{
    ce::GeoRect r{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    bool any = false;
    for (const GeoIntPoint3D& p : shape.points) {
        r = {std::min(r.west, p.lon), std::min(r.south, p.lat), std::max(r.east, p.lon), std::max(r.north, p.lat)};
        any = true;
    }
    for (const auto& m : shape.members) {
        // An empty member carries 0, 0, -1, -1, which would pull the bounds towards zero if it
        // were counted.
        if (m->bounds.south > m->bounds.north) continue;
        r = {std::min(r.west, m->bounds.west), std::min(r.south, m->bounds.south), std::max(r.east, m->bounds.east),
             std::max(r.north, m->bounds.north)};
        any = true;
    }
    return any ? r : ce::GeoRect{0, 0, -1, -1};
}

// Bounds are set before the shape becomes constant; a Shape shared without this step would pass
// for empty.
std::shared_ptr<const Shape> Finished(Shape shape)
{
    shape.bounds = BoundsOf(shape);
    return std::make_shared<const Shape>(std::move(shape));
}

// Serves single points, lines and rings alike, with the third coordinate set to 0.
std::shared_ptr<const Shape> Run(int32_t type, const std::vector<ce::GeoPoint>& points)
{
    Shape s;
    s.type = type;
    s.points.reserve(points.size());
    for (const ce::GeoPoint& p : points) s.points.push_back({p.lon, p.lat, 0});
    return Finished(std::move(s));
}

// An area keeps its rings as line members, even a single one, so its points are reached through
// the collection and not through GetPointCollection.
std::shared_ptr<const Shape> Area(const ce::GeoFace& rings)
{
    Shape area;
    area.type = kGeometryArea;
    for (const ce::GeoChain& ring : rings) area.members.push_back(Run(kGeometryLine, ring));
    return Finished(std::move(area));
}

// Gives the rectangle as it was handed in, so west may lie above east where it crosses the
// 180-degree meridian.
class Envelope final : public ComponentImpl<IEnvelope> {
public:
    explicit Envelope(const ce::GeoRect& rect) : rect_(rect) {}
    SDKResult GetCoordinates(int32_t kind, int32_t* west, int32_t* south, int32_t* east, int32_t* north) override
    {
        if (!west || !south || !east || !north) return SDK_E_POINTER;
        if (kind != kCoordinatesGeoInt) return SDK_E_ARGUMENT;
        *west = rect_.west;
        *south = rect_.south;
        *east = rect_.east;
        *north = rect_.north;
        return SDK_OK;
    }

private:
    ce::GeoRect rect_;
};

class Points final : public ComponentImpl<IPointCollection> {
public:
    explicit Points(std::shared_ptr<const Shape> shape) : shape_(std::move(shape)) {}
    SDKResult GetPointCount(uint32_t* out) override
    {
        if (!out) return SDK_E_POINTER;
        *out = static_cast<uint32_t>(shape_->points.size());
        return SDK_OK;
    }
    SDKResult GetPoints(uint32_t start, uint32_t count, int32_t form, void* out) override
    {
        if (!out) return SDK_E_POINTER;
        // Comparing with the rest instead of adding start and count avoids a wrapped sum. Of 10
        // points, start 4 allows a count up to 6, and start 10 is valid with count 0.
        if (start > shape_->points.size() || count > shape_->points.size() - start) return SDK_E_ARGUMENT;
        if (form == kPointFormGeoInt) {
            auto* into = static_cast<GeoIntPoint*>(out);
            for (uint32_t i = 0; i < count; ++i) into[i] = {shape_->points[start + i].lon, shape_->points[start + i].lat};
            return SDK_OK;
        }
        if (form == kPointFormGeoInt3D) {
            // The 3D form is the layout the points are stored in, so they are copied as a block;
            // the caller's buffer must hold count of them.
            std::memcpy(out, shape_->points.data() + start, count * sizeof(GeoIntPoint3D));
            return SDK_OK;
        }
        return SDK_E_ARGUMENT;
    }

private:
    std::shared_ptr<const Shape> shape_;
};

class Geometry;

// Reads the first point without a test, so it may be made just for shapes of type kGeometryPoint,
// which are built with exactly one point.
class Point final : public ComponentImpl<IPoint> {
public:
    explicit Point(std::shared_ptr<const Shape> shape) : shape_(std::move(shape)) {}
    SDKResult GetCoordinates(int32_t kind, int32_t* lon, int32_t* lat) override
    {
        if (!lon || !lat) return SDK_E_POINTER;
        if (kind != kCoordinatesGeoInt) return SDK_E_ARGUMENT;
        *lon = shape_->points.front().lon;
        *lat = shape_->points.front().lat;
        return SDK_OK;
    }

private:
    std::shared_ptr<const Shape> shape_;
};

class Members final : public ComponentImpl<IGeometryCollection> {
public:
    explicit Members(std::shared_ptr<const Shape> shape) : shape_(std::move(shape)) {}
    SDKResult GetGeometryCount(uint32_t* out) override
    {
        if (!out) return SDK_E_POINTER;
        *out = static_cast<uint32_t>(shape_->members.size());
        return SDK_OK;
    }
    // Defined further down, because it creates a Geometry and needs that class complete.
    SDKResult GetGeometry(uint32_t index, IGeometry** out) override;

private:
    std::shared_ptr<const Shape> shape_;
};

class Geometry final : public ComponentImpl<IGeometry> {
public:
    explicit Geometry(std::shared_ptr<const Shape> shape) : shape_(std::move(shape)) {}
    const Shape& shape() const { return *shape_; }
    SDKResult GetGeometryType(int32_t* out) override
    {
        if (!out) return SDK_E_POINTER;
        *out = shape_->type;
        return SDK_OK;
    }
    SDKResult GetEnvelope(IEnvelope** out) override { return HandOut<IEnvelope>(new Envelope(shape_->bounds), out); }
    SDKResult GetPointCollection(int32_t reserved, IPointCollection** out) override
    {
        if (!out) return SDK_E_POINTER;
        *out = nullptr;
        if (reserved != 0) return SDK_E_ARGUMENT;
        // Points are given for a plain run or point set. Areas, lines of several edges and shapes
        // without content have none of their own.
        if (!shape_->members.empty() || shape_->points.empty()) return SDK_E_NOT_IMPLEMENTED;
        return HandOut<IPointCollection>(new Points(shape_), out);
    }
    // The point and collection interfaces are answered by separate view objects on the same shape,
    // and just where the shape has such content. A line of one edge, for example, is no
    // collection. Everything else goes to the base class.
    SDKResult QueryInterface(const InterfaceId& id, void** out) override
    {
        if (out && id == MakeInterfaceId(IPoint::kInterfaceName)) {
            *out = nullptr;
            if (shape_->type != kGeometryPoint) return SDK_E_NOT_IMPLEMENTED;
            return HandOut<IPoint>(new Point(shape_), reinterpret_cast<IPoint**>(out));
        }
        if (out && id == MakeInterfaceId(IGeometryCollection::kInterfaceName)) {
            *out = nullptr;
            if (shape_->members.empty()) return SDK_E_NOT_IMPLEMENTED;
            return HandOut<IGeometryCollection>(new Members(shape_), reinterpret_cast<IGeometryCollection**>(out));
        }
        return ComponentImpl<IGeometry>::QueryInterface(id, out);
    }

private:
    std::shared_ptr<const Shape> shape_;
};

SDKResult Members::GetGeometry(uint32_t index, IGeometry** out)
{
    if (!out) return SDK_E_POINTER;
    *out = nullptr;
    if (index >= shape_->members.size()) return SDK_E_ARGUMENT;
    return HandOut<IGeometry>(new Geometry(shape_->members[index]), out);
}

SDKResult Made(std::shared_ptr<const Shape> shape, IGeometry** out) { return HandOut<IGeometry>(new Geometry(std::move(shape)), out); }

}  // namespace

// Maps the store's kinds to shapes: 1 a point, 2 a line, 3 areas, 6 a point set; other kinds are
// not found.
SDKResult MakeObjectGeometry(const ce::ObjectGeometry& g, IGeometry** out)
{
    if (!out) return SDK_E_POINTER;
    *out = nullptr;
    switch (g.kind) {
    case 1: return Made(Run(kGeometryPoint, {g.point}), out);
    case 2: {
        // A single edge becomes a plain run whose points can be read directly; several edges
        // become members, each a line. With no edge at all the line is made without content.
        if (g.edges.size() == 1) return Made(Run(kGeometryLine, g.edges.front()), out);
        Shape line;
        line.type = kGeometryLine;
        for (const ce::GeoChain& edge : g.edges) line.members.push_back(Run(kGeometryLine, edge));
        return Made(Finished(std::move(line)), out);
    }
    case 3: {
        if (g.faces.empty()) return SDK_E_NOT_FOUND;
        // One face is an area itself; two or more are wrapped in a multi-area with an area for
        // each.
        if (g.faces.size() == 1) return Made(Area(g.faces.front()), out);
        Shape areas;
        areas.type = kGeometryMultiArea;
        for (const ce::GeoFace& face : g.faces) areas.members.push_back(Area(face));
        return Made(Finished(std::move(areas)), out);
    }
    case 6: {
        Shape set;
        set.type = kGeometryPointCollection;
        // Here the third coordinate carries the value stored with the point.
        for (const ce::GeoPoint3D& p : g.points3D) set.points.push_back({p.lon, p.lat, p.value});
        return Made(Finished(std::move(set)), out);
    }
    default: return SDK_E_NOT_FOUND;
    }
}

SDKResult MakeRectangleGeometry(const ce::GeoRect& r, IGeometry** out)
{
    if (!out) return SDK_E_POINTER;
    *out = nullptr;
    // The ring repeats its first corner to close. The result is copied because finished shapes are
    // constant, and its bounds are then replaced: from corners at west 170 and east -170, BoundsOf
    // would give -170 to 170, the band on the other side of the globe.
    Shape area = *Area({{{r.west, r.south}, {r.east, r.south}, {r.east, r.north}, {r.west, r.north}, {r.west, r.south}}});
    area.bounds = r;  // west above east: across the 180-degree meridian
    return Made(std::make_shared<const Shape>(std::move(area)), out);
}

SDKResult MakeCoverageGeometry(const std::vector<int32_t>& c, const ce::GeoRect& bounds, IGeometry** out)
{
    if (!out) return SDK_E_POINTER;
    *out = nullptr;
    // 0, polygon count, per polygon: hole count, point count, points, then per hole: point count, points.
    std::size_t at = 2;
    // Reads a count and that many pairs, moving the shared position past them. Negative counts are
    // taken as 0, and halving the rest instead of doubling n avoids overflow. For {0, 1, 0, 3, six
    // coordinates} the count 3 is read at index 3, six of the 10 values remain, and 3 pairs just
    // fit.
    const auto ring = [&](ce::GeoChain& into) {
        if (at >= c.size()) return false;
        const auto n = static_cast<std::size_t>(std::max(c[at++], 0));
        if (n > (c.size() - at) / 2) return false;
        for (std::size_t i = 0; i < n; ++i, at += 2) into.push_back({c[at], c[at + 1]});
        return true;
    };
    std::vector<ce::GeoFace> faces;
    // A list too short for its header yields no polygon, and so the rectangle below.
    const int32_t polygons = c.size() >= 2 ? c[1] : 0;
    for (int32_t p = 0; p < polygons; ++p) {
        if (at >= c.size()) break;
        const int32_t holes = c[at++];
        ce::GeoFace face(1);
        // An outer ring that runs past the end stops the reading; polygons completed before it are
        // kept.
        if (!ring(face[0])) break;
        for (int32_t h = 0; h < holes; ++h)
            if (!ring(face.emplace_back())) break;
        faces.push_back(std::move(face));
    }
    // Without any polygon the cell's bounding rectangle stands for its coverage.
    if (faces.empty()) return MakeRectangleGeometry(bounds, out);
    ce::ObjectGeometry g;
    g.kind = 3;
    g.faces = std::move(faces);
    return MakeObjectGeometry(g, out);
}

SDKResult MakeEnvelope(const ce::GeoRect& rect, IEnvelope** out) { return HandOut<IEnvelope>(new Envelope(rect), out); }

// The cast accepts geometries made in this file and turns away null and other implementations. An
// empty geometry is refused too, and out is written on success alone.
bool GeometryBounds(IGeometry* geometry, ce::GeoRect& out)
{
    const auto* ours = dynamic_cast<const Geometry*>(geometry);
    if (!ours || ours->shape().bounds.south > ours->shape().bounds.north) return false;
    out = ours->shape().bounds;
    return true;
}

}  // namespace sdk::gdb
