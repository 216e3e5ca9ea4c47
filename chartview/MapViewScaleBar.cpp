// The nautical-mile scale bar of the main window's canvas and the scale distortion across the
// view that decides its "at Centre" note.
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "chartview/MapView.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "outside/chartengine/geo/Units.h"

namespace korvan::chartview {

namespace {
constexpr double kHighLatitude = 70.0;
// Given in place of a measured value beyond 70 degrees; as it exceeds kDistortionNote, the note is
// then shown.
constexpr double kHighLatitudeDistortion = 6.0;
constexpr double kDistortionNote = 5.0;  // percent
// Above this the bar has five segments of 2 miles, 10 miles in all; at 80000 and below it has ten
// of 0.1, one mile in all.
constexpr int32_t kCoarseScale = 80000;
constexpr int kCoarseSegments = 5, kFineSegments = 10;
constexpr double kCoarseSegmentNm = 2.0, kFineSegmentNm = 0.1;
constexpr float kNotePoints = 15;
constexpr double kLeftMarginMm = 2.4, kBottomMarginMm = 3.0, kBarWidthMm = 1.2, kNoteGapMm = 2.0, kShortestBarMm = 8.0;
}  // namespace

// Measures the same ground distance, a tenth of the view's north to south extent, in pixels at
// both edges and returns the difference in percent: 110 against 100 pixels gives 10. It returns 0
// when the view or a point cannot be computed.
double MapView::GetScaleDistortion() const
{
    GeoRect r{};
    if (!GetViewRect(r)) return 0;
    double north = ce::geo::nrm2deg(std::max(r.north, r.south)), south = ce::geo::nrm2deg(std::min(r.north, r.south));
    if (north > kHighLatitude || south < -kHighLatitude) return kHighLatitudeDistortion;
    // In a view across the equator the nearer edge is moved onto it: 40 north and 10 south
    // compares 40 with 0. Edges equally far away are kept.
    if (north > 0 && south < 0) {
        if (std::fabs(south) < std::fabs(north)) south = 0;
        else if (std::fabs(north) < std::fabs(south)) north = 0;
    }
    const double east = ce::geo::nrm2deg(r.east);
    const GeoPoint p = ce::geo::toGeoPoint(east, north), q = ce::geo::toGeoPoint(east, south);
    double d = 0;
    if (ce::geo::InvPosComputation(p, q, &d, nullptr) != 0) return 0;
    GeoPoint a{}, b{};
    ce::geo::DirPosComputation(p, a, std::numbers::pi, 0.1 * d);
    ce::geo::DirPosComputation(q, b, 0, 0.1 * d);
    QPoint sp, sa, sq, sb;
    if (!GeoToScreen(p, sp) || !GeoToScreen(a, sa) || !GeoToScreen(q, sq) || !GeoToScreen(b, sb)) return 0;
    const double l1 = std::hypot(sp.x() - sa.x(), sp.y() - sa.y()), l2 = std::hypot(sq.x() - sb.x(), sq.y() - sb.y());
    // A stretch that rounds to no pixels would otherwise divide by zero.
    if (std::min(l1, l2) <= 0) return 0;
    return (std::max(l1, l2) / std::min(l1, l2) - 1) * 100;
}

// The bar's length is taken between two points half its distance north and south of the view's
// centre, so it holds there although the bar is drawn at the left edge. Hence the note once the
// distortion is large.
void MapView::DrawScaleBar(QPainter& dc, QColor fineBar, QColor coarseSegment, QColor fineSegment, QColor coarseBar, QColor text,
                           float resolutionFactor) const
{
    if (!canvasProjection || !window_) return;
    const ce::ProjectionInit p = canvasProjection->get();
    const double ppm = p.pixelsPerMetreX;
    const QRect client(QPoint(0, 0), this->client());
    const int left = int(ppm * kLeftMarginMm * 0.001), bottom = int(ppm * kBottomMarginMm * 0.001), width = int(ppm * kBarWidthMm * 0.001);
    const bool coarse = p.scale > kCoarseScale;
    const int segments = coarse ? kCoarseSegments : kFineSegments;
    const double half = segments * (coarse ? kCoarseSegmentNm : kFineSegmentNm) * 0.5;
    GeoPoint n{}, s{};
    ce::geo::DirPosComputation(p.center, n, 0, half);
    ce::geo::DirPosComputation(p.center, s, std::numbers::pi, half);
    QPoint sn, ss;
    if (!GeoToScreen(n, sn) || !GeoToScreen(s, ss)) return;
    const int m = int(std::hypot(sn.x() - ss.x(), sn.y() - ss.y()));
    // At 4000 pixels per metre 31 pixels are 7.75 mm and draw nothing, while 32 pixels just reach
    // 8 mm.
    if (m * 1000.0 / ppm < kShortestBarMm) return;
    // QRect::bottom is the last row inside the rectangle, so 1 is added to reach its lower edge.
    const int x = client.left() + left, base = client.bottom() + 1 - bottom;
    dc.fillRect(QRect(x, base - m, width, m), coarse ? coarseBar : fineBar);
    const double g = double(m) / segments;
    // Each position comes from the unrounded segment length, so rounding does not add up: with 104
    // pixels in ten segments the first tops lie 10 and 31 pixels above the base.
    for (int i = 1; i <= segments; i += 2) dc.fillRect(QRect(x, base - int(i * g), width, int(g)), coarse ? coarseSegment : fineSegment);
    if (GetScaleDistortion() > kDistortionNote) {
        QFont font(QStringLiteral("Arial Narrow"));
        font.setBold(true);
        font.setPointSize(std::max(1, int(resolutionFactor * kNotePoints)));
        dc.setFont(font);
        dc.setPen(text);
        const QFontMetrics metrics(font);
        dc.drawText(QPoint(x + width + int(ppm * kNoteGapMm * 0.001), base - metrics.descent()), QStringLiteral("at Centre"));
    }
}

}  // namespace korvan::chartview
