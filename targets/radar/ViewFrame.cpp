/*
 * Takes a snapshot of a chart view by reading its parameters once, rebuilding a projection and
 * viewport from them for the frame's conversion, and adding the centre, visible rectangle and
 * image key.
 */
#include "targets/radar/ViewFrame.h"

#include <QWidget>

#include <numbers>

#include "chartview/MapView.h"
#include "outside/chartengine/view/Projection.h"
#include "outside/chartengine/view/Viewport.h"

namespace korvan::targets {

RadarViewFrame FrameOfView(const chartview::MapView& view, std::optional<ce::GeoPoint> ownShip)
{
    RadarViewFrame f;
    // The size is the whole window's; without a window it is the invalid QSize of -1 by -1.
    f.client = view.window() ? view.window()->size() : QSize();
    double scale = 0, rotationDeg = 0;
    int32_t lon = 0, lat = 0;
    uint32_t limit = 0;
    view.GetViewParameters(&scale, &lon, &lat, &rotationDeg, &limit);
    ce::ProjectionInit init;
    // The fraction is cut off, so 49999.9 becomes 49999.
    init.scale = int32_t(scale);
    init.center = ce::GeoPoint{lon, lat};
    init.pixelsPerMetreX = init.pixelsPerMetreY = view.pixelsPerMetreX();
    ce::Projection projection;
    projection.setScreenSize(f.client);
    projection.put(init);
    ce::Viewport viewport;
    viewport.setRotation(rotationDeg);
    f.conversion.put(projection, &viewport);
    f.rotationRad = rotationDeg * std::numbers::pi / 180.0;
    f.centre = init.center;
    f.ownShip = ownShip;
    ce::GeoRect rect{};
    if (view.GetViewRect(rect)) f.viewRect = rect;
    f.sceneKey = view.ShownImage().cacheKey();
    return f;
}

}  // namespace korvan::targets
