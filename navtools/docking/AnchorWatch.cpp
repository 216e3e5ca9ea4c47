/*
 * Computes how far the hull reaches from the anchor and draws the ship's anchor point on a
 * two-layer picture. The shown layer carries the marker, the second layer the track without it, so
 * a moving marker can be erased by copying pixels back. The stored marker offset, y upwards from
 * the centre, ties one plot to the next.
 */
#include "navtools/docking/AnchorWatch.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "outside/chartengine/geo/GreatCircle.h"
#include "outside/chartengine/geo/RhumbLine.h"
#include "outside/chartengine/geo/Units.h"

namespace korvan::navtools {

double SwingDistanceNm(const ce::GeoPoint& ownPosition, double headingDeg, const HullOutline& hull,
                       const ce::GeoPoint& anchor)
{
    double swing = 0.0;
    for (size_t i = 0; i < hull.distanceNm.size(); ++i) {
        ce::GeoPoint point{};
        // The heading is in degrees and the hull bearings in radians: heading 90 with a bearing of
        // pi/2 places the point due south.
        ce::geo::DirPosComputation(ownPosition, point, ce::geo::deg2rad(headingDeg) + hull.bearingRad[i], hull.distanceNm[i]);
        double distance = 0.0;
        ce::geo::RL_InvPosComputation(anchor, point, &distance, nullptr);
        swing = std::max(swing, distance);
    }
    return swing;
}

AnchorPlot::AnchorPlot(const QImage& empty) : plotBow_(empty), plotBow2_(empty) {}

void AnchorPlot::Reload(const QImage& empty, int markerX)
{
    plotBow_ = empty;
    // With kFreshMarkerX the old marker lies off the picture, so nothing is copied back, and no
    // plotted offset can equal it.
    marker_.setX(markerX);
}

void AnchorPlot::Fill(QImage& image, QPoint centre, int size, const QColor& colour)
{
    const int from = -(size / 2);
    for (int dy = from; dy < from + size; ++dy)
        for (int dx = from; dx < from + size; ++dx) {
            const QPoint p = centre + QPoint(dx, dy);
            if (image.valid(p)) image.setPixelColor(p, colour);
        }
}

void AnchorPlot::Plot(double distanceNm, double bearingRad, double radiusNm, const QColor& trackColour,
                      const QColor& markerColour)
{
    // Scales miles to pixels: 0.25 nm in a 0.5 nm circle gives 47, halfway to the ring.
    const double r = distanceNm * kRingRadius / radiusNm;
    const QPoint old(kCentre + marker_.x(), kCentre - marker_.y());
    if (r >= kOutsideRadius) {
        // The old marker is blacked out once; its position is kept, so its area can be restored
        // when the point returns.
        if (!outside_) {
            outside_ = true;
            Fill(plotBow_, old, 5, Qt::black);
        }
        return;
    }
    outside_ = false;
    const QPoint next(int(r * std::sin(bearingRad)), int(r * std::cos(bearingRad)));
    if (next == marker_) return;
    const QPoint at(kCentre + next.x(), kCentre - next.y());
    // The track keeps a 2 x 2 dot; the old marker's area comes back from the track layer.
    for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx)
            if (plotBow2_.valid(at + QPoint(dx, dy))) plotBow2_.setPixelColor(at + QPoint(dx, dy), trackColour);
    // This must come before the new marker is drawn: after a small move the two squares overlap,
    // and copying later would cut into it.
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const QPoint p = old + QPoint(dx, dy);
            if (plotBow_.valid(p) && plotBow2_.valid(p)) plotBow_.setPixelColor(p, plotBow2_.pixelColor(p));
        }
    Fill(plotBow_, at, 5, markerColour);
    marker_ = next;
}

// The inner ring, 47 pixels, marks half the swing radius.
QImage DrawnEmptyPlot()
{
    QImage image(AnchorPlot::kSize, AnchorPlot::kSize, QImage::Format_RGB32);
    image.fill(QColor(0x20, 0x20, 0x20));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QPoint c(AnchorPlot::kCentre, AnchorPlot::kCentre);
    p.setPen(QColor(0x60, 0x60, 0x60));
    p.drawEllipse(c, AnchorPlot::kRingRadius, AnchorPlot::kRingRadius);
    p.drawEllipse(c, AnchorPlot::kRingRadius / 2, AnchorPlot::kRingRadius / 2);
    p.drawLine(c.x() - 6, c.y(), c.x() + 6, c.y());
    p.drawLine(c.x(), c.y() - 6, c.x(), c.y() + 6);
    return image;
}

}  // namespace korvan::navtools
