// The main chart's scale steps on the main window: the band buttons and the zoom buttons (either
// mouse button) set the step and apply it to the main view through the chart manager's scale
// steps; the scale panel zooms to the chart in use; the Auto button makes the chart follow own ship.

#include <QToolButton>

#include <cmath>

#include "chartmanager/ScaleSteps.h"
#include "chartmanager/clicks/ChartClickNeeds.h"
#include "chartview/MapView.h"
#include "core/helpers/ManagerCallbacks.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/loop/MainLoopState.h"
#include "outside/chartengine/geo/Units.h"
#include "overlay/movement/ChartMovement.h"
#include "sentences/input/InputReading.h"
#include "mainwindow/form/ToolBarItems.h"
#include "platform/vcl/Panel.h"

namespace korvan::mainwindow {

void TForm1::ConnectScales(chartmanager::ChartViewsForScales* views, chartmanager::MainWindowForScales* window)
{
    scaleViews_ = views;
    scaleWindow_ = window;
}

void TForm1::SetScaleStep(bool keepBand) { chartmanager::SetScaleStep(Scales, keepBand, *scaleViews_, *scaleWindow_); }

void TForm1::ApplyMiniMapScale() { chartmanager::ApplyMiniMapScale(Scales, *scaleViews_, *scaleWindow_); }

void TForm1::UpdateScaleButtons()
{
    // With Auto down the bands are judged at own ship, where the core keeps it.
    const loop::OwnShipState& own = mainLoop_->ownShip.State();
    Scales.OwnShipKnown = own.known;
    if (own.known) Scales.OwnShipGeo = ce::geo::toGeoPoint(own.longitudeDeg, own.latitudeDeg);
    chartmanager::UpdateScaleButtons(Scales, *scaleViews_, *scaleWindow_, legendStatus_);
}

std::array<QToolButton*, 2> TForm1::ScaleBandButtons(int32_t level) const
{
    int32_t band = 0;
    for (const form::ToolItem& item : form::MainToolItems()) {
        if (item.kind != form::ToolKind::Band) continue;
        if (band++ == level) return {this->*item.first, this->*item.twin};
    }
    return {nullptr, nullptr};
}

namespace {

constexpr char kImageIndex[] = "imageIndex";

// Runs a step change of the main view inside its update bracket, then shows the new scale.
template <typename Change>
void ChangeScale(TForm1& form, Change change)
{
    if (!form.MainView) return;
    form.MainView->BeginUpdate();
    change();
    form.MainView->EndUpdate();
    form.ShowDisplayedScale();
}

}  // namespace

void TForm1::GlobalExecute(QObject*) { SelectScaleBand(chartmanager::kBandGlobal); }
void TForm1::WorldExecute(QObject*) { SelectScaleBand(chartmanager::kBandWorld); }
void TForm1::OverviewExecute(QObject*) { SelectScaleBand(chartmanager::kBandOverview); }
void TForm1::CrossingExecute(QObject*) { SelectScaleBand(chartmanager::kBandCrossing); }
void TForm1::CoastalExecute(QObject*) { SelectScaleBand(chartmanager::kBandCoastal); }
void TForm1::ApproachExecute(QObject*) { SelectScaleBand(chartmanager::kBandApproach); }
void TForm1::HarbourExecute(QObject*) { SelectScaleBand(chartmanager::kBandHarbour); }
void TForm1::PlanExecute(QObject*) { SelectScaleBand(chartmanager::kBandPlan); }

void TForm1::SelectScaleBand(int32_t level)
{
    const int32_t step = level == chartmanager::kBandGlobal ? chartmanager::kGlobalButtonStep
                                                            : chartmanager::ScaleBandButtons[size_t(level)].bandStep;
    Scales.ScaleStep = Scales.BandStep = step;
    Scales.BandLevel = ScaleBand = level;
    ChangeScale(*this, [this, level] {
        SetScaleStep(false);
        // From Crossing on, a chart that follows own ship is brought back to it.
        const loop::OwnShipState& own = mainLoop_->ownShip.State();
        if (level < chartmanager::kBandCrossing || !AutoBtn->isChecked() || !own.known) return;
        const ce::GeoPoint ship = ce::geo::toGeoPoint(own.longitudeDeg, own.latitudeDeg);
        ce::GeoRect before{}, after{};
        const bool known = MainView->GetViewRect(before);
        if (MainView->SetCenter(ship) && known && MainView->GetViewRect(after) && !(before == after))
            core::ChartRedrawWatch = 0;
    });
}

void TForm1::ZoomInBtnMouseDown(QObject*, Qt::MouseButton button)
{
    sentences::RegisterOperatorActivity(0);
    if (Scales.ScaleStep <= 0) return;
    --Scales.ScaleStep;
    // A right press zooms with the band kept only where a larger scale is offered; otherwise the
    // lowered step waits for the next left press.
    if (button == Qt::RightButton && !RightZoomAllowed) return;
    ChangeScale(*this, [this, button] { SetScaleStep(button == Qt::RightButton); });
}

void TForm1::ZoomOutBtnMouseDown(QObject*, Qt::MouseButton button)
{
    sentences::RegisterOperatorActivity(0);
    if (Scales.ScaleStep >= chartmanager::kLastScaleStep) return;
    // A free zoom first snaps back to the table scale of its step.
    if (MainView && MainView->GetScale() == chartmanager::FixedScales[size_t(Scales.ScaleStep)]) ++Scales.ScaleStep;
    if (button != Qt::RightButton) {
        ChangeScale(*this, [this] { SetScaleStep(false); });
        return;
    }
    if (!RightZoomAllowed) return;
    if (Scales.ScaleStep != chartmanager::kLastScaleStep) {
        ChangeScale(*this, [this] { SetScaleStep(true); });
        return;
    }
    // The whole world, centred a little north of the equator on own ship's meridian.
    constexpr double kWorldCentreLatitude = 6.0;
    const double lon = std::trunc(mainLoop_->ownShip.State().longitudeDeg);
    ChangeScale(*this, [this, lon] {
        MainView->SetCenter(ce::geo::toGeoPoint(lon, kWorldCentreLatitude));
        SetScaleStep(false);
    });
}

void TForm1::ZoomInBtnClick(QObject* sender) { ZoomInBtnMouseDown(sender, Qt::LeftButton); }

void TForm1::ZoomOutBtnClick(QObject* sender) { ZoomOutBtnMouseDown(sender, Qt::LeftButton); }

void TForm1::AutoExecute(QObject* sender)
{
    const bool down = sender == AutoBtn2 ? AutoBtn2->isChecked() : AutoBtn->isChecked();
    AutoBtn->setChecked(down);
    AutoBtn2->setChecked(down);
    if (down) {
        AutoCentreWanted = true;
        // A head-up chart is turned on every move: it is always repainted in full.
        const bool headUp = ChartMovement_ != nullptr && ChartMovement_->ForcedByOrientation();
        const bool moved = ChartMovement_ != nullptr && ChartMovement_->AutoFollowOwnShip(headUp);
        if (!moved || headUp) {
            loop::RequestFullRedraw();
            PaintOverlay(false);
        }
    }
    ShowDisplayedScale();
    SaveSettingsCountdown = kSettingsSaveDelaySeconds;
}

void TForm1::AutoBtnMouseDown(QObject*, Qt::MouseButton button)
{
    sentences::RegisterOperatorActivity(0);
    if (button != Qt::RightButton) return;
    // The right button chooses what a click on the chart does while the chart follows own ship.
    const int image = AutoBtn->property(kImageIndex).toInt() == chartmanager::clicks::kAutoImageRelease
                          ? chartmanager::clicks::kAutoImageZoomOut
                          : chartmanager::clicks::kAutoImageRelease;
    for (QToolButton* b : {AutoBtn, AutoBtn2}) b->setProperty(kImageIndex, image);
    ShowToolBarPictures();
}

void TForm1::ShowDisplayedScale()
{
    // The hover form stays until the chart mouse ends it.
    if (!ZoomPanelHot) UpdateZoomPanel(false);
}

}  // namespace korvan::mainwindow
