#include "overlay/objects/ActiveRouteMarks.h"

#include <QString>

#include <algorithm>

#include "chartview/MapView.h"
#include "core/settings/IniGlobals.h"
#include "core/state/WaypointMarkers.h"
#include "objects/list/ObjectLabels.h"
#include "overlay/OverlayPrimitives.h"
#include "overlay/targets/PenCache.h"
#include "overlay/targets/SymbolGeometry.h"

namespace korvan::overlay {

namespace {

constexpr int kShownState = 1;
constexpr int kEditedState = 3;  // a waypoint of the route in hand is being changed
constexpr int kCornerOffset = 10;
constexpr int kCriticalPointSymbol = 25;
constexpr int kCornerColour = 1, kPassedCornerColour = 3;
constexpr int kLastRingZoomStep = 15;  // from 1:1 000 000 on, the labels are left out
constexpr QPoint kLabelOffset(-6, -12);
constexpr int kEtaLabel = 2000;     // added to the number of the ETA waypoint
constexpr int kMarkedLabel = 1000;  // added to the number of a marked waypoint
constexpr int kMonitoredRing = 24;  // diameter of the ring round the monitored waypoint

}  // namespace

void ActiveRouteMarks::DrawCorners(QPainter& canvas, QPoint at, bool passed)
{
    const int colour = passed ? kPassedCornerColour : kCornerColour;
    for (const QPoint corner : {QPoint(kCornerOffset, -kCornerOffset), QPoint(-kCornerOffset, -kCornerOffset),
                                QPoint(-kCornerOffset, kCornerOffset), QPoint(kCornerOffset, kCornerOffset)})
        painter_.DrawObjectSymbol(canvas, kSymbolHandle, at + corner, colour);
    ++criticalMarks_;
}

void ActiveRouteMarks::DrawWaypointLabel(QPainter& canvas, QPoint at, int number, const core::WP_typ& wp, bool primary,
                                         bool monitored)
{
    const OverlayFrame& frame = program_.Frame();
    const Colour colour = primary ? frame.palette.PLRTE : frame.palette.APLRT;
    const objects::WaypointLabel label =
        objects::WaypointLabelText(number, core::IniGlobals.route_show_wp_num, !wp.remarks.empty());
    const bool marked = label.marked;
    if (label.eta) {
        const PrimitiveContext context{.displaySizeFactor = frame.displaySizeFactor, .chartRotation = frame.chartRotation};
        DrawLabel(canvas, context, at.x() - 12, at.y(), choices_.labelBoxColour, QString::fromStdString(label.text), colour,
                  false);
        ++etaLabels_;
        return;
    }
    // A marked waypoint's rings stand out in the mariner's magenta; its text keeps the route's colour.
    SetPen(canvas, marked ? frame.palette.UINFM : colour, 3);
    canvas.setBrush(Qt::NoBrush);
    // The ring of the monitored waypoint round the waypoint itself.
    if (monitored)
        canvas.drawEllipse(QRect(at - kLabelOffset - QPoint(kMonitoredRing / 2, kMonitoredRing / 2),
                                 QSize(kMonitoredRing, kMonitoredRing)));
    if (choices_.overlayWindowShown && frame.zoomStep > kLastRingZoomStep) return;
    const QString text = QString::fromStdString(label.text);
    canvas.drawEllipse(QRect(at.x() - 2, at.y() + 4, 16, 16));
    if (!text.isEmpty()) {
        canvas.setPen(ToQColor(colour));
        TextOutTopLeft(canvas, at.x() + 11, at.y() - 15, text);
    }
    ++labels_;
}

void ActiveRouteMarks::DrawActiveRouteMarks(QPainter& canvas, core::R_typ& route, bool primary, int currentWaypoint)
{
    labels_ = criticalMarks_ = etaLabels_ = 0;
    const chartview::MapView* view = program_.MainView();
    if (route.state <= 0 || view == nullptr) return;
    choices_ = program_.ObjectChoices();
    const MarinerObjectChoices& choices = choices_;
    const QRect area = choices.chartArea;
    const int count = std::clamp(route.count, 0, core::kRouteMaxWaypoints);
    const int held = &route == core::ActiveRoute && route.state == kEditedState ? choices.heldWaypoint : -1;
    for (int i = 0; i < count; ++i) {
        core::WP_typ& wp = route.waypoints[i];
        if (wp.alarmType != 0 && i < currentWaypoint - 1) wp.approachAck = 1;
        // Passed, warned about or acknowledged: the flag that route monitoring turns over each
        // second while it warns of the point, so that its corners blink.
        const bool passed = wp.approachAck != 0;
        QPoint at;
        if (!view->GeoToScreen({wp.lon, wp.lat}, at)) continue;
        // Labels inside the chart area only; corner marks wherever they reach into it.
        const bool eta = primary && i == choices.etaWaypoint;
        const bool marked = primary && core::IsMarkedWaypoint(i);
        if (i != held && area.contains(at))
            DrawWaypointLabel(canvas, at + kLabelOffset, i + 1 + (eta ? kEtaLabel : 0) + (marked ? kMarkedLabel : 0), wp,
                              primary, primary && i == choices.monitoredWaypoint);
        const bool blinkedOff = passed && primary && i == choices.criticalPoint;
        if (wp.alarmType != 0 && !blinkedOff) DrawCorners(canvas, at, passed);
    }
    if (route.state != kShownState) return;
    const int extras = std::clamp<int>(route.extraCount, 0, core::kRouteSlots - core::kRouteExtraFirstSlot);
    for (int e = 0; e < extras; ++e) {
        core::WP_typ& cp = route.waypoints[core::kRouteExtraFirstSlot + e];
        QPoint at;
        if (cp.alarmType == 0 || !view->GeoToScreen({cp.lon, cp.lat}, at)) continue;
        // Where the chart clicks pick the point until the next pass.
        cp.screenX = at.x();
        cp.screenY = at.y();
        if (!area.contains(at)) continue;
        painter_.DrawObjectSymbol(canvas, kCriticalPointSymbol, at, kCornerColour);
        const bool blinkedOff = primary && core::kRouteExtraFirstSlot + e == choices.criticalPoint && cp.approachAck != 0;
        // Passed once own ship is past the leg the point lies on.
        const int legPassed = currentWaypoint - 1;
        const bool passed = choices.routeLoadedForward ? int(cp.number) <= legPassed : int(cp.number) < legPassed;
        if (!blinkedOff) DrawCorners(canvas, at, passed);
    }
}

}  // namespace korvan::overlay
