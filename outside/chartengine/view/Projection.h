#pragma once
// The chart projection: Mercator on the WGS 84 sphere, scaled so that one metre of screen
// shows `scale` metres of ground at the centre of the view (true scale at the view centre).
//
// Plane coordinates are screen pixels of the unrotated chart, centred on the view centre, y
// upwards (the viewport turns them into rotated screen coordinates). Longitudes are taken as
// differences from the centre longitude round the 32-bit circle, so a view across the 180th
// meridian projects without a seam.

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <algorithm>
#include <cstdint>

#include "outside/chartengine/geo/GeoTypes.h"
#include "outside/chartengine/geo/MapMetrics.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/view/MercatorNorthingTable.h"
#include "platform/win/Com.h"

namespace ce {

using korvan::win::HRESULT;

// The view geometry a projection is made current with.
struct ProjectionInit {
    int32_t scale = 35000;        // display scale denominator
    GeoPoint center{};            // view centre
    int32_t extent[2] = {2000, 2000};  // kept and handed back; not used by the projection
    int32_t pixelsPerMetreX = 3953;
    int32_t pixelsPerMetreY = 3953;
    friend bool operator==(const ProjectionInit&, const ProjectionInit&) = default;
};

inline constexpr double kEarthRadiusMetres = 6378137.0;  // WGS 84 semi-major axis
inline constexpr int32_t kMinProjectionScale = 1;
inline constexpr int32_t kMaxProjectionScale = 500000000;
// The Mercator limit: the latitude whose northing equals half the equator's length.
inline constexpr double kMercatorLimitDeg = 85.0511287798066;

class Projection {
public:
    Projection() { put(ProjectionInit{}); }

    ProjectionInit get() const { return init_; }
    // Makes the geometry current. The scale is normalised to 1..500000000, the centre latitude
    // to the Mercator limit (about 85.05 degrees). E_INVALIDARG for a pixel density below 1.
    HRESULT put(const ProjectionInit& init);
    int32_t scale() const { return init_.scale; }

    // The screen the projection draws on: its size in pixels; screenRect() is that rectangle
    // in centred coordinates (y upwards; top is the larger y).
    void setScreenSize(QSize size) { screen_ = size; }
    QSize screenSize() const { return screen_; }
    QRect screenRect() const;

    // Positions to plane points and back. toPlane rounds to whole pixels and clamps to
    // +-2^30; toPlaneF keeps fractions.
    HRESULT toPlane(const GeoPoint* points, QPoint* out, int n) const;
    QPointF toPlaneF(const GeoPoint& p) const;
    // As toPlaneF, the northing taken from a table made by northingsBetween for this projection
    // (here, as it is taken for each point of a drawing).
    QPointF toPlaneF(const GeoPoint& p, const MercatorNorthingTable& northings) const
    {
        constexpr double limit = geo::deg2rad(kMercatorLimitDeg);
        const double dx = eastingMetres(p.lon);
        const double dy = northings.relativeNorthingM(std::clamp(geo::nrm2rad(p.lat), -limit, limit));
        return {dx * kx_, dy * ky_};
    }
    // A table of northings relative to the centre's, for latitudes south..north: one of its own,
    // or the one shared by all who ask for the same (MercatorNorthingTable::shared).
    MercatorNorthingTable northingsBetween(int32_t south, int32_t north) const;
    std::shared_ptr<const MercatorNorthingTable> sharedNorthingsBetween(int32_t south, int32_t north) const;
    HRESULT toGeo(const QPoint* points, GeoPoint* out, int n) const;
    GeoPoint toGeoF(const QPointF& p) const;

    // The plane rectangle holding a geographic rectangle (west > east crosses 180 degrees).
    HRESULT rectToPlane(const GeoRect& r, QRect& out) const;
    // The geographic rectangle of a plane rectangle; a rectangle wider than the world gives
    // every longitude (kWorldRect's), latitudes are clamped to the poles.
    HRESULT planeToRect(const QRect& r, GeoRect& out) const;
    // The geographic rectangle of the screen.
    HRESULT viewRect(GeoRect& out) const;
    // Centres the view on a plane rectangle and sets the scale at which it just fills the
    // screen (mode 0: fit the larger side; any other mode: the same, kept for the callers).
    // E_INVALIDARG for an empty rectangle; E_FAIL without a screen size.
    HRESULT fit(const QRect& plane, int mode);

    // A polyline to plane points: a line metrics of one part (type 2, cover computed).
    // E_INVALIDARG for fewer than 2 points.
    HRESULT projectPolyline(const GeoPoint* points, int n, geo::MapMetrics& out) const;

    // Plane pixels per metre of Mercator plane (x and y) at the current geometry.
    double pixelsPerMercatorMetreX() const { return kx_; }
    double pixelsPerMercatorMetreY() const { return ky_; }

private:
    // Metres of the Mercator plane east of the centre, the longitude taken round the circle.
    double eastingMetres(int32_t lon) const
    {
        return int32_t(uint32_t(lon) - uint32_t(init_.center.lon)) * kRadiansPerUnit * kEarthRadiusMetres;
    }
    static constexpr double kRadiansPerUnit = 2.0 * std::numbers::pi / geo::kUnitsPerTurn;

    ProjectionInit init_;
    QSize screen_{0, 0};
    double centreY_ = 0;  // Mercator northing of the centre, metres
    double kx_ = 1, ky_ = 1;
};

// Mercator northing of a latitude on the sphere, metres; latitudes beyond the Mercator limit
// are clamped to it.
double mercatorNorthing(double latRad);
double latitudeOfNorthing(double northingMetres);
}  // namespace ce
