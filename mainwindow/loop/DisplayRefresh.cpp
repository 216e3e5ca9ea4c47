/*
 * Compares current values with fixed thresholds and returns the decision to the caller. Only
 * WindPanelDue changes an argument, the sums it compares against next time.
 */
#include "mainwindow/loop/DisplayRefresh.h"

#include <cmath>

namespace korvan::mainwindow::loop {

namespace {
constexpr double kBandRatio = 0.2;
constexpr int32_t kLargestScale = 1500;
constexpr double kMovingKnots = 1.0;
constexpr double kAheadShare = 10.0 / 23.0;   // of the panel height
constexpr double kAcrossHalfBand = 12.5;      // pixels either side of the panel's centre
constexpr double kTurnDegrees = 10.0;
constexpr float kWindStep = 0.1f;
constexpr double kPi = 3.14159265358979323846;
}  // namespace

bool RightZoomAllowed(uint32_t stepScale, uint32_t bandScale, bool bandOffered, int32_t scaleInUse)
{
    // Step scale 5000 on band scale 22000 gives about 0.23 and passes; 4000 gives 0.18 and needs
    // bandOffered.
    const double ratio = double(stepScale) / double(bandScale != 0 ? bandScale : 1);
    return (ratio > kBandRatio || bandOffered) && scaleInUse > kLargestScale;
}

std::optional<OverviewRecentre> OverviewFollow(const OverviewFollowInputs& in)
{
    const bool moving = in.sogKnots > kMovingKnots;
    const double direction = moving ? in.cogDeg : in.displayCourseDeg;
    double turn = std::fabs(direction - in.rotationDeg);
    // Takes the shorter way round: directions 350 and 10 differ by 340, which becomes 20.
    if (turn > 180.0) turn = 360.0 - turn;
    const int ahead = int(kAheadShare * in.panelHeight);
    const QPoint p = in.ownShip;
    const double middle = in.panelWidth / 2.0;

    const bool due = (p.y() < in.panelHeight - ahead && moving) || p.x() < middle - kAcrossHalfBand ||
                     p.x() > middle + kAcrossHalfBand || turn > kTurnDegrees || p.y() > in.panelHeight;
    if (!due) return std::nullopt;
    const double a = (direction - in.rotationDeg) * kPi / 180.0;
    OverviewRecentre to;
    // Pixel y grows downwards, so the cosine part is subtracted. A panel 240 high gives 104 ahead:
    // straight up for no turn, 104 to the right for 90 degrees.
    to.centre = QPoint(p.x() + int(ahead * std::sin(a)), p.y() - int(ahead * std::cos(a)));
    to.rotationDeg = direction;
    return to;
}

bool WindPanelDue(WindSums& kept, WindSums now, bool otherShown)
{
    const bool due = std::fabs(now.own - kept.own) >= kWindStep || (otherShown && std::fabs(now.other - kept.other) >= kWindStep);
    // Kept sums move only on a rewrite, so slow drift adds up: steps of 0.04 trigger at the third.
    if (due) kept = now;
    return due;
}

}  // namespace korvan::mainwindow::loop
