#include "outside/chartengine/view/ObjectFit.h"

#include <algorithm>
#include <cmath>

#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/store/DataSet.h"

namespace ce {

namespace {

using korvan::win::E_FAIL;
using korvan::win::E_INVALIDARG;
using korvan::win::S_FALSE;
using korvan::win::S_OK;

// The projection is true to scale at its centre only: moving the centre changes the object's
// size on the plane a little, so the fit is refined a few times.
constexpr int kFitRounds = 3;

// The middle of the rectangle on the Mercator plane, as a position.
GeoPoint middleOf(const GeoRect& r)
{
    const uint32_t span = uint32_t(r.east) - uint32_t(r.west);
    const double north = mercatorNorthing(geo::nrm2rad(r.north));
    const double south = mercatorNorthing(geo::nrm2rad(r.south));
    const double lat = latitudeOfNorthing((north + south) / 2) * geo::kUnitsPerRadian;
    return GeoPoint{int32_t(uint32_t(r.west) + span / 2), int32_t(std::lround(lat))};
}

}  // namespace

HRESULT fitRect(const GeoRect& extent, const QRect& target, Projection& projection)
{
    const QRect t = target.normalized();
    if (t.width() < 1 || t.height() < 1) return E_INVALIDARG;
    if (extent.west == extent.east && extent.south == extent.north) return S_FALSE;
    const GeoPoint middle = middleOf(extent);
    const QPointF targetMiddle = QRectF(t).center();
    const double unitsToMetres = kEarthRadiusMetres / geo::kUnitsPerRadian;
    Projection p = projection;
    ProjectionInit next = p.get();
    next.center = middle;
    for (int round = 0; round < kFitRounds; ++round) {
        if (p.put(next) < 0) return E_FAIL;
        const double width = double(uint32_t(extent.east) - uint32_t(extent.west)) * unitsToMetres * p.pixelsPerMercatorMetreX();
        const double height = p.toPlaneF(GeoPoint{extent.west, extent.north}).y() - p.toPlaneF(GeoPoint{extent.west, extent.south}).y();
        const double factor = std::max(width / t.width(), height / t.height());
        if (!(factor > 0) || !std::isfinite(factor)) return S_FALSE;
        next.scale = int32_t(std::clamp(std::round(next.scale * factor), double(kMinProjectionScale), double(kMaxProjectionScale)));
        // The centre that puts the middle of the extent on the middle of the target.
        next.center = middle;
        if (p.put(next) < 0) return E_FAIL;
        next.center = p.toGeoF(-targetMiddle);
    }
    if (p.put(next) < 0) return E_FAIL;
    projection = p;
    return S_OK;
}

HRESULT fitObject(const ChartObject& object, const QRect& target, Projection& projection)
{
    GeoRect extent{};
    if (object.bounds(extent) != S_OK) return E_FAIL;
    return fitRect(extent, target, projection);
}

}  // namespace ce
