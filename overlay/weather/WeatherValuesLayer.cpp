/*
 * Draws the weather window's marks over the chart: dashed area rectangles, a cross and a text box
 * at the cursor. Each pass asks the weather source afresh, and a part whose answer is absent is
 * skipped. Chart positions are projected to the screen, shifted by the pan offset and clipped to
 * the chart area before a line is drawn. Each drawn part is then reported as a dirty rectangle.
 */
#include "overlay/weather/WeatherValuesLayer.h"

#include "chartview/MapView.h"
#include "overlay/OverlayPrimitives.h"

namespace korvan::overlay {

namespace {

constexpr int kAreaLineWidth = 2;
constexpr QPoint kCursorGap{10, -6};  // the box's corner from the cursor
constexpr int kValuesDirtyMargin = 30;
constexpr int kMarkArmPx = 20;    // the marked position's cross reaches this far each way

// All four corners are projected before the first side is drawn, so an area with one corner that
// fails to project is left out whole. Sides are clipped one by one, and a side outside the chart
// area does not stop the others.
void PaintArea(OverlayCanvas& on, const ce::GeoRect& area, Colour colour)
{
    QPoint corners[4];
    // The corners run round the rectangle, so each one and the next form a side; the remainder
    // joins corner 3 back to corner 0.
    const ce::GeoPoint geo[4] = {{area.west, area.north}, {area.east, area.north}, {area.east, area.south}, {area.west, area.south}};
    for (int i = 0; i < 4; ++i) {
        if (!on.view.GeoToScreen(geo[i], corners[i])) return;
        corners[i] = ApplyPanOffset(on.frame, corners[i]);
    }
    for (int i = 0; i < 4; ++i) {
        QPoint a = corners[i], b = corners[(i + 1) % 4];
        if (!ClipToChartArea(on.primitives.chartArea, a, b)) continue;
        DrawLine(on.canvas, colour, kAreaLineWidth, a, b, kDash);
        // The ends can lie in either order, hence min and max; the 3 extra pixels take in the
        // line's width.
        AddOverlayDirtyRect(std::min(a.x(), b.x()) - 3, std::min(a.y(), b.y()) - 3, std::max(a.x(), b.x()) + 3,
                            std::max(a.y(), b.y()) + 3);
    }
}

}  // namespace

void WeatherValuesLayer::Paint(OverlayCanvas& on, bool /*tick*/)
{
    if (const std::optional<ce::GeoRect> coverage = weather_.ModelCoverage()) PaintArea(on, *coverage, on.frame.palette.UINFM);
    if (const std::optional<ce::GeoRect> area = weather_.RequestArea()) PaintArea(on, *area, on.frame.palette.NINFO);
    QPoint mark;
    if (const std::optional<ce::GeoPoint> marked = weather_.MarkedPosition(); marked && on.view.GeoToScreen(*marked, mark)) {
        mark = ApplyPanOffset(on.frame, mark);
        for (const auto& [a, b] : {std::pair{mark - QPoint(kMarkArmPx, 0), mark + QPoint(kMarkArmPx, 0)},
                                   std::pair{mark - QPoint(0, kMarkArmPx), mark + QPoint(0, kMarkArmPx)}}) {
            QPoint from = a, to = b;
            if (ClipToChartArea(on.primitives.chartArea, from, to)) DrawLine(on.canvas, on.frame.palette.NINFO, kAreaLineWidth, from, to, kSolid);
        }
        AddOverlayDirtyRect(mark.x() - kMarkArmPx - 3, mark.y() - kMarkArmPx - 3, mark.x() + kMarkArmPx + 3, mark.y() + kMarkArmPx + 3);
    }
    const std::vector<std::string> lines = weather_.CursorLines(on.frame.cursorGeo);
    // The box has to stay the last part of the pass, because this return would skip whatever
    // followed it.
    if (lines.empty()) return;
    QString text;
    for (const std::string& line : lines) text += (text.isEmpty() ? "" : "\n") + QString::fromStdString(line);
    const QPoint at = ApplyPanOffset(on.frame, on.frame.cursor) + kCursorGap;
    // A local copy, so the changed window-text colour applies to this box alone.
    PrimitiveContext context = on.primitives;
    context.windowTextColour = weather_.WindowTextColour();
    const QRect box = DrawInfoBox(on.canvas, context, at.x(), at.y(), weather_.WindowColour(), text);
    if (!box.isEmpty())
        AddOverlayDirtyRect(box.left() - kValuesDirtyMargin, box.top() - kValuesDirtyMargin,
                            box.right() + kValuesDirtyMargin, box.bottom() + kValuesDirtyMargin);
}

}  // namespace korvan::overlay
