#include "outside/chartengine/safety/SafetyNavigation.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/safety/GeosContext.h"
#include "outside/chartengine/safety/ObjectShapes.h"
#include "outside/chartengine/store/PackedGeometry.h"
#include "platform/win/Trace.h"

namespace ce::safety {

using namespace korvan::win;

// The check area as GEOS sees it: degrees, longitudes unwrapped around its reference.
struct SafetyNavigation::Area {
    double refLonDeg = 0;
    geo::GeoCover cover;        // its rectangle: the data sets searched
    geo::GeoCover searchCover;  // strips that hold it: where objects are looked for
    bool empty = false;  // no extent: nothing is checked
    GeosContext::Geometry polygon;
    GeosContext::Prepared prepared;
    std::vector<XY> ring;  // the polygon's points
    XY low{}, high{};      // the ring's rectangle

    XY xy(const GeoPoint& p) const { return unwrapped(p, refLonDeg); }
    // How the rectangle from sw to ne lies to the ring where that is plain a margin away, so
    // that the exact test need not be asked: clear of it when no edge of the ring passes
    // through the widened rectangle and the rectangle is not inside the ring; meeting it when an
    // edge passes through the narrowed rectangle or the rectangle lies inside the ring, clear of
    // its edges. Unsure otherwise, where only the exact test tells.
    enum class Lie { clear, meets, unsure };
    Lie lieOf(XY sw, XY ne) const;
};

namespace {

constexpr const char* kWhere = "SafetyNavigation::run";
// A narrow check area at an angle fills little of its rectangle: objects are looked for in
// horizontal strips, each as wide as the area is within it.
constexpr int kSearchStrips = 8;
// Widening of each strip (units) against rounding between degrees and units.
constexpr int32_t kStripMarginUnits = 4;

// The strips of a ring (degrees, unwrapped) as a cover; false when a strip would cross the
// 180th meridian, where the rectangle serves.
bool stripCover(const std::vector<XY>& ring, geo::GeoCover& out)
{
    double south = ring.front().y, north = south;
    for (const XY& p : ring) south = std::min(south, p.y), north = std::max(north, p.y);
    const double height = (north - south) / kSearchStrips;
    if (!(height > 0)) return false;
    geo::GeoCover cover;
    for (int k = 0; k < kSearchStrips; ++k) {
        const double y0 = south + k * height, y1 = k + 1 == kSearchStrips ? north : y0 + height;
        double west = 1e9, east = -1e9;
        for (size_t i = 0; i < ring.size(); ++i) {
            const XY& a = ring[i];
            const XY& b = ring[(i + 1) % ring.size()];
            const double lo = std::max(y0, std::min(a.y, b.y)), hi = std::min(y1, std::max(a.y, b.y));
            if (lo > hi) continue;
            for (double y : {lo, hi}) {
                const double x = a.y == b.y ? a.x : a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
                west = std::min({west, x, a.y == b.y ? b.x : x});
                east = std::max({east, x, a.y == b.y ? b.x : x});
            }
        }
        if (west > east) continue;
        if (west < -180.0 || east > 180.0) return false;
        cover.add({geo::deg2nrm(west) - kStripMarginUnits, geo::latDeg2nrm(y0) - kStripMarginUnits,
                   geo::deg2nrm(east) + kStripMarginUnits, geo::latDeg2nrm(y1) + kStripMarginUnits});
    }
    out = std::move(cover);
    return true;
}

// Whether the segment from a to b passes through the rectangle [x0, x1] x [y0, y1] (clipped to
// it, Liang and Barsky).
bool segmentMeetsRectangle(XY a, XY b, double x0, double y0, double x1, double y1)
{
    double t0 = 0.0, t1 = 1.0;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[] = {-dx, dx, -dy, dy}, q[] = {a.x - x0, x1 - a.x, a.y - y0, y1 - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    return true;
}

// Whether the point lies inside the ring (crossing count).
bool insideRing(XY p, const std::vector<XY>& ring)
{
    bool inside = false;
    for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const XY& a = ring[i];
        const XY& b = ring[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (b.x - a.x) * (p.y - a.y) / (b.y - a.y)) inside = !inside;
    }
    return inside;
}

bool meets(const GEOSContextHandle_t ctx, const GEOSPreparedGeometry& area, const GEOSGeometry* g)
{
    return g && GEOSPreparedIntersects_r(ctx, &area, g) == 1;
}

}  // namespace

SafetyNavigation::Area::Lie SafetyNavigation::Area::lieOf(XY sw, XY ne) const
{
    // A millionth of a degree (about 0.1 m): far above the rounding of the arithmetic, so that
    // a rectangle that touches the ring is never taken as clear of it, nor one that only nearly
    // touches it as meeting it.
    constexpr double kMarginDeg = 1e-6;
    if (ring.size() < 3) return Lie::unsure;
    // Farther than the margin from the ring's rectangle: no edge meets the widened rectangle and
    // its corner lies outside the ring, as the tests below would find edge by edge.
    constexpr double kClearDeg = 2 * kMarginDeg;
    if (ne.x < low.x - kClearDeg || sw.x > high.x + kClearDeg || ne.y < low.y - kClearDeg || sw.y > high.y + kClearDeg)
        return Lie::clear;
    auto anyEdgeMeets = [&](double x0, double y0, double x1, double y1) {
        for (size_t i = 0; i < ring.size(); ++i)
            if (segmentMeetsRectangle(ring[i], ring[(i + 1) % ring.size()], x0, y0, x1, y1)) return true;
        return false;
    };
    const double x0 = sw.x + kMarginDeg, y0 = sw.y + kMarginDeg, x1 = ne.x - kMarginDeg, y1 = ne.y - kMarginDeg;
    if (x0 < x1 && y0 < y1 && anyEdgeMeets(x0, y0, x1, y1)) return Lie::meets;
    if (anyEdgeMeets(sw.x - kMarginDeg, sw.y - kMarginDeg, ne.x + kMarginDeg, ne.y + kMarginDeg)) return Lie::unsure;
    return insideRing(sw, ring) ? Lie::meets : Lie::clear;
}

HRESULT SafetyResultItem::value(int32_t n, Variant& out) const
{
    if (n != 1) return E_INVALIDARG;
    if (object_->primitive() != kGeomPoints3D) {
        out = Variant();
        return S_FALSE;
    }
    out = Variant(std::vector<int32_t>(pointIndexes_.begin(), pointIndexes_.end()));
    return S_OK;
}

HRESULT SafetyResults::next(std::shared_ptr<SafetyResultItem>& out)
{
    if (pos_ >= items_.size()) {
        out.reset();
        return S_FALSE;
    }
    out = items_[pos_++];
    return S_OK;
}

SafetyNavigation::SafetyNavigation()
    : geos_(std::make_unique<GeosContext>()), shapes_(std::make_unique<ObjectShapes>(*geos_))
{
}

SafetyNavigation::~SafetyNavigation()
{
    area_.reset();  // its geometries and the kept shapes belong to the context
    shapes_.reset();
}

HRESULT SafetyNavigation::setQueryFilter(std::shared_ptr<SafetyContour> contour)
{
    if (!contour) return E_POINTER;
    contour_ = std::move(contour);
    return S_OK;
}

HRESULT SafetyNavigation::setNavigationFilter(std::shared_ptr<SafetyContour> contour)
{
    if (!contour) return E_POINTER;
    if (contour_ && contour_ != contour) return E_INVALIDARG;  // one contour object per check
    contour_ = std::move(contour);
    return S_OK;
}

HRESULT SafetyNavigation::setArea(const geo::TGeoPolygone& zone)
{
    area_.reset();
    if (zone.count() < 3) return E_INVALIDARG;
    auto area = std::make_unique<Area>();
    area->refLonDeg = referenceLongitude(geo::nrm2deg(zone[0].lon));
    zone.calcCover(area->cover);
    std::vector<XY>& ring = area->ring;
    for (const GeoPoint& p : zone.points()) ring.push_back(area->xy(p));
    area->low = area->high = ring.front();
    for (const XY& p : ring) {
        area->low = {std::min(area->low.x, p.x), std::min(area->low.y, p.y)};
        area->high = {std::max(area->high.x, p.x), std::max(area->high.y, p.y)};
    }
    area->polygon = geos_->polygon({ring});
    if (!stripCover(ring, area->searchCover)) area->searchCover = area->cover;
    double size = 0;
    if (!area->polygon || GEOSArea_r(geos_->handle(), area->polygon.get(), &size) != 1 || !(size > 0)) {
        area->empty = true;
    } else {
        area->prepared = geos_->prepare(*area->polygon);
        if (!area->prepared) return E_FAIL;
    }
    const bool empty = area->empty;
    area_ = std::move(area);
    return empty ? S_FALSE : S_OK;
}

HRESULT SafetyNavigation::setDatabase(std::shared_ptr<Database> database)
{
    if (!database) return E_POINTER;
    database_ = std::move(database);
    used_.reset();
    return S_OK;
}

std::shared_ptr<SafetyResults> SafetyResults::merged(const std::vector<std::shared_ptr<SafetyResults>>& shares)
{
    std::vector<std::shared_ptr<SafetyResultItem>> items;
    for (const std::shared_ptr<SafetyResults>& share : shares)
        if (share) items.insert(items.end(), share->items_.begin(), share->items_.end());
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a->order() < b->order(); });
    return std::make_shared<SafetyResults>(std::move(items));
}

HRESULT SafetyNavigation::run(std::shared_ptr<SafetyResults>& out, Share share)
{
    out.reset();
    if (!contour_ || !area_ || !database_) return E_UNEXPECTED;
    try {
        std::vector<std::shared_ptr<SafetyResultItem>> items;
        const HRESULT hr = search(items, share);
        if (hr < 0) return hr;
        out = std::make_shared<SafetyResults>(std::move(items));
        return S_OK;
    } catch (const std::exception& e) {
        LogError(kWhere, e.what());
        return E_FAIL;
    }
}

HRESULT SafetyNavigation::search(std::vector<std::shared_ptr<SafetyResultItem>>& items, Share share)
{
    if (share.parts == 0 || share.part >= share.parts) return E_INVALIDARG;
    // Whether the database has data in the area, and which: one share of a search tells for all.
    if (share.part == 0) {
        auto used = std::make_shared<DataSetIterator>(database_);
        used->setFilter(area_->cover, 0, 0xFFFFFFFFu);
        GeoId first;
        uint32_t got = 0;
        if (used->nextIds(1, &first, &got) < 0) return E_FAIL;
        if (got == 0) return E_NOINTERFACE;
        used->reset();
        used_ = used;
    }
    if (area_->empty) return S_OK;

    std::shared_ptr<const std::vector<Database::ObjectPlace>> places;
    if (places_) {
        if (places_->placesIn(database_, area_->searchCover, places) < 0) return E_FAIL;
    } else {
        auto read = std::make_shared<std::vector<Database::ObjectPlace>>();
        if (database_->placesIn(area_->searchCover, *read) < 0) return E_FAIL;
        places = std::move(read);
    }

    const SafetySettings& settings = contour_->settings();
    const GEOSContextHandle_t ctx = geos_->handle();
    const GEOSPreparedGeometry& zone = *area_->prepared;
    // An object whose rectangle misses the check area cannot meet it. Most candidates the
    // cover brings lie beside a narrow leg corridor: they are never read, and their geometry is
    // never built.
    const auto rectangleMeets = [&](const GeoRect& r) {
        const XY sw = area_->xy({r.west, r.south});
        XY ne = area_->xy({r.east, r.north});
        if (ne.x < sw.x) ne.x += 360.0;  // across the 180th meridian
        const Area::Lie lie = area_->lieOf(sw, ne);
        if (lie != Area::Lie::unsure) return lie == Area::Lie::meets;
        if (sw.x == ne.x || sw.y == ne.y) {
            const XY line[] = {sw, ne};
            return meets(ctx, zone, geos_->lineString(line).get());
        }
        return meets(ctx, zone, geos_->polygon({{sw, {ne.x, sw.y}, ne, {sw.x, ne.y}}}).get());
    };
    // The places whose rectangles meet the area (the place holds the object's rectangle), and
    // the objects of them not read before, read in one go.
    std::vector<std::pair<int64_t, size_t>> meeting;  // row, order among the places
    std::vector<int64_t> unread;
    for (size_t i = 0; i < places->size(); ++i) {
        const Database::ObjectPlace& place = (*places)[i];
        if (uint64_t(place.row) % share.parts != share.part || !rectangleMeets(place.bounds)) continue;
        meeting.emplace_back(place.row, i);
        if (!objects_.contains({database_.get(), place.row})) unread.push_back(place.row);
    }
    const Database::RowVisitor keep = [&](int64_t row, std::shared_ptr<ChartObject> object) {
        objects_[{database_.get(), row}] = std::move(object);
    };
    if (database_->objectsAtRows(unread, keep) < 0) return E_FAIL;
    for (const auto& [row, order] : meeting) {
        const auto kept = objects_.find({database_.get(), row});
        if (kept == objects_.end() || !kept->second) continue;  // removed since its place was read
        const std::shared_ptr<ChartObject>& object = kept->second;
        const bool soundings = object->classCode() == kClassSounding && object->primitive() == kGeomPoints3D;
        if (!soundings && !reportsObject(*object, settings)) continue;
        if (!insideDateWindow(*object, settings)) continue;
        const ObjectShapes::Shape& shape = shapes_->of(object, area_->refLonDeg);

        std::vector<uint32_t> indexes;
        bool hit = false;
        // A position plainly inside or outside the area is settled without the exact test.
        const auto pointMeets = [&](size_t i) {
            const Area::Lie lie = i < shape.points.size() ? area_->lieOf(shape.points[i], shape.points[i]) : Area::Lie::unsure;
            return lie == Area::Lie::unsure ? meets(ctx, zone, shape.parts[i].get()) : lie == Area::Lie::meets;
        };
        switch (shape.kind) {
        case kGeomPoint:
            hit = !shape.parts.empty() && shape.parts[0] && pointMeets(0);
            break;
        case kGeomLine:
        case kGeomArea:
            if (!shape.prepared.empty()) {
                // The part's own index against the small area: a large part is indexed once.
                for (const GeosContext::Prepared& part : shape.prepared)
                    if ((hit = part && meets(ctx, *part, area_->polygon.get()))) break;
            } else {
                for (const GeosContext::Geometry& part : shape.parts)
                    if ((hit = meets(ctx, zone, part.get()))) break;
            }
            break;
        case kGeomPoints3D:
            for (uint32_t i = 0; i < shape.parts.size(); ++i) {
                if (soundings && shape.values[i] > settings.safetyDepth()) continue;
                if (shape.parts[i] && pointMeets(i)) indexes.push_back(i);
            }
            hit = !indexes.empty();
            break;
        default:
            break;
        }
        if (hit) items.push_back(std::make_shared<SafetyResultItem>(object, std::move(indexes), order));
    }
    return S_OK;
}

HRESULT SafetyNavigation::dataSetsUsed(std::shared_ptr<DataSetIterator>& out)
{
    out = used_ ? used_->clone() : nullptr;
    return out ? S_OK : E_UNEXPECTED;
}

void SafetyNavigation::reset()
{
    area_.reset();
    database_.reset();
    used_.reset();
    places_.reset();
    shapes_->clear();
    objects_.clear();
}

}  // namespace ce::safety
