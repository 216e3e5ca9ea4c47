/*
 * Answers what the anti-grounding alerts window asks of the main window, and owns that window.
 * Requests about dangers, highlights and zooming go to the main chart view, which is looked up
 * anew through View() for each call, so a view that is not ready turns them into no-ops or neutral
 * answers. Showing a result runs through ShowResultObject: it fills or hides the inspector, lets
 * the view centre on the crossing with the checked leg, then sets the highlight.
 * ClearResultHighlight takes the inspector and the highlight away again.
 */
#include "mainwindow/links/alerts/ForAntiGrounding.h"

#include <QSignalBlocker>
#include <QToolButton>
#include <algorithm>
#include <vector>

#include "alerts/windows/TAlarmList.h"
#include "chartmanager/Dlgdnghighlight.h"
#include "chartmanager/Objinspctor.h"
#include "chartmanager/ScaleSteps.h"
#include "chartsupport/ObjectClassNames.h"
#include "chartview/MapView.h"
#include "mainwindow/links/chartmanager/ForChartLegendWindows.h"
#include "mainwindow/links/chartmanager/ForDangerHighlight.h"
#include "mainwindow/links/chartmanager/ForHighlightStatus.h"
#include "mainwindow/links/objects/ForRouteEditor.h"
#include "core/colours/ColourScheme.h"
#include "core/settings/SettingsBlock.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/LanguageTexts.h"
#include "mainwindow/loop/MainLoopState.h"
#include "objects/windows/TWpDlg.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/vcl/Panel.h"
#include "platform/win/IniFile.h"
#include "platform/win/Paths.h"
#include "sentences/input/InputReading.h"

namespace korvan::mainwindow {

// The dialog receives *this while this object is still being built. That works because dlg_ is
// declared after the four references, so they are already bound if the dialog calls back from its
// constructor.
AntiGroundingForMainWindow::AntiGroundingForMainWindow(TForm1& form, const ChartImportOfProgram& chartImport,
                                                       ChartLegendWindows& legends, DangerHighlightOfWindow& highlights)
    : form_(form), chartImport_(chartImport), legends_(legends), highlights_(highlights), dlg_(std::make_unique<alerts::TAlarmDlg>(*this))
{
    // At the left edge of the chart area; the show handler sets the top.
    dlg_->move(form_.MapPanel ? form_.MapPanel->mapToGlobal(QPoint(0, 0)).x() : 0, dlg_->y());
    // The callback captures this, so the returned number must be kept for the destructor. A hidden
    // window is skipped here.
    colourListener_ = core::AddColourSchemeListener([this](const core::DerivedColours&) {
        if (dlg_->isVisible()) dlg_->ApplySchemeColours();
    });
}

// The body runs before the members are destroyed, so the listener is gone before dlg_ is;
// otherwise a scheme change could reach a deleted dialog.
AntiGroundingForMainWindow::~AntiGroundingForMainWindow() { core::RemoveColourSchemeListener(colourListener_); }

// Null until the view both exists and has been initialized. Callers test the result each time and
// do not keep it.
chartview::MapView* AntiGroundingForMainWindow::View() const
{
    return form_.MainView && form_.MainView->initialized() ? form_.MainView.get() : nullptr;
}

bool AntiGroundingForMainWindow::MainViewExists() const { return View() != nullptr; }

bool AntiGroundingForMainWindow::TakeRouteCheckResults(chartview::DangerList& dangers, chartview::DangerList& others)
{
    chartview::MapView* view = View();
    // A negative return means the results could not be taken. Zero still counts as success, so a
    // check that found nothing returns true.
    return view != nullptr && view->TakeRouteCheckResults(&dangers, &others) >= 0;
}

bool AntiGroundingForMainWindow::IsDangerResultShown(const chartview::TDangerObject& record, int32_t flags) const
{
    chartview::MapView* view = View();
    // Without a view nothing is filtered out: each record counts as shown.
    return view == nullptr || view->IsDangerResultShown(record.objectId, uint32_t(flags), record.classCode);
}

int32_t AntiGroundingForMainWindow::RouteHighlightFlags() const { return chartmanager::RouteHighlightFlags; }

// The flags are cleared before they are written to the settings, and an open options dialog is
// refreshed last, so that its controls read the new value.
void AntiGroundingForMainWindow::TurnRouteHighlightOff()
{
    chartmanager::RouteHighlightFlags = 0;
    KeepHighlightWordsInSettings();
    chartmanager::TDngHighlightDlg& options = highlights_.Dialog();
    if (options.isVisible()) options.UpdateControls();
}

void AntiGroundingForMainWindow::SetDangerHighlight(int32_t flags)
{
    if (chartview::MapView* view = View()) view->SetDangerHighlight(chartmanager::AgndHighlightFlags, flags);
}

void AntiGroundingForMainWindow::SetDangerHighlightOptions(bool routeResults, bool ownShipDangers)
{
    if (chartview::MapView* view = View()) view->SetDangerHighlightOptions(routeResults, ownShipDangers);
}

void AntiGroundingForMainWindow::BeginViewUpdate()
{
    if (chartview::MapView* view = View()) view->BeginUpdate();
}

void AntiGroundingForMainWindow::EndViewUpdate()
{
    if (chartview::MapView* view = View()) view->EndUpdate();
}

void AntiGroundingForMainWindow::ShowMessagePanel(const std::string& line1, const std::string& line2)
{
    form_.ShowMessagePanel(QString::fromStdString(line1), QString::fromStdString(line2), QString(), "OK", 0, false, -1, 0);
}

bool AntiGroundingForMainWindow::RadarOverlayOn() const { return form_.RadarBtn && form_.RadarBtn->isChecked(); }

bool AntiGroundingForMainWindow::CourseDeviationPanelVisible() const { return form_.WpPanel && form_.WpPanel->isVisible(); }

int AntiGroundingForMainWindow::MainWindowHeight() const { return form_.height(); }

std::optional<int> AntiGroundingForMainWindow::WaypointWindowHeight() const { return WaypointWindowHeightOf(form_); }

bool AntiGroundingForMainWindow::AlertListVisible() const { return form_.AlarmList && form_.AlarmList->isVisible(); }

void AntiGroundingForMainWindow::HideAlertList()
{
    if (form_.AlarmList) form_.AlarmList->hide();
}

void AntiGroundingForMainWindow::HideLegendAndForgetChartQuery()
{
    // The pick is forgotten even when no legend is visible.
    form_.PickPosition = {};
    if (legends_.LegendVisible()) legends_.HideLegend();
}

void AntiGroundingForMainWindow::LayoutPanels() { form_.LayoutPanels(); }

// The namespace is needed: an unqualified call would find this member, which takes no argument,
// and not the free function.
void AntiGroundingForMainWindow::UpdateHighlightStatus() { mainwindow::UpdateHighlightStatus(form_); }

void AntiGroundingForMainWindow::ReleaseAlertAndRouteDangerButtons()
{
    // Released without running their handlers, which would hide this window again.
    QToolButton* routeDangers = form_.findChild<QToolButton*>(QStringLiteral("btnRtDng"));
    // Either button may be null. The blocker lives for one pass of the loop, so each button's
    // signals work again as soon as it is released.
    for (QToolButton* button : {form_.btnAlert, routeDangers}) {
        if (button == nullptr) continue;
        const QSignalBlocker quiet(button);
        button->setChecked(false);
    }
}

void AntiGroundingForMainWindow::RequestOverlayRepaint() { loop::RequestFullRedraw(); }

void AntiGroundingForMainWindow::RegisterOperatorActivity() { sentences::RegisterOperatorActivity(0); }

std::string AntiGroundingForMainWindow::LanguageText(const char* section, const char* key, const std::string& fallback) const
{
    // Message texts come from the language in use; the window's own texts from its file.
    if (const int slot = form::LanguageTextSlotOf(section, key); slot >= 0) return form::LanguageText(slot, fallback);
    // Reached for texts that have no slot; slot 0 is a valid one. The language file is opened anew
    // for each such text.
    const win::IniFile language(win::ProgramPath(form_.LanguageFileName));  // "English.lng" ships
    return language.ReadString(section, key, fallback);
}

void AntiGroundingForMainWindow::StopFollowingOwnShip()
{
    // A click toggles the button and runs its click handler, which setChecked would not do. The
    // test for checked matters, since a click on a released button would switch following on.
    if (form_.AutoBtn && form_.AutoBtn->isChecked()) form_.AutoBtn->click();
}

// The inspector must exist; ShowResultObject checks that before calling. One that is already open
// keeps its place.
void AntiGroundingForMainWindow::PlaceInspector()
{
    chartmanager::TCM93Inspector& inspector = *form_.CM93Inspector;
    if (inspector.isVisible()) return;
    inspector.show();
    const QWidget& beside = AlertListVisible() ? static_cast<const QWidget&>(*form_.AlarmList) : *dlg_;
    QRect place = inspector.geometry();
    // Bottom edges are aligned first. Beside a window at y 100 with height 400, an inspector 300
    // high gets top 200; as 100 is less than 200 it is then stretched to y 100, height 400. One
    // 500 high gets top 0 and keeps its height, reaching above its neighbour.
    place.moveTop(beside.y() + beside.height() - place.height());
    if (beside.y() < place.top()) place = QRect(place.x(), beside.y(), place.width(), beside.height());
    inspector.setGeometry(place);
}

void AntiGroundingForMainWindow::ShowResultObject(const alerts::ShownResult& result, bool centre, const std::string& caption)
{
    chartview::MapView* view = View();
    if (view == nullptr) return;
    const chartview::TDangerObject& record = result.record;
    // Results that are not dangers are described in the inspector. A danger closes it, so that it
    // does not go on describing an earlier pick.
    if (form_.CM93Inspector) {
        if (!result.isDanger) {
            PlaceInspector();
            chartview::goGUID selection{};
            if (view->GetObjectSelection(record.databaseName, record.objectId, selection))
                form_.CM93Inspector->ShowObjects({selection}, nullptr, true);
            form_.CM93Inspector->setWindowTitle(QString::fromStdString(caption));
        } else if (form_.CM93Inspector->isVisible()) {
            form_.CM93Inspector->hide();
        }
    }
    // Centred where the checked leg (or the own-ship zone) meets the object; else the highlight
    // centres on the object. A pick without centring leaves the chart where it is.
    bool centred = false;
    if (centre) {
        // A mode above 0 is passed as the route, with the record's own leg and part. Mode 2 with
        // leg 4, part 1 asks for (2, 4, 1); mode 0 asks for (0, 0, 0), the own-ship case.
        const int32_t route = dlg_->mode;
        centred = view->IntersectLegWithDanger(record.objectId, result.isDanger, route, route > 0 ? record.legIndex : 0,
                                               route > 0 ? record.partIndex : 0);
    }
    // A caution's sounding set is marked at its soundings in the checked zone.
    view->HighlightObject(record.objectId, centre && !centred,
                          result.isDanger ? std::vector<uint32_t>{} : record.highlightParts);
    loop::RequestFullRedraw();
}

// The inspector closes and a redraw is requested even when there is no view; the null GUID stands
// for no object.
void AntiGroundingForMainWindow::ClearResultHighlight()
{
    if (form_.CM93Inspector && form_.CM93Inspector->isVisible()) form_.CM93Inspector->hide();
    if (chartview::MapView* view = View()) view->HighlightObjectByGuid(nullptr, true);
    loop::RequestFullRedraw();
}

// Row 0 is never selected, so leg i belongs to row i + 1. Leg 5 selects row 6 with row 4 on top,
// leaving two rows of context above; leg 0 selects row 1, and the top row is held at 1.
void AntiGroundingForMainWindow::FollowLegInWaypointTable(int32_t leg)
{
    if (!form_.WpDlg || !form_.WpDlg->isVisible() || leg < 0) return;
    vcl::StringGrid& grid = *form_.WpDlg->Grid;
    if (leg + 1 >= grid.RowCount()) return;
    grid.SetRow(leg + 1);
    grid.SetTopRow(std::max(leg - 1, 1));
}

bool AntiGroundingForMainWindow::ShowRouteSegment(const ce::GeoPoint& a, const ce::GeoPoint& b, bool fit)
{
    chartview::MapView* view = View();
    if (view == nullptr) return false;
    // Following is switched off before the zoom, and stays off even if the zoom fails and false is
    // returned.
    StopFollowingOwnShip();
    // The leg's box runs east from its west corner over the shorter of the two ways round, so a
    // leg across the 180th meridian is framed as itself, not as the rest of the world.
    const int32_t low = std::min(a.lon, b.lon), high = std::max(a.lon, b.lon);
    // The difference is taken unsigned because it can exceed the int32_t range. For 170 and -170
    // degrees it is 340 degrees, more than half the circle, so west becomes 170 and east -170. For
    // 10 and 30 degrees it is 20, and west stays the lower value.
    const bool acrossDateLine = uint32_t(high) - uint32_t(low) > 0x80000000u;
    const int32_t west = acrossDateLine ? high : low, east = acrossDateLine ? low : high;
    // One update of the view: the leg's box and the fixed step are drawn once. The update is
    // closed whatever happens inside it, or the chart would stop redrawing.
    view->BeginUpdate();
    // The destructor runs on leaving the function, after SetScaleStep below, so the step change
    // still falls within the same update.
    struct CloseUpdate {
        chartview::MapView& view;
        ~CloseUpdate() { view.EndUpdate(); }
    } closeUpdate{*view};
    const win::HRESULT hr = view->ZoomToSegment(ce::geo::nrm2deg(std::min(a.lat, b.lat)), ce::geo::nrm2deg(west),
                                                ce::geo::nrm2deg(std::max(a.lat, b.lat)), ce::geo::nrm2deg(east), fit);
    if (hr == win::S_OK) {
        // The first fixed step that shows at least what the view now shows.
        const double scale = view->GetScale();
        const auto& steps = chartmanager::FixedScales;
        // Relies on FixedScales being in ascending order. With steps of 20000, 50000 and 100000, a
        // scale of 30000 would give index 1. A scale beyond the last step falls back to
        // kLastScaleStep.
        const auto step = std::find_if(steps.begin(), steps.end(), [scale](uint32_t s) { return double(s) >= scale; });
        form_.Scales.ScaleStep = step == steps.end() ? chartmanager::kLastScaleStep : int32_t(step - steps.begin());
        // Both fields must name the same step; they are set even while the scales are not
        // connected, when SetScaleStep is left out.
        form_.ScaleIndex = form_.Scales.ScaleStep;
        if (form_.ScalesConnected()) form_.SetScaleStep(false);
    }
    return hr == win::S_OK;
}

std::string AntiGroundingForMainWindow::ClassName(int32_t classCode) const { return chartsupport::GetS57ObjectClassName(classCode); }


std::optional<ce::GeoPoint> AntiGroundingForMainWindow::ChartCentre() const
{
    chartview::MapView* view = View();
    if (view == nullptr) return std::nullopt;
    return view->center();
}

}  // namespace korvan::mainwindow
