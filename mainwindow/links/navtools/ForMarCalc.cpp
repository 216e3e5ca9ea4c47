/*
 * Ties the maritime calculations window to the main window in both directions. Tool button
 * presses, chart clicks and own-ship passes come in here and are handed to the window; the window
 * calls back through the same object to read own ship, chart and layout, and to work the symbol,
 * query and bearing tools. Placing an estimated position borrows the symbol tool, and the choice
 * kept in borrowedSymbol_ lives from StartEstimatedPositionPlacing to EndSymbolPlacing. Both ways
 * into dead reckoning, a picked mark and a computed fix, meet in StartDeadReckoningAt, and
 * StopDeadReckoning hands the position source back to the first sensor.
 */
#include "mainwindow/links/navtools/ForMarCalc.h"

#include <QLineEdit>
#include <QToolButton>

#include <cstdlib>

#include "chartview/MapView.h"
#include "core/helpers/ManagerCallbacks.h"
#include "core/state/GlobalState.h"
#include "core/settings/SettingsBlock.h"
#include "mainwindow/navtools/BearingControls.h"
#include "mainwindow/links/navtools/ForBrgList.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/links/overlay/ForOverlay.h"
#include "mainwindow/sidepanel/LogPage.h"
#include "mainwindow/loop/KeypadPolling.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/edit/ObjectDateFilter.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/loop/ChartCursor.h"
#include "mainwindow/loop/MainLoopState.h"
#include "navtools/brglist/TBrgList.h"
#include "navtools/marcalc/LopGeometry.h"
#include "navtools/marcalc/LopTable.h"
#include "overlay/OverlayPainter.h"
#include "overlay/objects/ObjectStoreWrites.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/vcl/Panel.h"
#include "sentences/input/InputReading.h"
#include "sentences/input/SensorTimeouts.h"
#include "sentences/ownship/OwnShipSensors.h"

namespace korvan::mainwindow {

namespace {

// These numbers have two uses: as an index into sentences::PositionSensors and, for the first, as
// a value of core::PrimaryPositionSource, so they must fit both.
constexpr int kPositionSensor1 = 0, kPositionSensor2 = 1;
constexpr int kSourceDeadReckoning = 2;
constexpr int kOriginSetByHand = -1;

// Twin buttons must show the same state, and either may be missing. setChecked emits no clicked
// signal, so a caller that wants the tool itself switched has to do that as well.
void SetPair(QToolButton* a, QToolButton* b, bool down)
{
    for (QToolButton* button : {a, b})
        if (button != nullptr) button->setChecked(down);
}

QRect ScreenRect(const QWidget* widget)
{
    // Global screen coordinates, so rectangles of widgets with different parents can be compared;
    // a null widget gives an empty rectangle.
    return widget != nullptr ? QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()) : QRect();
}

}  // namespace

// The window receives this object while window_ is still unset, so callbacks made during its
// construction must not reach a method that uses window_. The other members are declared earlier
// and are ready by then.
MarCalcOfWindow::MarCalcOfWindow(TForm1& form)
    : form_(form), window_(std::make_unique<navtools::TMarCalc>(*this, &form))
{
}

MarCalcOfWindow::~MarCalcOfWindow() = default;

void MarCalcOfWindow::CalcBtnClick(bool down)
{
    SetPair(form_.CalcBtn, form_.CalcBtn2, down);
    // The buttons are brought in step before this return, so a press that changes nothing about
    // the window still corrects the twin.
    if (down == window_->isVisible()) return;
    if (down) {
        window_->show();
        window_->raise();
    } else {
        window_->hide();
    }
}

void MarCalcOfWindow::MarkStored(const ce::GeoPoint& at, int symbol)
{
    // Both conditions are needed: another symbol stored while "Mark EP" is down leaves the placing
    // going, and symbol 54 placed with the ordinary symbol tool is not logged as an estimated
    // position.
    if (!window_->MarkEpDown() || symbol != kEstimatedPositionSymbol) return;
    EndSymbolPlacing();
    window_->ReleaseMarkEp();
    window_->WriteDrLog(navtools::marcalc::DrEvent::ManualEp, at);
}

bool MarCalcOfWindow::StartDeadReckoningFromMark(int symbol, const ce::GeoPoint& at)
{
    // False leaves everything as it was, so the caller can go on with the ordinary query of the
    // symbol.
    if (symbol != kEstimatedPositionSymbol || !window_->SetDrDown()) return false;
    // One press serves one pick: the button goes up and the query tool is switched off before dead
    // reckoning starts.
    window_->ReleaseSetDr();
    SetQueryTool(false);
    StartDeadReckoningAt(at);
    window_->WriteDrLog(navtools::marcalc::DrEvent::EpSelectedDrStart, at);
    return true;
}

void MarCalcOfWindow::PickToolsClosed() { window_->ReleaseSetDr(); }

void MarCalcOfWindow::StartDeadReckoningAt(const ce::GeoPoint& at)
{
    // The program's own start keeps it out of the operator's DR mode (the large "S"); position
    // sentences do not end it while it is the source.
    form_.StartDeadReckoningMode(at, kOriginSetByHand);
    form_.SimulatorActive = false;
    // Source 2 stays in force until it is set again, for instance by StopDeadReckoning.
    core::PrimaryPositionSource = kSourceDeadReckoning;
}

std::optional<int> MarCalcOfWindow::LopCursor() const
{
    const navtools::TMarCalc& page = *window_;
    if (!page.isVisible() || !page.LopPageActive() || !page.IsPlacingLop()) return std::nullopt;
    // With a line in hand the drag cursor; waiting for the click that picks one, the arrow
    // (which the chart shows as the drag cursor unless a route is being edited).
    return page.SelectedLop >= 0 ? loop::kCursorDrag : loop::kCursorArrow;
}

void MarCalcOfWindow::OwnShipUpdated()
{
    // While own ship is unknown the pass is skipped, and the lines are not aged by it.
    if (form_.MainLoopWork().ownShip.State().known) window_->AgeLops();
}

ce::GeoPoint MarCalcOfWindow::OwnShipPosition() const
{
    const loop::OwnShipState& own = form_.MainLoopWork().ownShip.State();
    // toGeoPoint takes the longitude first, the reverse of the usual spoken order.
    return ce::geo::toGeoPoint(own.longitudeDeg, own.latitudeDeg);
}

double MarCalcOfWindow::OwnShipSog() const { return form_.MainLoopWork().ownShip.State().speedKnots; }

double MarCalcOfWindow::OwnShipCog() const { return form_.MainLoopWork().ownShip.State().courseDeg; }

ce::GeoPoint MarCalcOfWindow::ChartCenter() const
{
    // Without a chart view the result is a default point, which the caller cannot tell from a real
    // centre.
    return form_.MapBoxView != nullptr ? form_.MapBoxView->center() : ce::GeoPoint{};
}

void MarCalcOfWindow::PanChartTo(const ce::GeoPoint& at)
{
    // The automatic buttons go up first, even when there is no chart view to move.
    SetPair(form_.AutoBtn, form_.AutoBtn2, false);
    if (form_.MapBoxView == nullptr) return;
    // A true result from SetCenter also resets the redraw watch and announces the changed view;
    // the full redraw below is requested either way.
    if (form_.MapBoxView->SetCenter(at)) {
        core::ChartRedrawWatch = 0;
        loop::RequestViewChanged();
    }
    loop::RequestFullRedraw();
}

QRect MarCalcOfWindow::MainWindowRect() const { return form_.frameGeometry(); }

QRect MarCalcOfWindow::ChartPanelRect() const { return ScreenRect(form_.MapPanel); }

QRect MarCalcOfWindow::RightPanelRect() const
{
    // A hidden panel counts as an empty rectangle, as if it took no room beside the chart.
    return form_.MainPanel != nullptr && form_.MainPanel->isVisible() ? ScreenRect(form_.MainPanel) : QRect();
}

void MarCalcOfWindow::LayoutPanels() { form_.LayoutPanels(); }

// The keypad types digits while the window is open.
void MarCalcOfWindow::CalculationWindowShown()
{
    CalcWindowOpen = true;
    form_.MainLoopWork().keypadPress.entryMode = loop::kEntryDigits;
}

// Counterpart of CalculationWindowShown. It lifts the tool buttons itself, so they also come into
// step when the window was closed by something other than a button, and it returns the keypad from
// digits to commands.
void MarCalcOfWindow::CalculationWindowHidden()
{
    SetPair(form_.CalcBtn, form_.CalcBtn2, false);
    ReleaseBearingTool();
    // The casts give the list one element type, which a braced list in a range-for needs.
    for (QWidget* panel : {static_cast<QWidget*>(form_.EtaPanel), static_cast<QWidget*>(form_.CpaPanel)})
        if (panel != nullptr) panel->hide();
    CalcWindowOpen = false;
    form_.MainLoopWork().keypadPress.entryMode = loop::kEntryCommands;
}

void MarCalcOfWindow::RegisterOperatorActivity() { sentences::RegisterOperatorActivity(0); }

bool MarCalcOfWindow::ExternalVideoShown() const { return form_.ExternalVideoShown(); }

void MarCalcOfWindow::RestoreMonitorInput() { form_.RestoreMonitorInput(); }

void MarCalcOfWindow::StartEstimatedPositionPlacing()
{
    edit::EditBarChoices& choices = form_.EditChoices;
    // The choice is saved on the first start alone. If the operator had symbol 12 and placing is
    // started twice, the second start finds 54 in the choices; saving that would lose the 12.
    if (!borrowedSymbol_)
        borrowedSymbol_ = SymbolChoice{choices.SymbolDrawMode, choices.SymbolNumber, int(choices.SymbolColour)};
    choices.SymbolDrawMode = true;
    choices.SymbolEditMode = false;
    choices.SymbolNumber = uint8_t(kEstimatedPositionSymbol);
    choices.SymbolColour = edit::ObjectColour(kEstimatedPositionOption);
    OpenObjectDateFilter();
}

void MarCalcOfWindow::EndSymbolPlacing()
{
    edit::EditBarChoices& choices = form_.EditChoices;
    // Off is the result when nothing was borrowed. A borrowed choice overrides it below, so an
    // operator who was already placing symbols goes on doing so. A second call finds nothing
    // borrowed and leaves placing off.
    choices.SymbolDrawMode = false;
    // The symbol tool gets back the operator's choice.
    if (borrowedSymbol_) {
        choices.SymbolDrawMode = borrowedSymbol_->placing;
        choices.SymbolNumber = uint8_t(borrowedSymbol_->symbol);
        choices.SymbolColour = edit::ObjectColour(borrowedSymbol_->colour);
        borrowedSymbol_.reset();
    }
    loop::RequestFullRedraw();
}

void MarCalcOfWindow::SetQueryTool(bool down)
{
    SetPair(form_.QueryBtn, form_.QueryBtn2, down);
    // Setting the buttons does not run the tool, so it is executed here, after both show the new
    // state.
    form_.QueryExecute(form_.QueryBtn);
}

void MarCalcOfWindow::StopDeadReckoning()
{
    // The source returns to the first sensor, whichever source was in use before dead reckoning
    // began.
    core::PrimaryPositionSource = kPositionSensor1;
    form_.StopDeadReckoningMode(true);
}

std::tm MarCalcOfWindow::ProgramClock() const
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's own buffer, so a later time conversion elsewhere cannot
    // change this result.
    localtime_r(&now, &local);
    return local;
}

std::optional<ce::GeoPoint> MarCalcOfWindow::LastSensorPosition() const
{
    // The first sensor has precedence. A timeout value of 0 still qualifies and a negative one
    // does not: with -1 for the first and 5 for the second, the second sensor's position is
    // returned; with both negative there is none.
    for (const int sensor : {kPositionSensor1, kPositionSensor2}) {
        const int timeout = sensor == kPositionSensor1 ? sentences::kTimeoutPosition1 : sentences::kTimeoutPosition2;
        if (core::SensorTimeouts[size_t(timeout)] >= 0) return sentences::PositionSensors[size_t(sensor)].previousPosition;
    }
    return std::nullopt;
}

void MarCalcOfWindow::LogsMayHaveChanged()
{
    // The page is looked up by object name at the time of the call, so nothing happens while it
    // does not exist.
    if (auto* page = form_.findChild<LogPage*>("LogPage")) page->dtLogDateChange(nullptr);
}

// ---- Lines of position ----

void MarCalcOfWindow::HideBearingList()
{
    if (navtools::brglist::TBrgList* bearings = BearingListOf(form_); bearings != nullptr && bearings->isVisible())
        bearings->hide();
}

void MarCalcOfWindow::ReleaseBearingTool()
{
    // The buttons are lifted and enabled before BearingExecute runs, so it meets them in their
    // released state.
    SetPair(form_.BearingBtn, form_.BearingBtn2, false);
    for (QToolButton* button : {form_.BearingBtn, form_.BearingBtn2})
        if (button != nullptr) button->setEnabled(true);
    if (auto* bearings = form_.findChild<BearingControls*>("BearingControls")) bearings->BearingExecute(nullptr);
}

// Empties and hides the crossing entry and the ETA and CPA panels. The hint panel stays as it is
// unless hints is true.
void MarCalcOfWindow::CloseBearingEntry(bool hints)
{
    if (auto* cross = form_.findChild<QLineEdit*>("edCross")) cross->clear();
    if (auto* crossing = form_.findChild<QWidget*>("CrossPanel")) crossing->hide();
    for (QWidget* panel : {static_cast<QWidget*>(form_.EtaPanel), static_cast<QWidget*>(form_.CpaPanel)})
        if (panel != nullptr) panel->hide();
    if (hints && form_.pnBrgHint != nullptr) form_.pnBrgHint->hide();
}

void MarCalcOfWindow::RequestChartRepaint() { loop::RequestFullRedraw(); }

std::optional<QPoint> MarCalcOfWindow::GeoToScreen(const ce::GeoPoint& at) const
{
    QPoint screen;
    // The point is handed on only after the view reports success; no view and a failed conversion
    // both give an empty result.
    if (form_.MapBoxView == nullptr || !form_.MapBoxView->GeoToScreen(at, screen)) return std::nullopt;
    return screen;
}

std::optional<ce::GeoPoint> MarCalcOfWindow::ScreenToGeo(QPoint at) const
{
    ce::GeoPoint geo{};
    if (form_.MapBoxView == nullptr || !form_.MapBoxView->ScreenToGeo(at, geo)) return std::nullopt;
    return geo;
}

QPoint MarCalcOfWindow::ChartCursorPoint() const { return form_.Scales.CursorPoint; }

QSize MarCalcOfWindow::ChartAreaSize() const { return form_.MapBox != nullptr ? form_.MapBox->size() : QSize(); }

QPoint MarCalcOfWindow::OwnShipScreenPoint() const
{
    const overlay::OwnShipForOverlay own = MainWindowForOverlay(form_).OwnShip();
    // An unknown position or a failed conversion gives (0, 0), the same value as the top left
    // corner of the chart, so the result carries no validity of its own.
    return own.positionValid ? GeoToScreen(own.position).value_or(QPoint()) : QPoint();
}

double MarCalcOfWindow::HalfScreenHeightNm() const
{
    if (form_.MapBoxView == nullptr || form_.MapBox == nullptr) return 0;
    const float pixelsPerNm = overlay::MeasurePixelsPerNm(*form_.MapBoxView, form_.MapBox->size());
    // Half the screen height in pixels divided by the scale: 1000 pixels at 50 pixels per mile
    // give 500 / 50 = 10 miles. A scale of 0 would divide by zero, so 0 is returned for it, as it
    // is without a chart.
    return pixelsPerNm > 0 ? form_.ScreenH() * 0.5 / pixelsPerNm : 0;
}

// This is the display course, a separate field from the courseDeg that OwnShipCog returns.
double MarCalcOfWindow::OwnShipCourse() const { return form_.MainLoopWork().ownShip.State().displayCourseDeg; }

navtools::MarCalcWindow::RadarPoint MarCalcOfWindow::SelectedRadar() const
{
    const sentences::OwnShipSensorState& sensors = sentences::OwnShipSensors;
    // The program keeps no configured radar names: the radar that sends the cursor is named by its number.
    const bool radar2 = core::SettingsBlock.radar_cursor2 != 0;
    // A range of 0 stands for a cursor whose age has run out; the bearing is passed on as last
    // received, so the range is what tells the two cases apart.
    return {.RadarAntennaPosition = MainWindowForOverlay(form_).OwnShip().radarAntenna,
            .RadarEblBearing = sensors.cursorBearing,
            .RadarVrmRange = sensors.cursorAge > 0 ? sensors.cursorRange : 0,
            .name = radar2 ? "Radar 2" : "Radar 1"};
}

// An empty result means that no mark was stored and dead reckoning was not started.
std::optional<ce::GeoPoint> MarCalcOfWindow::StartDeadReckoningFromFix(const ce::GeoPoint& fix)
{
    MarinerObjects* objects = form_.MarinerObjectStore();
    if (objects == nullptr || !objects->open) return std::nullopt;
    OpenObjectDateFilter();
    // The automatic fix opens no information window.
    objects->window.automaticFix = true;
    objects->writes.StoreMarkerPoint(fix, kEstimatedPositionSymbol, kEstimatedPositionOption, 0);
    // The flag is raised around this one store call, so marks stored afterwards are not treated as
    // automatic.
    objects->window.automaticFix = false;
    // The fix is taken through the store's own latitude and longitude and back, so that dead
    // reckoning starts, and the caller is told, exactly the position that the stored form yields
    // and not the unconverted fix.
    const ce::GeoPoint stored = overlay::ChartPositionOf(overlay::StoreLatitude(fix), overlay::StoreLongitude(fix));
    StartDeadReckoningAt(stored);
    SetPair(form_.SymbolBtn, form_.SymbolBtn2, true);
    form_.UpdateDataCopyOptions();
    loop::RequestFullRedraw();
    return stored;
}

}  // namespace korvan::mainwindow
