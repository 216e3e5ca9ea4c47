#pragma once
// The anchor watch's geometry and its drag plot. The swing distance is the farthest of the five
// hull outline points from the dropped anchor; the plot shows where the ship's anchor point
// lies around the anchor, the plot's ring standing for the swing circle.

#include <QImage>
#include <QColor>
#include <QPoint>

#include <array>

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::navtools {

// The five hull outline points: distance (nautical miles) and bearing relative to the heading
// (radians) from the own position.
struct HullOutline {
    std::array<double, 5> distanceNm{};
    std::array<double, 5> bearingRad{};
};

// Nautical miles: the largest rhumb-line distance from `anchor` to a hull outline point placed
// from `ownPosition` along heading + the point's bearing.
double SwingDistanceNm(const ce::GeoPoint& ownPosition, double headingDeg, const HullOutline& hull,
                       const ce::GeoPoint& anchor);

// The drag plot, 231 x 231 pixels: `PlotBow` is shown, `PlotBow2` keeps the track.
class AnchorPlot {
public:
    static constexpr int kSize = 231;
    static constexpr int kCentre = 115;
    static constexpr int kRingRadius = 94;      // pixels for the swing-circle radius
    static constexpr int kOutsideRadius = 113;  // from here the anchor point is beyond the picture
    static constexpr int kClearedMarkerX = -115;
    static constexpr int kFreshMarkerX = -999;  // forces a fresh marker at the next plot

    // `empty` is the empty plot picture.
    explicit AnchorPlot(const QImage& empty);

    // PlotBow becomes the empty picture again; the marker's stored x becomes `markerX`.
    void Reload(const QImage& empty, int markerX);
    // The ship's anchor point `distanceNm` away from the anchor on `bearingRad` (true), with the
    // circle's radius; the marker is drawn in `markerColour`, the track in `trackColour`.
    void Plot(double distanceNm, double bearingRad, double radiusNm, const QColor& trackColour, const QColor& markerColour);
    // Blacks the marker out as an anchor watch switched off does.
    void SetOutside(bool outside) { outside_ = outside; }

    const QImage& PlotBow() const { return plotBow_; }
    const QImage& PlotBow2() const { return plotBow2_; }
    QPoint Marker() const { return marker_; }
    bool Outside() const { return outside_; }

private:
    void Fill(QImage& image, QPoint centre, int size, const QColor& colour);

    QImage plotBow_;
    QImage plotBow2_;
    QPoint marker_{kClearedMarkerX, 0};
    bool outside_ = false;
};

// The built-in empty plot: a dark disc with the swing circle's ring and a cross at the anchor.
QImage DrawnEmptyPlot();

}  // namespace korvan::navtools
