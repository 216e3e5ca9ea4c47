#pragma once
// The rendezvous planner in the main window: its overlay layer, which recomputes the planner's
// points on a full repaint, while a point is dragged or after the marks changed, and draws
// them; what the planner reads of the main window and route monitoring; and the chart box's
// mouse moves that choose the hovered point or move the dragged one. The click that picks up
// or puts down a point goes through the chart click dispatcher.

#include <QPointer>

#include "overlay/OverlayLayerTable.h"
#include "targets/RdvTargets.h"

namespace korvan::mainwindow {

class TForm1;

class RendezvousOfWindow final : public overlay::LayerPainter, public targets::MainWindowForRendezvous {
public:
    // Connects the planner to `form` and follows the mouse over its chart box.
    explicit RendezvousOfWindow(TForm1& form);
    ~RendezvousOfWindow() override;  // disconnects the planner and stops following the mouse
    RendezvousOfWindow(const RendezvousOfWindow&) = delete;
    RendezvousOfWindow& operator=(const RendezvousOfWindow&) = delete;

    void Paint(overlay::OverlayCanvas& on, bool tick) override;

    bool WaypointPanelVisible() const override;
    targets::OwnShipOnRoute OwnShipOnPrimaryRoute() const override;
    core::PixelPoint ToMainViewPixels(const ce::GeoPoint& position) const override;
    double Now() const override;
    ce::GeoPoint ChartCursorPosition() const override;

    // The own speed the points are computed at (knots): the sensors' SOG with "wp_eta_curr",
    // else the route's default planned speed, or the planned speed of the own ship's leg.
    double PlannedOwnSpeedKn() const;
    // The hovered point: the first within 20 pixels of `cursor` in x and y, repainted when it
    // changes; while a point is dragged, every move repaints.
    void ChartMouseMove(QPoint cursor);

private:
    TForm1& form_;
    QPointer<QObject> mouseHook_;
};

}  // namespace korvan::mainwindow
