/*
 * Owns one GEOS context and builds geometries from plain points. Each result carries the context's
 * handle, so the context must outlive it. A failed build gives a null geometry, which callers have
 * to test for; only the constructor throws.
 */
#include "outside/chartengine/safety/GeosContext.h"

#include <cstdarg>
#include <cstdio>
#include <stdexcept>

#include "platform/win/Trace.h"

namespace ce::safety {
namespace {

// GEOS reports the reason for a failure here, while the failing call itself just returns null.
void onGeosError(const char* message, void*)
{
    korvan::win::LogError("GEOS", message ? message : "");
}

}  // namespace

GeosContext::GeosContext() : handle_(GEOS_init_r())
{
    // Throwing here means the destructor never runs, so GEOS_finish_r is not called with a null
    // handle.
    if (!handle_) throw std::runtime_error("GEOS context cannot be made");
    GEOSContext_setErrorMessageHandler_r(handle_, onGeosError, nullptr);
}

GeosContext::~GeosContext()
{
    GEOS_finish_r(handle_);
}

GEOSCoordSequence* GeosContext::sequence(std::span<const XY> points, bool close) const
{
    // GEOS needs a ring to end on its first point. A triangle given as 3 points becomes 4; a ring
    // that is already closed gets no extra point.
    const bool addClosing = close && !points.empty() &&
                            (points.front().x != points.back().x || points.front().y != points.back().y);
    const unsigned n = unsigned(points.size() + (addClosing ? 1 : 0));
    GEOSCoordSequence* seq = GEOSCoordSeq_create_r(handle_, n, 2);
    if (!seq) return nullptr;
    for (unsigned i = 0; i < points.size(); ++i) GEOSCoordSeq_setXY_r(handle_, seq, i, points[i].x, points[i].y);
    if (addClosing) GEOSCoordSeq_setXY_r(handle_, seq, n - 1, points.front().x, points.front().y);
    return seq;
}

GeosContext::Geometry GeosContext::point(XY p) const
{
    return Geometry(GEOSGeom_createPointFromXY_r(handle_, p.x, p.y), {handle_});
}

GeosContext::Geometry GeosContext::lineString(std::span<const XY> points) const
{
    if (points.size() < 2) return Geometry(nullptr, {handle_});
    // The line string takes over the sequence, so it is not freed here.
    GEOSCoordSequence* seq = sequence(points, false);
    return Geometry(seq ? GEOSGeom_createLineString_r(handle_, seq) : nullptr, {handle_});
}

GeosContext::Geometry GeosContext::polygon(const std::vector<std::vector<XY>>& rings) const
{
    std::vector<GEOSGeometry*> made;
    for (const auto& ring : rings) {
        if (ring.size() < 3) continue;
        GEOSCoordSequence* seq = sequence(ring, true);
        GEOSGeometry* g = seq ? GEOSGeom_createLinearRing_r(handle_, seq) : nullptr;
        if (g) made.push_back(g);
    }
    if (made.empty()) return Geometry(nullptr, {handle_});
    // The first ring made is the outline and the rest are holes. The finished polygon owns them
    // all.
    GEOSGeometry* poly = GEOSGeom_createPolygon_r(handle_, made[0], made.size() > 1 ? &made[1] : nullptr,
                                                  unsigned(made.size() - 1));
    if (!poly)
        for (GEOSGeometry* g : made) GEOSGeom_destroy_r(handle_, g);
    return Geometry(poly, {handle_});
}

GeosContext::Geometry GeosContext::collection(int type, std::vector<Geometry> parts) const
{
    std::vector<GEOSGeometry*> raw;
    for (Geometry& p : parts)
        if (p) raw.push_back(p.release());
    if (raw.empty()) return Geometry(nullptr, {handle_});
    GEOSGeometry* g = GEOSGeom_createCollection_r(handle_, type, raw.data(), unsigned(raw.size()));
    if (!g)
        for (GEOSGeometry* r : raw) GEOSGeom_destroy_r(handle_, r);
    return Geometry(g, {handle_});
}

// The prepared geometry refers to g and does not copy it, so g must stay alive and unchanged as
// long as it is used.
GeosContext::Prepared GeosContext::prepare(const GEOSGeometry& g) const
{
    return Prepared(GEOSPrepare_r(handle_, &g), {handle_});
}

}  // namespace ce::safety
