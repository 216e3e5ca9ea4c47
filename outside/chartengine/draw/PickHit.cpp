/*
 * Projects an object's geometry to the screen point by point and tests it there against the pick
 * rectangle. Lines and area rings share one walk over consecutive points, anySegment, which stops
 * once its visitor answers true. The inside test of an area runs on the same walk, with a visitor
 * that never stops it. Every test projects the points anew, so ctx.projection must be set.
 */
#include "outside/chartengine/draw/PickHit.h"

#include <QLineF>

#include "outside/chartengine/view/Projection.h"
#include "outside/chartengine/view/Viewport.h"

namespace ce {
namespace {

// Without a viewport the plane coordinates pass for screen coordinates, so the pick rectangle must
// then be in plane coordinates too.
QPointF screenOf(const GeoPoint& p, const DrawContext& ctx)
{
    const QPointF plane = ctx.projection->toPlaneF(p);
    return ctx.viewport ? ctx.viewport->planeToScreenF(plane) : plane;
}

bool segmentMeets(const QPointF& a, const QPointF& b, const QRectF& area)
{
    // A segment wholly inside the rectangle crosses none of its sides, so the ends are tested
    // first.
    if (area.contains(a) || area.contains(b)) return true;
    const QLineF segment(a, b);
    const QLineF sides[] = {{area.topLeft(), area.topRight()},
                            {area.topRight(), area.bottomRight()},
                            {area.bottomRight(), area.bottomLeft()},
                            {area.bottomLeft(), area.topLeft()}};
    for (const QLineF& side : sides)
        if (segment.intersects(side, nullptr) == QLineF::BoundedIntersection) return true;
    return false;
}

// The chains' segments, screen-projected, to `visit` until it answers true.
template <class Visit>
bool anySegment(const std::vector<GeoChain>& chains, const DrawContext& ctx, Visit visit)
{
    for (const GeoChain& chain : chains) {
        if (chain.empty()) continue;
        QPointF previous = screenOf(chain.front(), ctx);
        // The last point is not joined to the first: a ring is closed only if it repeats its first
        // point. A chain of one point has no segment and is never visited.
        for (size_t i = 1; i < chain.size(); ++i) {
            const QPointF next = screenOf(chain[i], ctx);
            if (visit(previous, next)) return true;
            previous = next;
        }
    }
    return false;
}

// Even-odd over every ring of the face (the holes among them): whether `p` lies inside.
bool faceHolds(const GeoFace& face, const DrawContext& ctx, const QPointF& p)
{
    bool inside = false;
    anySegment(face, ctx, [&](const QPointF& a, const QPointF& b) {
        // Counts the edges crossed to the right of p. With p (0,0), a (4,-2) and b (8,2) the edge
        // crosses p's height at x = 4 + 2 * 4 / 4 = 6, so it toggles. An end level with p counts
        // as not above, so a corner shared by two edges is not counted twice, and a level edge is
        // skipped before its zero height would divide.
        if ((a.y() > p.y()) != (b.y() > p.y()) && p.x() < a.x() + (p.y() - a.y()) * (b.x() - a.x()) / (b.y() - a.y()))
            inside = !inside;
        return false;
    });
    return inside;
}

}  // namespace

bool geometryMeets(const ObjectGeometry& geometry, const DrawContext& ctx, const QRectF& area)
{
    const auto meets = [&](const QPointF& a, const QPointF& b) { return segmentMeets(a, b, area); };
    switch (geometry.kind) {
    case kGeomPoint: return area.contains(screenOf(geometry.point, ctx));
    case kGeomLine: return anySegment(geometry.edges, ctx, meets);
    case kGeomArea:
        // Once no edge meets the rectangle, it lies wholly inside or wholly outside the face, so
        // its centre answers for all of it.
        for (const GeoFace& face : geometry.faces)
            if (anySegment(face, ctx, meets) || faceHolds(face, ctx, area.center())) return true;
        return false;
    case kGeomPoints3D:
        for (const GeoPoint3D& p : geometry.points3D)
            if (area.contains(screenOf(GeoPoint{p.lon, p.lat}, ctx))) return true;
        return false;
    default: return false;
    }
}

}  // namespace ce
