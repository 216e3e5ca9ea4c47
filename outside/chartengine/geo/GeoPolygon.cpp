/*
 * Bounds a chain of positions through chainBounds; the GeoCover form clears its target first, so
 * an empty chain leaves it empty.
 */
#include "outside/chartengine/geo/GeoPolygon.h"

#include "outside/chartengine/geo/GeoCover.h"
#include "outside/chartengine/geo/GeoCross.h"

namespace ce::geo {

bool TGeoPolygone::calcCover(GeoRect& out) const { return chainBounds(points_.data(), points_.size(), out); }

void TGeoPolygone::calcCover(GeoCover& out) const
{
    out.clear();
    GeoRect bounds{};
    if (calcCover(bounds)) out.asn(bounds);
}

}  // namespace ce::geo
