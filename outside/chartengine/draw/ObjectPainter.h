#pragma once
// Paints the items of a scene, in their presentation, from their device geometry onto the
// scene's painter.

#include <QFont>
#include <QString>
#include <QPolygonF>
#include <optional>
#include <span>
#include <vector>

#include "outside/chartengine/draw/DrawContext.h"
#include "outside/chartengine/draw/Scene.h"
#include "outside/chartengine/draw/LaidOutTexts.h"
#include "outside/chartengine/draw/ThinLines.h"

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
    // The region the painter is now clipped to; null: the painter's own clip. Thin solid lines
    // are written into the frame directly where it is known what they are clipped to.
    void clipTo(const QRegion* region);

private:
    QColor colour(int32_t token) const;
    // Part i of the scene as a polygon (the painter's scratch polygon).
    const QPolygonF& polygon(uint32_t part);
    void fillArea(const SceneItem& item);
    // Polylines on the device in the pen; solid lines wider than a pixel as thin lines side by side.
    void stroke(uint32_t firstPart, uint32_t partCount, const QPen& pen);
    // Whether thin lines in the pen may go straight into the frame, as the painter draws them.
    bool directThinLines(const QPen& pen) const;
    // One thin polyline in the painter's pen, straight into the frame where `direct`; `dashes`:
    // the pen's dash pattern in pixels (empty: solid).
    void thinPolyline(const QPolygonF& points, bool direct, uint32_t argb, bool squareEnds,
                      std::span<const qreal> dashes = {}, qreal dashOffset = 0);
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
    std::optional<ThinLines> thinLines_;  // when the painter paints on a frame of 32-bit pixels
    bool clipKnown_ = true;               // the painter's clip is the one given to clipTo
};

}  // namespace ce
