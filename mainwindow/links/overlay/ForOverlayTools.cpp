/*
 * Collects what the bearing tool, the inspected-object mark and the chart marks need, and paints
 * the marks into the chart image. The two read-only parts build their answer on each call from the
 * main window, the chart clicks and attached panels, and leave defaults where a source is absent.
 * The painting part calls its painters in a fixed order, so a later mark covers an earlier one
 * where they overlap.
 */
#include "mainwindow/links/overlay/ForOverlayTools.h"
#include "mainwindow/links/navtools/ForDocking.h"
#include "navtools/docking/TDockingForm.h"

#include <QToolButton>

#include "chartmanager/Objinspctor.h"
#include "chartmanager/clicks/ChartClicks.h"
#include "core/settings/SettingsBlock.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/navtools/CrossBearingPanel.h"
#include "mainwindow/links/navtools/ForMarCalc.h"
#include "mainwindow/links/overlay/ForCursorPanels.h"
#include "mainwindow/links/overlay/ForOverlay.h"
#include "mainwindow/TForm1.h"
#include "overlay/OverlayPainter.h"
#include "mainwindow/links/objects/ForPositionWindow.h"
#include "overlay/marks/AnchorGuard.h"
#include "overlay/marks/EnteredPositionCross.h"
#include "platform/vcl/Panel.h"

namespace korvan::mainwindow {

overlay::BearingToolForOverlay MainWindowForBearingTool::BearingTool() const
{
    overlay::BearingToolForOverlay tool;
    tool.buttonDown = form_.BearingBtn != nullptr && form_.BearingBtn->isChecked();
    // With the button up, the other fields keep their defaults and are no readings; own ship is
    // not even asked for.
    if (!tool.buttonDown) return tool;
    const overlay::OwnShipForOverlay own = overlay_.OwnShip();
    tool.ownPosition = own.position;
    tool.ownPositionValid = own.positionValid;
    tool.headingDeg = own.heading;
    if (const chartmanager::clicks::ChartClicks* clicks = form_.ChartClicks) {
        const chartmanager::clicks::ChartClickState& s = clicks->State;
        tool.pickedOrigin = s.MeasureActive;
        tool.origin = s.FirstPointGeo;
        tool.fixedEnd = s.BearingFixed;
        tool.fixedEndPoint = s.SecondPointGeo;
        // The compact bearing panel's edit boxes give the end by bearing and range.
        tool.panelShown = form_.BrgPanelY != nullptr && form_.BrgPanelY->isVisible();
        tool.panelBearingDeg = s.EblBearing;
        tool.panelRangeNm = s.VrmDistance;
    }
    if (readouts_ != nullptr) {
        tool.panelRelative = readouts_->Relative(overlay::BearingDistanceKind::BearingTool);
        // The slot number tells the kind of the awaited value: from kFirstRangeSlot upwards it is
        // a range, below that it is not.
        tool.crossValueIsRange = readouts_->CalcValueSlot() >= overlay::kFirstRangeSlot;
    }
    if (crossPanel_ != nullptr && crossPanel_->Visible()) tool.crossValue = crossPanel_->Text().toDouble();
    return tool;
}

void MainWindowForBearingTool::ClearCrossBearing()
{
    if (crossPanel_ != nullptr) crossPanel_->Clear();
}

std::optional<ce::GeoPoint> MainWindowForInspectedObject::InspectedPosition() const
{
    if (!form_.CM93Inspector || !form_.CM93Inspector->isVisible()) return std::nullopt;
    const ce::GeoPoint p = form_.PickPosition;
    // Both coordinates at exactly 0 stand for no pick. One zero alone is a position: longitude 12
    // with latitude 0 passes.
    if (p.lon == 0 && p.lat == 0) return std::nullopt;
    return p;
}

void ChartImageWithMarks::PaintChartMarks(QPainter& chartImage)
{
    const chartview::MapView* view = form_.MapBoxView;
    // The view and the overlay painter are dereferenced below, so without either of them no mark
    // is drawn, not even the route generation preview.
    if (!view || !form_.OverlayPainter_) return;
    if (routeGeneration_ != nullptr) routeGeneration_->PaintChartMarks(chartImage);
    mainwindow::PaintQrsGrids(chartImage, form_, sar_);
    const core::SettingsBlock_typ& block = core::SettingsBlock;
    const DockingDisplay* docking = DockingOf(form_);
    // Built anew on each paint, so changed settings show at the next one. Without a docking
    // display, the alarm and moving flags are false and the guard is described from the settings
    // alone.
    const overlay::AnchorGuardState guard{.anchorUp = block.anchor_up != 0,
                                          .mode = block.anchor_mode,
                                          .position = core::AnchorPosition(block),
                                          .rangeTensOfMetres = block.anchor_range,
                                          .alarmActive = docking != nullptr && docking->Form().AnchorAlarm,
                                          .beingMoved = docking != nullptr && docking->Docking().anchorBeingMoved};
    overlay::PaintAnchorGuard(chartImage, *view, form_.OverlayPainter_->Frame(), guard);
    mainwindow::PaintChartMarks(chartImage, form_, marks_);
    const MarCalcOfWindow* calc = CompositionRoot::MarCalcOf(form_);
    // Either window being open is enough. Both may be missing, hence the null tests ahead of the
    // visibility tests.
    if ((positions_.dialog && positions_.dialog->isVisible()) || (calc != nullptr && calc->Window().isVisible()))
        overlay::PaintEnteredPositionCross(chartImage, *view, form_.OverlayPainter_->Frame(),
                                           positions_.window.enteredPosition);
}

}  // namespace korvan::mainwindow
