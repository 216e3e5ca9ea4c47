/*
 * Projects the inspected position, adds the pan offset and hands the point to DrawSelectionMarker;
 * without a position or a screen place nothing is drawn.
 */
#include "overlay/editing/InspectedObjectLayer.h"

#include "chartview/MapView.h"
#include "overlay/targets/TideLayers.h"

namespace korvan::overlay {

void InspectedObjectLayer::Paint(OverlayCanvas& on, bool /*tick*/)
{
    const std::optional<ce::GeoPoint> position = program_.InspectedPosition();
    QPoint at;
    if (!position || !on.view.GeoToScreen(*position, at)) return;
    DrawSelectionMarker(on, ApplyPanOffset(on.frame, at));
}

}  // namespace korvan::overlay
