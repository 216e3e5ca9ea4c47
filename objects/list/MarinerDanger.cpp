/*
 * Tests the look-ahead lines of a vessel against the danger objects in the store. The look-ahead
 * becomes one or three test lines, and lines, circles and rectangles are then read kind by kind
 * and filtered by type. The first crossing ends the search, so the result does not tell which
 * object was hit.
 */
#include "objects/list/MarinerDanger.h"

#include <vector>

#include "core/helpers/GeoSegments.h"
#include "objects/StoreKeys.h"
#include "objects/TDbObj.h"
#include "outside/chartengine/geo/Units.h"

namespace korvan::objects {

namespace {

struct TestLine {
    ce::GeoPoint from, to;
};

// Stored values count 1/600000 degree, so 35700000 is 59.5 degrees. toGeoPoint takes the longitude
// first, the reverse of this function's order.
ce::GeoPoint Position(int32_t lat, int32_t lon) { return ce::geo::toGeoPoint(lon / 600000.0, lat / 600000.0); }

bool DangerLine(int16_t type)
{
    // 100 is taken off once: 111 becomes 11 and counts as a danger line, 211 becomes 111 and does
    // not.
    const int t = type >= 100 ? type - 100 : type;
    return t == 1 || t == 11 || t == 21;
}

bool DangerShape(int16_t type) { return type == 1 || type == 31; }

// The headers of one kind in (kind, id) order.
std::vector<IdRecord> Headers(rec::RecordEngine& engine, int16_t kind)
{
    // The headers are collected before any points are read, so the point reads cannot disturb the
    // walk through this index.
    std::vector<IdRecord> out;
    IdRecord h;
    for (rec::Status s = engine.ReadAtLeast(KindIdIndex, StoreKey::KindId(engine, kind, 0), rec::Bytes(h));
         s == rec::kNoError && h.kind == kind; s = engine.ReadNext(KindIdIndex, rec::Bytes(h)))
        out.push_back(h);
    return out;
}

template <class Crosses>
bool AnyLine(const std::vector<TestLine>& lines, Crosses&& crosses)
{
    for (const TestLine& l : lines)
        if (crosses(l)) return true;
    return false;
}

}  // namespace

bool CrossesMarinerDanger(TDbObj& store, const DangerLookAhead& g)
{
    // Without a distance ahead, as for a target whose predicted position equals its present one,
    // there is nothing to test and the store is not read.
    if (g.p[2] == g.p[0]) return false;
    std::vector<TestLine> lines{{g.p[2], g.p[0]}};
    if (g.sideLines) {
        lines.push_back({g.p[2], g.p[1]});
        lines.push_back({g.p[2], g.p[3]});
    }
    rec::RecordEngine& engine = store.Engine();

    for (const IdRecord& h : Headers(engine, kKindLine)) {
        if (!DangerLine(h.type)) continue;
        PointRecord p;
        bool first = true;
        ce::GeoPoint previous{};
        for (rec::Status s = engine.ReadAtLeast(PointIndex, StoreKey::Point(engine, h.id, 0), rec::Bytes(p));
             s == rec::kNoError && p.id == h.id; s = engine.ReadNext(PointIndex, rec::Bytes(p))) {
            const ce::GeoPoint at = Position(p.lat, p.lon);
            // A leg needs two points, so the first one is just remembered; a line with a single
            // point cannot be crossed.
            if (!first && AnyLine(lines, [&](const TestLine& l) {
                    return core::GeoSegmentsCross(previous, at, l.from, l.to);
                }))
                return true;
            first = false;
            previous = at;
        }
    }
    for (const IdRecord& h : Headers(engine, kKindCircle)) {
        if (!DangerShape(h.type)) continue;
        // The second position lies on the circle and so gives its radius.
        const ce::GeoPoint centre = Position(h.lat1, h.lon1), rim = Position(h.lat2, h.lon2);
        if (AnyLine(lines, [&](const TestLine& l) { return core::CircleCrossesGeoSegment(l.from, l.to, centre, rim); }))
            return true;
    }
    for (const IdRecord& h : Headers(engine, kKindRectangle)) {
        if (!DangerShape(h.type)) continue;
        const ce::GeoPoint a = Position(h.lat1, h.lon1), b = Position(h.lat2, h.lon2);
        if (AnyLine(lines, [&](const TestLine& l) { return core::GeoSegmentCrossesRect(l.from, l.to, a, b); }))
            return true;
    }
    return false;
}

}  // namespace korvan::objects
