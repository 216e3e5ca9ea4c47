/*
 * Asks the program for the marker of each route on every pass, then draws it, passes over it or
 * switches it off.
 */
#include "overlay/editing/RoutePositionMarkers.h"

#include "chartview/MapView.h"
#include "overlay/objects/MarinerObjectPainter.h"

namespace korvan::overlay {

namespace {
constexpr int kDirtyHalf = 17;
}

void RoutePositionMarkersLayer::Paint(OverlayCanvas& on, bool /*tick*/)
{
    // The primary route comes last, so its symbol lies on top where the two meet.
    for (const MarkedRoute route : {MarkedRoute::Secondary, MarkedRoute::Primary}) {
        const RoutePositionMarker marker = program_.Marker(route);
        if (!marker.shown) continue;
        if (!marker.routeStored) {
            program_.SwitchOffMarker(route);
            continue;
        }
        QPoint at;
        // A position with no place on the screen is left out of this pass only; its marker stays
        // switched on.
        if (!on.view.GeoToScreen(marker.position, at)) continue;
        at = ApplyPanOffset(on.frame, at);
        program_.ObjectPainter().DrawObjectSymbol(
            on.canvas, marker.weatherRoutingOnOther ? kRouteMarkerOtherSymbol : kRouteMarkerSymbol, at, kRouteMarkerColour);
        AddDirtyAround(at, kDirtyHalf);
    }
}

}  // namespace korvan::overlay
