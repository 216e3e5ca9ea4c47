#pragma once
// Paints one chart object in its presentation onto the scene's painter.

#include <QFont>
#include <vector>

#include "outside/chartengine/draw/DrawContext.h"
#include "outside/chartengine/draw/ViewClip.h"
#include "outside/chartengine/store/PackedGeometry.h"
#include "outside/chartengine/draw/Symbolisation.h"

namespace ce {

class ObjectPainter {
public:
    ObjectPainter(const DrawContext& ctx, const std::vector<QColor>& colours, const DepthSettings& depths);
    // False when the object's geometry cannot be read (nothing painted).
    bool paint(const ChartObject& object, const Presentation& presentation);
    // Lines in geographic space (such as the safety contour), cut to the view.
    void chains(const std::vector<GeoChain>& chains, const QPen& pen);

private:
    QColor colour(int32_t token) const;
    // The rings of an area cut to the view, on the device; filled even-odd.
    std::vector<QPolygonF> areaRings(const ObjectGeometry& g) const;
    void fillArea(const ObjectGeometry& g);
    void lines(const ObjectGeometry& g, const QPen& pen);
    // Polylines on the device in the pen; solid lines wider than a pixel as thin lines side by side.
    void stroke(const std::vector<QPolygonF>& parts, const QPen& pen);
    void soundings(const ObjectGeometry& g);
    void danger(QPointF at, const Presentation& p);
    void light(const ChartObject& object, QPointF at);
    void buoyOrBeacon(const ChartObject& object, QPointF at, bool buoy);
    QPointF anchor(const ObjectGeometry& g) const;

    const DrawContext& ctx_;
    ViewClip clip_;
    QPainter& painter_;
    const std::vector<QColor>& colours_;
    DepthSettings depths_;
    QFont soundingFont_;
};

}  // namespace ce
