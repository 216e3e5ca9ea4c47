#pragma once
// The ship's planned position on each route at the time the route timing query was asked for
// (layer "route position markers"): the secondary route's marker, then the primary route's, each
// as mariner symbol 6 at its position (symbol 7 while the weather routing window works on the
// other route), with +-17 pixels marked dirty. A marker whose route has no object id is
// switched off instead. Main thread only, inside the pass.

#include <array>

#include "outside/chartengine/geo/GeoTypes.h"
#include "overlay/OverlayLayerTable.h"

namespace korvan::overlay {

class MarinerObjectPainter;

struct RoutePositionMarker {
    bool shown = false;
    bool routeStored = false;          // the route has an object id
    ce::GeoPoint position{};
    bool weatherRoutingOnOther = false;  // the weather routing window works on the other route
};

enum class MarkedRoute { Primary = 0, Secondary = 1 };

class ProgramForRoutePositionMarkers {
public:
    virtual ~ProgramForRoutePositionMarkers() = default;
    virtual RoutePositionMarker Marker(MarkedRoute route) const = 0;
    virtual void SwitchOffMarker(MarkedRoute route) = 0;
    virtual MarinerObjectPainter& ObjectPainter() = 0;
};

inline constexpr int kRouteMarkerSymbol = 6;
inline constexpr int kRouteMarkerOtherSymbol = 7;
inline constexpr int kRouteMarkerColour = 0;  // the default mariner colour

class RoutePositionMarkersLayer final : public LayerPainter {
public:
    explicit RoutePositionMarkersLayer(ProgramForRoutePositionMarkers& program) : program_(program) {}
    void Paint(OverlayCanvas& on, bool tick) override;

private:
    ProgramForRoutePositionMarkers& program_;
};

}  // namespace korvan::overlay
