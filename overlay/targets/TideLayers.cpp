/*
 * Draws the tide data of one overlay pass: a marker on the selected station, the stream arrows and
 * station marks, and the hover texts. Each layer reads its data from the shared TidesForOverlay
 * when it paints and keeps no copy between passes. Points that come from the tide side are shifted
 * by the frame's pan offset first, then drawn, and the touched pixels are reported as dirty. The
 * arrow outline from TideSymbols serves twice, once for drawing and once for its dirty rectangle.
 */
#include "overlay/targets/PenCache.h"
#include "overlay/targets/TideLayers.h"

#include <cmath>
#include <numbers>

#include "chartview/MapView.h"
#include "overlay/OverlayPrimitives.h"
#include "overlay/targets/TideSymbols.h"

namespace korvan::overlay {

namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;
constexpr int kMarkerCorner = 20, kMarkerLeg = 10;
constexpr int kDirtyMarginPx = 3;

}  // namespace

void DrawSelectionMarker(OverlayCanvas& on, QPoint at)
{
    SetPen(on.canvas, on.frame.palette.SNDG2, 1);
    // The legs run from each corner back toward the centre: for `at` (100, 100), sx 1 and sy -1
    // the corner is (120, 80) and its legs end at (110, 80) and (120, 90).
    for (const int sx : {-1, 1})
        for (const int sy : {-1, 1}) {
            const QPoint corner(at.x() + sx * kMarkerCorner, at.y() + sy * kMarkerCorner);
            on.canvas.drawLine(corner, QPoint(corner.x() - sx * kMarkerLeg, corner.y()));
            on.canvas.drawLine(corner, QPoint(corner.x(), corner.y() - sy * kMarkerLeg));
        }
    AddDirtyAround(at, kMarkerCorner + 2);
}

void SelectedTideStationLayer::Paint(OverlayCanvas& on, bool /*tick*/)
{
    const std::optional<ce::GeoPoint> station = tides_.SelectedStation();
    QPoint at;
    // The order matters: an empty station must stop the test before it is dereferenced, and `at`
    // is used only after GeoToScreen succeeds.
    if (!station || !on.view.GeoToScreen(*station, at)) return;
    DrawSelectionMarker(on, ApplyPanOffset(on.frame, at));
}

void TidalStreamsAndStationsLayer::Paint(OverlayCanvas& on, bool /*tick*/)
{
    if (!tides_.MapDataActive()) return;
    QPainter& canvas = on.canvas;
    SetPen(canvas, tides_.SymbolPenColour(), 1);
    canvas.setBrush(ToQColor(tides_.SymbolFillColour()));
    // Symbol sizes follow the main view's vertical pixel density (pixels per metre).
    const double density = on.view.pixelsPerMetreY() > 0 ? double(on.view.pixelsPerMetreY()) : on.frame.pixelsPerMm * 1000.0;
    const int dirty = 8 * on.frame.densityPerMm;
    for (const TidalStreamOnChart& stream : tides_.StreamStations()) {
        if (!stream.shown) continue;
        const QPoint at = ApplyPanOffset(on.frame, stream.screen);
        // Taking off the chart rotation turns a true direction into a screen angle: a stream
        // setting 90 degrees on a chart rotated by 90 gives 0, an arrow pointing up.
        const double direction = (stream.directionDeg - on.frame.chartRotation) * kDegToRad;
        DrawTidalStreamArrow(at, density, stream.rateKn, direction, &canvas);
        // A fast stream's arrow reaches 10 mm from the station: its own outline is repainted.
        const QRect arrow = TidalStreamArrow(at, density, stream.rateKn, direction).boundingRect();
        AddOverlayDirtyRect(arrow.left() - kDirtyMarginPx, arrow.top() - kDirtyMarginPx, arrow.right() + kDirtyMarginPx,
                            arrow.bottom() + kDirtyMarginPx);
    }
    for (const TideStationOnChart& station : tides_.TideStations()) {
        if (!station.shown) continue;
        const QPoint at = ApplyPanOffset(on.frame, station.screen);
        DrawTideStationMark(at, density, &canvas);
        AddDirtyAround(at, dirty);
    }
    // The canvas outlives this call, so the fill colour must not carry over into shapes drawn
    // later.
    canvas.setBrush(Qt::NoBrush);
}

void TideTextsLayer::Paint(OverlayCanvas& on, bool /*tick*/)
{
    if (!tides_.MapDataActive()) return;
    const TideHoverTexts texts = tides_.HoverTexts();
    const int u = 3 * on.frame.densityPerMm;
    const Colour background = tides_.WindowColour(), colour = tides_.WindowTextColour();
    // Draws one line of text, marks it dirty with 5 pixels to spare and returns the font height,
    // from which the caller finds the place of the next line.
    auto line = [&](QPoint at, const std::string& text, bool tall) {
        const QString shown = QString::fromStdString(text);
        const int width = DrawLabel(on.canvas, on.primitives, at.x(), at.y(), background, shown, colour, tall);
        const int height = on.canvas.fontMetrics().height();
        AddOverlayDirtyRect(at.x() - 5, at.y() - 5, at.x() + width + 5, at.y() + height + 5);
        return height;
    };
    if (texts.stationHover) {
        QPoint at = ApplyPanOffset(on.frame, texts.stationLabelAt) + QPoint(u, 0);
        // A line that is not shown moves nothing, so the next one takes its place. With a font
        // height of 16, a name at y 100 puts the second text at 114 and the third at 128.
        if (!texts.name.empty()) at.ry() += line(at, texts.name, false) - 2;
        if (texts.secondShown) at.ry() += line(at, texts.second, false) - 2;
        if (!texts.third.empty()) line(at, texts.third, true);
    } else if (texts.singleHover) {
        // The station texts win when both hover flags are set.
        line(ApplyPanOffset(on.frame, texts.singleLabelAt) + QPoint(u, 0), texts.single, false);
    }
}

}  // namespace korvan::overlay
