/*
 * Cuts the geometry of point, line and area metrics to a view and gives it as device points.
 * ClipMetrics is the entry that picks a clipper, and Clip then branches on the metrics type. Edges
 * are strung into a geographic chain, which clip_ cuts and appends to the shared point list of the
 * result. For lines and areas, partEnds and chains grow together, one entry each per surviving
 * part, so the same index reads both.
 */
#include "manualupdates/clip/GeoClipper.h"

#include <algorithm>
#include <cstring>

namespace korvan::manualupdates {

using namespace korvan::win;

namespace {

// An edge's points (first, inner, last) in drawing order, appended to `out` (the first one left
// out where it repeats the last point there).
void appendEdge(CEdge& edge, ce::GeoChain& out)
{
    // An edge whose end points cannot be read adds nothing. One with equal ends and no inner
    // points adds a single point.
    GeoPoint first{}, last{};
    if (edge.GetFirstPoint(&first) != S_OK || edge.GetLastPoint(&last) != S_OK) return;
    int32_t inner = 0;
    const GeoPoint* innerPoints = nullptr;
    edge.GetInnerPointCount(&inner);
    if (edge.GetInnerPoints(&innerPoints) != S_OK) inner = 0;
    ce::GeoChain points{first};
    points.insert(points.end(), innerPoints, innerPoints + inner);
    if (inner > 0 || !(first == last)) points.push_back(last);
    // The points are turned round before the join test, because the test needs the end that is
    // drawn first. With `out` ending at B, a reversed edge stored as C, B becomes B, C and adds
    // only C.
    if (edge.IsReversed() == S_OK) std::reverse(points.begin(), points.end());
    const bool joins = !out.empty() && out.back() == points.front();
    out.insert(out.end(), points.begin() + (joins ? 1 : 0), points.end());
}

// Reads the edge's identifier straight into the bytes of the result.
ce::GeoId idOf(CEdge& edge)
{
    ce::GeoId id;
    edge.GetId(id.bytes.data());
    return id;
}

}  // namespace

void TMapMetrics::Clear()
{
    type = kMetricsNone;
    point = {};
    points.clear();
    partEnds.clear();
    chains.clear();
}

CGeoClipper::CGeoClipper(const ce::DrawContext& view, double marginPixels) : view_(view), clip_(view, marginPixels) {}

// Gives S_OK when something is left to draw, S_FALSE when nothing of the geometry remains, and
// E_UNEXPECTED for a type not handled here. The type stays set in `out` even when the result is
// S_FALSE.
HRESULT CGeoClipper::Clip(CMetrics& source, TMapMetrics& out)
{
    out.Clear();
    source.GetType(&out.type);
    switch (out.type) {
    case kMetricsNone: return S_OK;
    case kMetricsPoint: {
        CNode* node = nullptr;
        GeoPoint p{};
        if (source.GetNode(&node) != S_OK || !node || node->GetPosition(&p) != S_OK) return S_FALSE;
        // A point is tested as a rectangle of zero size.
        if (!clip_.meets(GeoRect{p.lon, p.lat, p.lon, p.lat})) return S_FALSE;
        out.point = clip_.toDevice(p);
        return S_OK;
    }
    case kMetricsLine: ClipLines(source, out); break;
    case kMetricsArea: ClipAreas(source, out); break;
    default: return E_UNEXPECTED;
    }
    return out.partEnds.empty() ? S_FALSE : S_OK;
}

// Each edge is clipped on its own, not joined to its neighbours, so that every part can carry the
// flags and identifier of its edge.
void CGeoClipper::ClipLines(CMetrics& source, TMapMetrics& out)
{
    CEdge* e = nullptr;
    ce::GeoChain chain;
    for (HRESULT hr = source.GetFirstEdge(&e); hr == S_OK && e; hr = source.GetNextEdge(&e)) {
        CEdge& edge = *e;
        GeoRect bounds{};
        if (edge.GetBounds(&bounds) != S_OK || !clip_.meets(bounds)) continue;
        chain.clear();
        appendEdge(edge, chain);
        // One edge can leave the view and come back, giving several parts; those from this index
        // on belong to it.
        const size_t before = out.partEnds.size();
        clip_.polylines(chain, out.points, out.partEnds);
        const int32_t flags = (edge.IsReversed() == S_OK ? kChainReversed : 0) | (edge.TestFlag8() == S_OK ? kChainFlag8 : 0) |
                              (edge.TestFlag4() == S_OK ? kChainFlag4 : 0);
        for (size_t part = before; part < out.partEnds.size(); ++part) {
            // partEnds holds running end positions in out.points. With ends 4 and 9, the second
            // part starts at 4 and has 5 points.
            const uint32_t first = part == 0 ? 0 : out.partEnds[part - 1];
            out.chains.push_back({out.partEnds[part] - first, flags, idOf(edge)});
        }
    }
}

void CGeoClipper::ClipAreas(CMetrics& source, TMapMetrics& out)
{
    CFace* f = nullptr;
    ce::GeoChain ring;
    for (HRESULT hr = source.GetFirstFace(&f); hr == S_OK && f; hr = source.GetNextFace(&f)) {
        GeoRect bounds{};
        // Bounds with south above north count as no bounds.
        if (f->GetBounds(&bounds) != S_OK || bounds.south > bounds.north) {
            // A face without bounds covers everything: the view's own rectangle.
            const QRectF r(QPointF(0, 0), QSizeF(view_.rect.size()));
            // The corners go straight in as device points, with the first repeated to close the
            // ring: hence the chain's count of 5.
            for (const QPointF& p : {r.bottomLeft(), r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()})
                out.points.push_back(ce::DevicePoint{float(p.x()), float(p.y())});
            out.partEnds.push_back(uint32_t(out.points.size()));
            out.chains.push_back({5, kChainFlag4 | kChainFlag8 | kChainRingStart, {}});
            continue;
        }
        if (!clip_.meets(bounds)) continue;
        CRing* r = nullptr;
        for (HRESULT rh = f->GetFirstRing(&r); rh == S_OK && r; rh = f->GetNextRing(&r)) {
            ring.clear();
            CEdge* e = nullptr;
            int edges = 0;
            ce::GeoId id{};
            for (HRESULT eh = r->GetFirstEdge(&e); eh == S_OK && e; eh = r->GetNextEdge(&e), ++edges) {
                appendEdge(*e, ring);
                // Only a ring made of a single edge keeps an identifier; a second edge resets it
                // to the empty one.
                id = edges == 0 ? idOf(*e) : ce::GeoId{};
            }
            if (ring.size() < 3) continue;
            // The ring is closed explicitly when its last edge does not end at its first point.
            if (!(ring.front() == ring.back())) ring.push_back(ring.front());
            const uint32_t first = uint32_t(out.points.size());
            if (!clip_.ring(ring, out.points)) continue;
            out.partEnds.push_back(uint32_t(out.points.size()));
            const int32_t flags = kChainRingStart | (r->TestFlag2() == S_OK ? kChainRingFlag2 : 0);
            out.chains.push_back({uint32_t(out.points.size()) - first, flags, id});
        }
    }
}

// An estimate from the unclipped point counts, with two end points added per edge. An edge with 10
// inner points counts 12 and gives 192. Zero means an unhandled type or no edges.
uint32_t EstimateClipBuffer(const CMetricsEntry& source)
{
    uint64_t n = 0;
    const auto edges = [&](const CEdgeEntry::CList& list) {
        for (const CEdgeEntry* e = list.First(); e; e = e->next) n += e->points.size() + 2;
    };
    switch (source.Type()) {
    case kMetricsPoint: return 8;
    case kMetricsLine:
        if (source.Edges()) edges(*source.Edges());
        break;
    case kMetricsArea:
        if (source.Faces())
            for (const CFaceEntry* f = source.Faces()->First(); f; f = f->next)
                for (const CRingEntry* r = f->rings.First(); r; r = r->next) edges(r->edges);
        break;
    default: return 0;
    }
    // The sum is kept in 64 bits so that the product can be capped at UINT32_MAX instead of
    // wrapping.
    return uint32_t(std::min<uint64_t>(n < 512 ? 16 * n : 12 * n, UINT32_MAX));
}

// Uses the caller's clipper if there is one, and `view` is then not consulted. Otherwise a
// temporary clipper without margin is made, after metrics with a zero estimate are refused.
HRESULT ClipMetrics(CMetricsEntry& source, const ce::DrawContext& view, TMapMetrics& out, CGeoClipper* clipper)
{
    out.Clear();
    out.type = source.Type();
    if (out.type == kMetricsNone) return S_OK;
    if (clipper) return clipper->Clip(source, out);
    if (EstimateClipBuffer(source) == 0) return E_UNEXPECTED;
    CGeoClipper own(view, 0);
    return own.Clip(source, out);
}

}  // namespace korvan::manualupdates
