#pragma once
// Paints the items of a scene, in their presentation, from their device geometry onto the
// scene's painter.

#include <QFont>
#include <QString>
#include <QPolygonF>
#include <vector>

#include "outside/chartengine/draw/DrawContext.h"
#include "outside/chartengine/draw/Scene.h"
#include "outside/chartengine/draw/LaidOutTexts.h"

namespace ce {

// A depth as the chart shows it: the whole metres, and below 31 m the tenths as a smaller figure
// set low beside them (empty when the tenths are 0); truncated, so that a sounding never reads
// deeper than it is. A drying height gives the figures of its height.
struct SoundingFigures {
    QString metres, tenths;
    friend bool operator==(const SoundingFigures&, const SoundingFigures&) = default;
};
SoundingFigures soundingFigures(double depth);

class ObjectPainter {
public:
    ObjectPainter(const DrawContext& ctx, const Scene& scene, const std::vector<QColor>& colours, const DepthSettings& depths);
    void paint(const SceneItem& item, const Presentation& presentation);
    // Parts of the scene's device geometry as lines in the pen.
    void lines(uint32_t firstPart, uint32_t partCount, const QPen& pen);

private:
    QColor colour(int32_t token) const;
    // Part i of the scene as a polygon (the painter's scratch polygon).
    const QPolygonF& polygon(uint32_t part);
    void fillArea(const SceneItem& item);
    // Polylines on the device in the pen; solid lines wider than a pixel as thin lines side by side.
    void stroke(uint32_t firstPart, uint32_t partCount, const QPen& pen);
    void soundings(const SceneItem& item);
    void danger(QPointF at, const Presentation& p);
    void light(const SceneItem& item, QPointF at);
    void buoyOrBeacon(const SceneItem& item, QPointF at, bool buoy);

    const DrawContext& ctx_;
    const Scene& scene_;
    QPainter& painter_;
    const std::vector<QColor>& colours_;
    DepthSettings depths_;
    // The figures of the soundings, whole metres and tenths, which drawings repeat.
    static LaidOutTexts& soundingTexts();
    static LaidOutTexts& tenthsTexts();
    LaidOutTexts& soundingTexts_;
    LaidOutTexts& tenthsTexts_;
    QPolygonF polygon_;
    QPolygonF shifted_;  // a part moved by a pixel's fraction (stroke)
};

}  // namespace ce
