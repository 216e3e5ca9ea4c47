/*
 * Carries out the scale steps' requests on the two chart views, the band buttons and the object
 * list, and reports back what the steps need to decide. A second group of small adapters answers
 * the legend's questions about the chart database, own position and presentation library. They
 * read the form at each call instead of keeping copies, so a chart manager or dialogue that
 * doesn't exist yet gives a plain "no" or an empty text.
 */
#include "mainwindow/links/chartmanager/ForChartManager.h"

#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>

#include "chartmanager/MapManager.h"
#include "chartview/MapView.h"
#include "core/helpers/ManagerCallbacks.h"
#include "core/startup/StartupState.h"
#include "alerts/windows/TAlarmDlg.h"
#include "mainwindow/frame/ErrorBox.h"
#include "mainwindow/links/chartmanager/ForChartLegendWindows.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/frame/ProgramWindow.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/chartarea/ZoomPreviewFrame.h"
#include "mainwindow/form/PaintBox.h"
#include "objects/windows/TDbObjWindow.h"
#include "outside/chartengine/geo/GreatCircle.h"

namespace korvan::mainwindow {

bool ChartViewsOfWindow::ViewsReady() const
{
    // Both views must exist and be initialised. The scale methods below use the view pointers
    // without a test, so this has to hold before they are called.
    return form_.MainView && form_.MainView->initialized() && form_.OverviewView && form_.OverviewView->initialized();
}

bool ChartViewsOfWindow::SetMainScale(double scale, uint32_t drawScaleLimit)
{
    return form_.MainView->SetScale(scale, drawScaleLimit);
}

bool ChartViewsOfWindow::SetOverviewScale(double scale) { return form_.OverviewView->SetScale(scale, 0); }

double ChartViewsOfWindow::MainViewScale() const { return form_.MainView->GetScale(); }

bool ChartViewsOfWindow::MainScaleLevels(const ce::GeoPoint* at, std::vector<chartview::TMapViewScaleLevel>& out)
{
    // The view's own centre may be held nearer the equator at a world-wide scale: the charts
    // are judged where the officer put it.
    const ce::GeoPoint asked = form_.MainView->askedCenter();
    // A null `at` selects the centre asked for; a result of 0 from the view becomes false.
    return form_.MainView->GetScaleLevels(&out, false, at != nullptr ? at : &asked) != 0;
}

bool WindowForScales::FormsReady() const { return core::WindowsCreated; }

bool WindowForScales::AutoButtonDown() const { return form_.AutoBtn->isChecked(); }

// The once-a-second tick counts the wait from here and shows it until the view has drawn.
void WindowForScales::ResetChartWaitCounter() { core::ChartRedrawWatch = 0; }

void WindowForScales::ShowErrorBox(const std::string& section, int32_t entry, int32_t icon)
{
    // Every icon other than the exclamation mark gives a Stop box.
    mainwindow::ShowErrorBox(section, entry, icon == chartmanager::kIconExclamation ? ErrorBoxType::Warning : ErrorBoxType::Stop);
}

void WindowForScales::ApplyDisplaySettings() { form_.ApplyDisplaySettings(); }

// The chart lights unpin their three selections themselves when they are collected again after
// the band changed (ChartLightsOfWindow::CollectLights), which every scale change brings about.
void WindowForScales::ClearLightSelections() {}

void WindowForScales::PaintZoomPreview(const chartmanager::ZoomPreviewFrame& frame)
{
    if (form_.MapBox != nullptr) ZoomPreviewFrame::Show(*form_.MapBox, frame);
}

// The enabled state goes to each button of the band. A negative `image` leaves the picture alone,
// and the range test guards the index into the band table. The picture is the ENC one just when
// `image` equals that band's encImage.
void WindowForScales::SetBandButton(int32_t level, bool enabled, int32_t image)
{
    for (QToolButton* button : form_.ScaleBandButtons(level)) button->setEnabled(enabled);
    if (image >= 0 && level >= 0 && level < chartmanager::kScaleBands)
        form_.ShowBandPicture(level, image == chartmanager::ScaleBandButtons[size_t(level)].encImage);
}

// Each button is set, not only the pressed one, so the previous band is released. A level outside
// the bands, such as -1, matches none and every button gets false. setChecked doesn't emit
// clicked, so no click handler runs from here.
void WindowForScales::PressBandButton(int32_t level)
{
    for (int32_t b = 0; b < chartmanager::kScaleBands; ++b)
        for (QToolButton* button : form_.ScaleBandButtons(b)) button->setChecked(b == level);
}

// `legends` is only bound here, not used, as it may not be constructed yet. The queued call
// captures this object, which therefore has to stay at its address.
WindowForScales::WindowForScales(TForm1& form, ChartLegendWindows& legends)
    : form_(form), legends_(legends), resortList_([this] {
          // Looked up when the queued call runs, since the store or its window may be absent at
          // that moment.
          if (MarinerObjects* objects = form_.MarinerObjectStore(); objects != nullptr && objects->objectList)
              objects->objectList->ResortList();
      })
{
}

void WindowForScales::ResortObjectList() { resortList_.Request(); }

// Measured along the western edge from south to north, so the width of the rectangle plays no
// part. A negative result code gives 0, which callers have to expect before dividing by the
// height.
double WindowForScales::ViewHeightNm(const ce::GeoRect& rect) const
{
    double distanceNm = 0;
    if (ce::geo::InvPosComputation({rect.west, rect.south}, {rect.west, rect.north}, &distanceNm, nullptr) < 0) return 0;
    return distanceNm;
}

bool ChartStateOfWindow::HasNonS63Base() const
{
    return form_.ChartManager && form_.ChartManager->HasNonS63Database();
}

bool ChartStateOfWindow::AlarmResultsInFlaggedCells() const
{
    return form_.AlarmDlg != nullptr && form_.AlarmDlg->HasOutdatedResultCharts();
}

std::string PresLibOfChartManager::PresLibVersion()
{
    std::string version;
    // A negative result code means failure; the text is then dropped and an empty one returned.
    if (form_.ChartManager && form_.ChartManager->GetPresLibVersion(&version) >= 0) return version;
    return {};
}

bool ChartStateOfWindow::OwnPositionKnown() const { return form_.MainLoopWork().ownShip.State().known; }

void WindowForScales::FillLegendStatus(chartmanager::LegendStatus& status, std::vector<chartview::TMapLegendData>& entries)
{
    const chartmanager::TLegend* legend = legends_.legend.get();
    // Without a legend, both outputs keep what the caller put in them.
    if (legend == nullptr) return;
    status.text.clear();
    // The check writes straight into the two named counters and the text; other counters are not
    // touched here.
    legend->CheckChartsUpToDate(status.counters[chartmanager::kOutdatedEncCounter], status.counters[chartmanager::kChartInfoCounter],
                                status.text);
    // A copy of the sets that the last ChartLegendWindows::RefreshDataSets stored; the view is not
    // queried again.
    entries = legend->DataSets;
}

}  // namespace korvan::mainwindow
