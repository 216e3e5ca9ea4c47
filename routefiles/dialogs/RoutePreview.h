#pragma once
// The preview line of a library route on the chart overlay: one polyline through waypoints
// `from` to `to` (both included) at their pixels in the main chart view, 4 pixels wide in the
// mariner's magenta of the colour scheme.

#include <QPainter>

#include "core/state/RouteRecord.h"
#include "routefiles/dialogs/RouteLibraryDialogNeeds.h"

namespace korvan::routefiles {

void DrawRoutePreview(QPainter& canvas, const MainWindowForRouteLibraryDialogs& window, const core::R_typ& route,
                      int from, int to);

}  // namespace korvan::routefiles
