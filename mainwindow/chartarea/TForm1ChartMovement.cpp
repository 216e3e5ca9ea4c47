// The main window's automatic chart movement and the overview box's painting over its chart.

#include <QPainter>

#include "chartview/MapView.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/ownship/DrawnOwnShip.h"
#include "overlay/OverlayPainter.h"
#include "overlay/overview/OverviewPainter.h"
#include "platform/vcl/Panel.h"

namespace korvan::mainwindow {

void TForm1::FollowOwnShip()
{
    if (ChartMovement_ == nullptr) return;
    // The view has followed the last move once it shows a scene of its new geometry: its
    // rotation is the chart's from now on. Content updates since (own ship, highlights) do not
    // hold the next move back, or a busy draw thread would stop the chart following for good.
    if (ChartMovement_->MovePending() && MapBoxView != nullptr && MapBoxView->ShowsGeometry(1)) {
        ChartRotation = ChartMovement_->PendingRotation();
        ChartMovement_->ViewFollowed();
    }
    // A chart moved to follow own ship is drawn again, and its overlay with it; otherwise the
    // overlay pass takes the own-ship data of this update (the own track records it).
    const bool forced = ChartMovement_->ForcedByOrientation();
    if (!ChartMovement_->AutoFollowOwnShip(forced) || forced) PaintOverlay(true);
}

// The first position from a sensor makes own-ship data ready, as does dead reckoning.
bool TForm1::OwnShipToDraw() const { return OwnShipDataReady || PositionSensorInUse() >= 0; }

void TForm1::PaintOverviewOverChart(QPainter& canvas)
{
    if (MiniBoxView == nullptr || OverlayPainter_ == nullptr) return;
    const overlay::OverlayFrame& frame = OverlayPainter_->Frame();
    overlay::OverviewValues values;
    values.miniPanelHeight = MiniPanel != nullptr ? MiniPanel->height() : 0;
    values.dragBlocks = ChartDragKind > 0;
    values.ownDataReady = OwnShipToDraw();
    // A position from a sensor, or dead reckoning's: the fixing system is known.
    const DrawnOwnShip drawn = OwnShipToDrawOf(*this);
    values.positionKnown = drawn.known;
    if (drawn.known) values.ownPosition = drawn.position;
    values.vectorEnd = frame.vectorEndGeo;
    values.followsMainChart = OverviewMode == kOverviewFollowsMainChart;
    values.dangerZone = MiniBoxView->GetDangerZonePoints();
    values.chartArea = MapBox != nullptr ? MapBox->rect() : QRect();
    values.mainPanOffset = frame.OverlayPanOffset;
    values.overviewPanOffset = frame.OverviewPanOffset;
    values.chartRotation = ChartRotation;
    values.palette = frame.palette;
    // The window keeps no second rectangle to mark on the overview (`secondRect` stays unset):
    // the chart area's outline and own ship are all the overview shows of the main window.
    if (const auto own = overlay::PaintOverviewView(canvas, values, *MiniBoxView, MapBoxView)) OverviewOwnShipPoint = *own;
}

}  // namespace korvan::mainwindow
