/*
 * Links the rendezvous planner to the main window in both directions. The constructor registers
 * this object with the planner, which can then ask it for the own ship's place on the route, the
 * time, the cursor position and pixel positions. Paint has the planner compute its points from the
 * own ship's position and speed, then draws them. Mouse moves are tested against the screen
 * positions left by that last computation, so hovering depends on an earlier paint.
 */
#include "mainwindow/links/targets/ForRendezvous.h"

#include <QMouseEvent>

#include <algorithm>
#include <cstdlib>

#include "chartmanager/clicks/ChartClickState.h"
#include "chartview/MapView.h"
#include "core/helpers/ShipTime.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/links/routemonitor/ForRouteMonitor.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/EventHook.h"
#include "mainwindow/form/PaintBox.h"
#include "overlay/targets/TargetPainter.h"
#include "targets/RdvPaint.h"
#include "targets/TArpaDlg.h"
#include "targets/TargetSelection.h"
#include "platform/vcl/Panel.h"

namespace korvan::mainwindow {

namespace {

constexpr int kNoTargetColour = 3;
// Multiplied by the frame's display size factor in Paint: a factor of 1.5 gives a symbol scale of
// 1500.
constexpr double kSymbolScalePerSizeFactor = 1000.0;

}  // namespace

RendezvousOfWindow::RendezvousOfWindow(TForm1& form) : form_(form)
{
    targets::TheRdvManager().Connect(this);
    // The callback captures this object, so the hook must not outlive it; the destructor deletes
    // it.
    mouseHook_ = new form::EventHook(form_.MapBox, QEvent::MouseMove,
                                     [this](QEvent* e) { ChartMouseMove(static_cast<QMouseEvent*>(e)->position().toPoint()); });
}

RendezvousOfWindow::~RendezvousOfWindow()
{
    targets::TheRdvManager().Connect(nullptr);
    // The QPointer turns null if the hook has already been destroyed, and deleting null does
    // nothing.
    delete mouseHook_.data();
}

bool RendezvousOfWindow::WaypointPanelVisible() const { return form_.WpPanel != nullptr && form_.WpPanel->isVisible(); }

targets::OwnShipOnRoute RendezvousOfWindow::OwnShipOnPrimaryRoute() const
{
    const routemonitor::RouteMonitor& monitor = form_.RouteMonitoringWork().Monitor();
    targets::OwnShipOnRoute own;
    own.currentLeg = core::CurrentWaypointIndex;
    own.distanceToGoNm = monitor.Outputs().DtgNm;
    // The setting holds hundredths of a nautical mile: 25 becomes 0.25.
    own.wheelOverNm = core::SettingsBlock.wol_dist / 100.0;
    own.insideTurn = monitor.State().InTurnArc;
    return own;
}

core::PixelPoint RendezvousOfWindow::ToMainViewPixels(const ce::GeoPoint& position) const
{
    QPoint screen;
    if (!form_.MainView || !form_.MainView->GeoToScreen(position, screen)) return {};
    return {screen.x(), screen.y()};
}

double RendezvousOfWindow::Now() const { return core::NowWithOffset(); }

ce::GeoPoint RendezvousOfWindow::ChartCursorPosition() const
{
    ce::GeoPoint at{};
    if (form_.MainView) form_.MainView->ScreenToGeo(form_.Scales.CursorPoint, at);
    return at;
}

double RendezvousOfWindow::PlannedOwnSpeedKn() const
{
    // Any non-zero setting takes the sensor speed and leaves the route out of the computation.
    if (core::SettingsBlock.wp_eta_curr != 0) return form_.MainLoopWork().ownShip.State().speedKnots;
    const core::R_typ& route = core::PrimaryRoute;
    double speed = route.defaultSpeed / 10.0;
    const int leg = core::CurrentWaypointIndex;
    // The leg's speed is stored with the waypoint before the current one, hence leg - 1 and the
    // lower bound of 1. Speeds are in tenths of a knot and 0 means no speed of its own: with a
    // default of 100 and leg 3, waypoints[2].legSpeed of 125 gives 12.5 knots, while 0 leaves
    // 10.0.
    if (leg >= 1 && leg < route.count && route.waypoints[leg - 1].legSpeed != 0) speed = route.waypoints[leg - 1].legSpeed / 10.0;
    return speed;
}

void RendezvousOfWindow::Paint(overlay::OverlayCanvas& on, bool /*tick*/)
{
    targets::RDVManager& rdv = targets::TheRdvManager();
    const loop::OwnShipState& own = form_.MainLoopWork().ownShip.State();
    if (!own.known) {
        rdv.Points.clear();  // no own position: no rendezvous
        return;
    }
    // Every pass computes the points again, data ticks and the planner's own requests among them:
    // the points keep the screen positions of their computation, so a chart moved in between
    // would show them out of place.
    rdv.UpdateTarget(ce::geo::toGeoPoint(own.longitudeDeg, own.latitudeDeg), PlannedOwnSpeedKn());
    if (rdv.Points.empty()) return;
    const overlay::OverlayFrame& frame = on.frame;
    targets::RendezvousLook look;
    look.view = on.bitmap.rect();
    look.symbolScale = kSymbolScalePerSizeFactor * frame.displaySizeFactor;
    look.fontScale = frame.displaySizeFactor;
    for (int i = 0; i < int(look.palette.size()); ++i) look.palette[size_t(i)] = overlay::ToQColor(overlay::MarinerColour(frame, i));
    look.defaultColour = overlay::ToQColor(overlay::MarinerColour(frame, kNoTargetColour));
    look.background = form_.palette().color(QPalette::Base);
    const targets::TArpaDlg* window = targets::ArpaDlg();
    // -1 marks no target as shown, so a selection left over from a closed target window does not
    // count.
    look.shownTarget = window != nullptr && window->isVisible() ? targets::SelectedTarget : -1;
    const QPoint pan = frame.OverlayPanOffset;
    targets::PaintRendezvous(rdv, on.canvas, pan.x(), pan.y(), look);
}

void RendezvousOfWindow::ChartMouseMove(QPoint cursor)
{
    if (!form_.PointerMoveCounts(cursor)) return;
    targets::RDVManager& rdv = targets::TheRdvManager();
    // During a drag the hover test is skipped and HoverTarget keeps its value; the repaint
    // computes the points again.
    if (rdv.Dragging) {
        form_.PaintOverlay(false);
        return;
    }
    const int32_t before = rdv.HoverTarget;
    // Cleared before the scale test, so a hover also ends when the chart has been zoomed past the
    // limit.
    rdv.HoverTarget = -1;
    // Like the chart's other hover tests, only at the larger scales.
    if (form_.Scales.ScaleStep < chartmanager::clicks::kHoverBelowStep) {
        // Takes the first match in list order, not the nearest. The box is exclusive at its edge:
        // with the 20 pixel limit an offset of 19 hits and 20 misses, on each axis separately.
        const auto near = std::find_if(rdv.Points.begin(), rdv.Points.end(), [cursor](const targets::RDVPoint& p) {
            return std::abs(p.ScreenX - cursor.x()) < targets::kRendezvousHoverPx &&
                   std::abs(p.ScreenY - cursor.y()) < targets::kRendezvousHoverPx;
        });
        // Keeps the point's slot rather than its index in Points, because the list is computed
        // again on each paint.
        if (near != rdv.Points.end()) rdv.HoverTarget = near->Slot;
    }
    if (rdv.HoverTarget != before) form_.PaintOverlay(true);  // the hovered point's label
}

}  // namespace korvan::mainwindow
