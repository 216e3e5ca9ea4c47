/*
 * Converts between geographic positions and a plane of pixels centred on the projection's centre,
 * with y growing northwards. put() derives the centre's northing and the pixels per Mercator metre
 * on each axis, and the conversions in both directions rest on these values, so they must change
 * together. Rectangles and polylines are built on the point conversions, and fit() goes back
 * through put() with a new centre and scale.
 */
#include "outside/chartengine/view/Projection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "outside/chartengine/geo/Units.h"

namespace ce {

using korvan::win::E_FAIL;
using korvan::win::E_INVALIDARG;
using korvan::win::E_POINTER;
using korvan::win::S_OK;

namespace {

constexpr double kPlaneLimit = 1073741824.0;  // 2^30 pixels

// Clamping comes before rounding, so far-off points land on the limit instead of overflowing the
// integer.
int32_t clampPlane(double v)
{
    return int32_t(std::lround(std::clamp(v, -kPlaneLimit, kPlaneLimit)));
}

}  // namespace

// Latitudes beyond the limit get the limit's northing, which keeps the result finite at the poles.
double mercatorNorthing(double latRad)
{
    const double limit = geo::deg2rad(kMercatorLimitDeg);
    latRad = std::clamp(latRad, -limit, limit);
    return kEarthRadiusMetres * std::log(std::tan(std::numbers::pi / 4 + latRad / 2));
}

double latitudeOfNorthing(double northingMetres)
{
    return 2.0 * std::atan(std::exp(northingMetres / kEarthRadiusMetres)) - std::numbers::pi / 2;
}

// Too low a resolution is refused before anything is stored, so the old projection stays intact.
// Scale and centre latitude are clamped instead of refused.
HRESULT Projection::put(const ProjectionInit& init)
{
    if (init.pixelsPerMetreX < 1 || init.pixelsPerMetreY < 1) return E_INVALIDARG;
    init_ = init;
    init_.scale = std::clamp(init.scale, kMinProjectionScale, kMaxProjectionScale);
    const int32_t latLimit = geo::latDeg2nrm(kMercatorLimitDeg);
    init_.center.lat = std::clamp(init.center.lat, -latLimit, latLimit);
    const double latRad = geo::nrm2rad(init_.center.lat);
    centreY_ = mercatorNorthing(latRad);
    // A Mercator metre at the centre is cos(lat) metres of ground; a screen metre shows
    // `scale` metres of ground.
    const double cosLat = std::cos(latRad);
    // With the centre at 60 degrees, 4000 pixels per metre and scale 20000, this is 0.5 * 4000 /
    // 20000 = 0.1 pixels per Mercator metre.
    kx_ = cosLat * init_.pixelsPerMetreX / init_.scale;
    ky_ = cosLat * init_.pixelsPerMetreY / init_.scale;
    return S_OK;
}

QRect Projection::screenRect() const
{
    const int w = screen_.width(), h = screen_.height();
    // Both corners are inclusive: a width of 4 spans -2..1 and a width of 5 spans -2..2.
    return QRect(QPoint(-(w >> 1), -(h >> 1)), QPoint(w - (w >> 1) - 1, h - (h >> 1) - 1));
}

QPointF Projection::toPlaneF(const GeoPoint& p) const
{
    const double dx = eastingMetres(p.lon);
    const double dy = mercatorNorthing(geo::nrm2rad(p.lat)) - centreY_;
    return {dx * kx_, dy * ky_};
}

MercatorNorthingTable Projection::northingsBetween(int32_t south, int32_t north) const
{
    MercatorNorthingTable table;
    // With centreY_ as origin, a table value times ky_ is the plane y of toPlaneF(). The table no
    // longer fits once put() moves the centre to another latitude.
    table.build(geo::nrm2rad(south), geo::nrm2rad(north), centreY_);
    return table;
}

std::shared_ptr<const MercatorNorthingTable> Projection::sharedNorthingsBetween(int32_t south, int32_t north) const
{
    return MercatorNorthingTable::shared(geo::nrm2rad(south), geo::nrm2rad(north), centreY_);
}

GeoPoint Projection::toGeoF(const QPointF& p) const
{
    const double lonRad = p.x() / kx_ / kEarthRadiusMetres;
    const double latRad = latitudeOfNorthing(centreY_ + p.y() / ky_);
    // Longitudes wrap round the circle: whole extra turns are taken off before converting.
    double units = lonRad / kRadiansPerUnit;
    if (std::fabs(units) >= geo::kUnitsPerTurn / 2) units = std::remainder(units, geo::kUnitsPerTurn);
    // Added as unsigned numbers, so a longitude past 180 degrees wraps to the other side where a
    // signed sum could overflow.
    return GeoPoint{int32_t(uint32_t(init_.center.lon) + uint32_t(int64_t(std::llround(units)))),
                    geo::latRad2nrm(latRad)};
}

HRESULT Projection::toPlane(const GeoPoint* points, QPoint* out, int n) const
{
    if (n > 0 && (!points || !out)) return E_POINTER;
    for (int i = 0; i < n; ++i) {
        const QPointF f = toPlaneF(points[i]);
        out[i] = QPoint(clampPlane(f.x()), clampPlane(f.y()));
    }
    return S_OK;
}

HRESULT Projection::toGeo(const QPoint* points, GeoPoint* out, int n) const
{
    if (n > 0 && (!points || !out)) return E_POINTER;
    for (int i = 0; i < n; ++i) out[i] = toGeoF(QPointF(points[i]));
    return S_OK;
}

HRESULT Projection::projectPolyline(const GeoPoint* points, int n, geo::MapMetrics& out) const
{
    // Cleared before the checks, so a refused call leaves no earlier line in the result.
    out.clear();
    if (!points) return E_POINTER;
    if (n < 2) return E_INVALIDARG;
    out.type = geo::kMetricsLine;
    out.points.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        const QPointF f = toPlaneF(points[i]);
        out.points.push_back(geo::PlanePoint{clampPlane(f.x()), clampPlane(f.y())});
    }
    out.partCounts.push_back(n);
    out.calcCover();
    return S_OK;
}

HRESULT Projection::rectToPlane(const GeoRect& r, QRect& out) const
{
    const double x0 = eastingMetres(r.west) * kx_;
    // The unsigned difference gives the eastward width even when west > east: from 170 E to 170 W
    // it is 20 degrees. The right edge is therefore placed from the left one, not projected by
    // itself.
    const double span = double(uint32_t(r.east) - uint32_t(r.west)) * kRadiansPerUnit * kEarthRadiusMetres * kx_;
    const QPointF south = toPlaneF(GeoPoint{r.west, r.south});
    const QPointF north = toPlaneF(GeoPoint{r.west, r.north});
    out = QRect(QPoint(clampPlane(x0), clampPlane(south.y())), QPoint(clampPlane(x0 + span), clampPlane(north.y())));
    return S_OK;
}

HRESULT Projection::planeToRect(const QRect& r, GeoRect& out) const
{
    const QRect n = r.normalized();
    // y grows northwards, so the top of the normalized rectangle, its smallest y, is the south
    // edge.
    const GeoPoint sw = toGeoF(QPointF(n.left(), n.top()));
    const GeoPoint ne = toGeoF(QPointF(n.right(), n.bottom()));
    // Measured on the plane because the corner longitudes have already wrapped: a rectangle wider
    // than a full turn would otherwise come back as a narrow strip.
    const double widthUnits = (n.right() - n.left()) / kx_ / kEarthRadiusMetres / kRadiansPerUnit;
    if (widthUnits >= geo::kUnitsPerTurn - 1) {
        out = GeoRect{kWorldRect.west, sw.lat, kWorldRect.east, ne.lat};
    } else {
        out = GeoRect{sw.lon, sw.lat, ne.lon, ne.lat};
    }
    return S_OK;
}

HRESULT Projection::viewRect(GeoRect& out) const
{
    if (screen_.isEmpty()) return E_FAIL;
    const QRect s = screenRect();
    return planeToRect(s, out);
}

HRESULT Projection::fit(const QRect& plane, int /*mode*/)
{
    const QRect n = plane.normalized();
    if (n.width() <= 1 && n.height() <= 1) return E_INVALIDARG;
    if (screen_.isEmpty()) return E_FAIL;
    ProjectionInit next = init_;
    // toGeoF() still uses the present centre and scale here, the ones the plane rectangle was
    // given in.
    next.center = toGeoF(QPointF(n.center()) + QPointF(0.5, 0.5));
    // The larger ratio makes the whole rectangle fit: 400 x 150 on an 800 x 600 screen gives
    // max(0.5, 0.25), so scale 20000 becomes 10000.
    const double factor = std::max(double(n.width()) / screen_.width(), double(n.height()) / screen_.height());
    const double scale = std::clamp(init_.scale * factor, double(kMinProjectionScale), double(kMaxProjectionScale));
    next.scale = int32_t(scale);
    return put(next);
}

}  // namespace ce
