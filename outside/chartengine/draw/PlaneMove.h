#pragma once
// Where one frame's device points lie on another's: both frames put the same Mercator plane on
// their devices, each with its own centre, pixels per metre and rectangle, so that a point of the
// one maps to the other by scaling and moving x and y each.

#include <cmath>
#include <cstdint>
#include <numbers>

#include "outside/chartengine/draw/KeptDataSetScenes.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/view/Projection.h"

namespace ce {

// Maps device points of the plane `from` to those of `to`: x and y each scaled and moved.
struct PlaneMove {
    double sx = 1, sy = 1, dx = 0, dy = 0;  // x' = x * sx + dx; y' = y * sy + dy

    PlaneMove(const KeptDataSetScenes::Plane& from, const KeptDataSetScenes::Plane& to)
    {
        constexpr double metresPerUnit = 2.0 * std::numbers::pi / geo::kUnitsPerTurn * kEarthRadiusMetres;
        // Where `from`'s centre lies east and north of `to`'s, Mercator metres.
        const double east = int32_t(uint32_t(from.centre.lon) - uint32_t(to.centre.lon)) * metresPerUnit;
        const double north = mercatorNorthing(geo::nrm2rad(from.centre.lat)) - mercatorNorthing(geo::nrm2rad(to.centre.lat));
        sx = to.pixelsPerMetreX / from.pixelsPerMetreX;
        sy = to.pixelsPerMetreY / from.pixelsPerMetreY;
        // x' = (x + from.left) * sx + east * kx - to.left; y' = to.bottom - ((from.bottom - y) * sy + north * ky)
        dx = double(from.rect.left()) * sx + east * to.pixelsPerMetreX - double(to.rect.left());
        dy = double(to.rect.bottom()) - double(from.rect.bottom()) * sy - north * to.pixelsPerMetreY;
    }
    DevicePoint operator()(DevicePoint p) const { return {float(p.x * sx + dx), float(p.y * sy + dy)}; }
    // A part's rows moved alike: y grows with y (both planes' pixels per metre are positive), so
    // the least and greatest y of the moved points are the moved least and greatest.
    PartRows operator()(PartRows r) const { return {float(r.top * sy + dy), float(r.bottom * sy + dy)}; }
};

}  // namespace ce
