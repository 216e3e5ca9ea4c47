// The chart clicks of the calculations window's lines of position: the two clicks that place a
// LOP with the bearing tool, picking and moving LOPs on the LOP page, the right click that ends
// moving, and the middle click on the radar's EBL/VRM point; while a placement awaits its second
// click the awaited LOP's value follows the pointer.

#include <QToolButton>

#include <cstdlib>

#include "chartmanager/clicks/ChartClicks.h"
#include "chartview/MapView.h"
#include "mainwindow/navtools/BearingControls.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/navtools/CrossBearingPanel.h"
#include "mainwindow/links/chartmanager/clicks/ForChartClicks.h"
#include "mainwindow/links/navtools/ForMarCalc.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/TForm1.h"
#include "navtools/marcalc/LopTable.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/vcl/Panel.h"

namespace korvan::mainwindow {

namespace {

constexpr int kRadarPointHitPx = 20;  // less than this in x and in y
constexpr int kDeadReckoningFromChartCentre = -1;

// The calculations window while it shows its LOP page; null otherwise.
navtools::TMarCalc* LopPage(TForm1& form)
{
    MarCalcOfWindow* calc = CompositionRoot::MarCalcOf(form);
    if (calc == nullptr || !calc->Window().isVisible() || !calc->Window().LopPageActive()) return nullptr;
    return &calc->Window();
}

}  // namespace

bool WindowForChartClicks::LopPlacementTakesClick(QPoint at)
{
    MarCalcOfWindow* calc = CompositionRoot::MarCalcOf(form_);
    if (calc == nullptr || navtools::LopPickMode == 0 || clicks_ == nullptr) return false;
    chartmanager::clicks::ChartClickState& s = clicks_->State;
    if (navtools::LopAwaitsSecondClick(navtools::LopPickMode)) {
        // The line ends where the bearing tool's end is: at the bearing or range typed in the
        // cross panel when one was typed, else at the click.
        const bool typed = crossPanel_.Visible() && crossPanel_.Text().toFloat() > 0.0f;
        calc->Window().LopSecondClick(typed ? s.SecondPointGeo : s.CursorGeo);
        return true;
    }
    calc->Window().LopLandmarkClick(s.CursorGeo);
    // The bearing tool measures from the landmark; its buttons stay down until the second click.
    SetToolDown(chartmanager::clicks::ToolButton::Bearing, true);
    auto* bearings = form_.findChild<BearingControls*>("BearingControls");
    if (bearings != nullptr) bearings->BearingExecute(nullptr);
    EnableTool(chartmanager::clicks::ToolButton::Bearing, false);
    s.MeasureActive = true;
    // A line of position is measured in true bearings: a relative EBL turns true.
    if (bearings != nullptr && bearings->btnEblTrue->isChecked()) {
        bearings->btnEblTrue->setChecked(false);
        bearings->btnEblTrueXClick(bearings->btnEblTrue);
    }
    s.BearingFixed = false;
    s.FirstPointGeo = s.CursorGeo;
    s.RubberBandOrigin = at;
    crossPanel_.OpenAt(at, form_.VerticalToolBarMode());
    // Without a position from the sensors, dead reckoning starts at the chart's centre.
    if (form_.pnDR != nullptr && form_.pnDR->isHidden() && !form_.MainLoopWork().ownShip.State().known &&
        form_.MapBoxView != nullptr)
        form_.StartDeadReckoningMode(form_.MapBoxView->center(), kDeadReckoningFromChartCentre);
    RequestOverlayRedraw();
    return true;
}

bool WindowForChartClicks::LopPageTakesClick(QPoint at)
{
    navtools::TMarCalc* page = LopPage(form_);
    if (page == nullptr || !page->IsPlacingLop() || clicks_ == nullptr) return false;
    page->PickOrMoveLop(at, clicks_->State.CursorGeo);
    RequestOverlayRedraw();
    return true;
}

bool WindowForChartClicks::LopMovingEnds()
{
    MarCalcOfWindow* calc = CompositionRoot::MarCalcOf(form_);
    if (calc == nullptr || !calc->Window().IsPlacingLop()) return false;
    calc->Window().ReleaseMoveButtons(false);
    RequestOverlayRedraw();
    return true;
}

bool WindowForChartClicks::LopFromRadarTakesClick(QPoint at)
{
    navtools::TMarCalc* page = LopPage(form_);
    MarCalcOfWindow* calc = CompositionRoot::MarCalcOf(form_);
    if (page == nullptr || calc == nullptr) return false;
    const navtools::MarCalcWindow::RadarPoint radar = calc->SelectedRadar();
    if (radar.RadarVrmRange <= 0) return false;
    ce::GeoPoint point = radar.RadarAntennaPosition;
    ce::geo::DirPosComputation(radar.RadarAntennaPosition, point, ce::geo::deg2rad(radar.RadarEblBearing),
                               radar.RadarVrmRange * 0.01);
    const std::optional<QPoint> screen = calc->GeoToScreen(point);
    if (!screen || std::abs(at.x() - screen->x()) >= kRadarPointHitPx || std::abs(at.y() - screen->y()) >= kRadarPointHitPx)
        return false;
    page->AddLopFromEblVrm();
    RequestOverlayRedraw();
    return true;
}

void WindowForChartClicks::LopPointerMoved()
{
    MarCalcOfWindow* calc = CompositionRoot::MarCalcOf(form_);
    if (calc != nullptr && clicks_ != nullptr) calc->Window().ShowRangeBearingReadout(clicks_->State.CursorGeo);
}

}  // namespace korvan::mainwindow
