/*
 * Links the calculation window with the main window in both directions. The object owns the window
 * and hands itself to it as its interface: CalcBtnClick shows or hides the window, and the
 * window's effects on buttons, panels and chart come back through the methods here. Two chart
 * tools are borrowed for it. Symbol placing runs from StartEstimatedPositionPlacing to MarkStored,
 * with the operator's own symbol kept in borrowedSymbol_ until EndSymbolPlacing. The query tool
 * picks a stored mark, from which StartDeadReckoningFromMark starts dead reckoning.
 */
#include "mainwindow/ForMarCalc.h"

#include <QToolButton>

#include "chartview/MapView.h"
#include "core/helpers/ManagerCallbacks.h"
#include "core/state/GlobalState.h"
#include "mainwindow/BearingControls.h"
#include "mainwindow/LogPage.h"
#include "mainwindow/MainLoopParts.h"
#include "mainwindow/ObjectDateFilter.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/loop/MainLoopState.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/vcl/Panel.h"
#include "sentences/input/InputReading.h"
#include "sentences/input/SensorTimeouts.h"

namespace korvan::mainwindow {

namespace {

constexpr int kPositionSensor1 = 0, kPositionSensor2 = 1;
constexpr int kSourceDeadReckoning = 2;
constexpr int kOriginSetByHand = -1;

void SetPair(QToolButton* a, QToolButton* b, bool down)
{
    for (QToolButton* button : {a, b})
        if (button != nullptr) button->setChecked(down);
}

QRect ScreenRect(const QWidget* widget)
{
    return widget != nullptr ? QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()) : QRect();
}

}  // namespace

// The window receives *this while window_ is still unset, so its constructor must not call back
// into methods that use window_.
MarCalcOfWindow::MarCalcOfWindow(TForm1& form)
    : form_(form), window_(std::make_unique<navtools::TMarCalc>(*this, &form))
{
}

MarCalcOfWindow::~MarCalcOfWindow() = default;

void MarCalcOfWindow::CalcBtnClick(bool down)
{
    SetPair(form_.CalcBtn, form_.CalcBtn2, down);
    // The buttons are set before this test, so both tool bars show the right state even when the
    // window needs no change.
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
    // Marks with other symbols, or stored while the window's button is up, are the operator's own
    // and change nothing here.
    if (!window_->MarkEpDown() || symbol != kEstimatedPositionSymbol) return;
    EndSymbolPlacing();
    window_->ReleaseMarkEp();
    window_->WriteDrLog(navtools::marcalc::DrEvent::ManualEp, at);
}

// True means that the picked mark was used to start dead reckoning; false means that nothing was
// changed.
bool MarCalcOfWindow::StartDeadReckoningFromMark(int symbol, const ce::GeoPoint& at)
{
    if (symbol != kEstimatedPositionSymbol || !window_->SetDrDown()) return false;
    window_->ReleaseSetDr();
    SetQueryTool(false);
    // Dead reckoning from the mark by the program's own start, which keeps it out of the
    // operator's DR mode (the large "S"); position sentences do not end it while it is the source.
    form_.StartDeadReckoningMode(at, kOriginSetByHand);
    // This and the next line have to follow the start call, so that they have the last word on the
    // mode flag and the source.
    form_.DeadReckoningMode = false;
    core::PrimaryPositionSource = kSourceDeadReckoning;
    window_->WriteDrLog(navtools::marcalc::DrEvent::EpSelectedDrStart, at);
    return true;
}

void MarCalcOfWindow::PickToolsClosed() { window_->ReleaseSetDr(); }

ce::GeoPoint MarCalcOfWindow::OwnShipPosition() const
{
    const loop::OwnShipState& own = form_.MainLoopWork().ownShip.State();
    // Longitude goes first, then latitude.
    return ce::geo::toGeoPoint(own.longitudeDeg, own.latitudeDeg);
}

double MarCalcOfWindow::OwnShipSogKnots() const { return form_.MainLoopWork().ownShip.State().speedKnots; }

double MarCalcOfWindow::OwnShipCogDeg() const { return form_.MainLoopWork().ownShip.State().courseDeg; }

ce::GeoPoint MarCalcOfWindow::ChartCenter() const
{
    return form_.MapBoxView != nullptr ? form_.MapBoxView->center() : ce::GeoPoint{};
}

void MarCalcOfWindow::PanChartTo(const ce::GeoPoint& at)
{
    // Automatic movement is switched off first, even without a chart view, or it could carry the
    // chart away from the requested point.
    SetPair(form_.AutoBtn, form_.AutoBtn2, false);
    if (form_.MapBoxView == nullptr) return;
    if (form_.MapBoxView->SetCenter(at)) {
        core::ChartRedrawWatch = 0;
        loop::RequestViewChanged();
    }
    // Requested even when SetCenter returns false; only the view change above depends on its
    // result.
    loop::RequestFullRedraw();
}

QRect MarCalcOfWindow::MainWindowRect() const { return form_.frameGeometry(); }

QRect MarCalcOfWindow::ChartPanelRect() const { return ScreenRect(form_.MapPanel); }

QRect MarCalcOfWindow::RightPanelRect() const
{
    // A hidden panel gives an empty rectangle, so it counts as taking no room.
    return form_.MainPanel != nullptr && form_.MainPanel->isVisible() ? ScreenRect(form_.MainPanel) : QRect();
}

void MarCalcOfWindow::LayoutPanels() { form_.LayoutPanels(); }

void MarCalcOfWindow::CalculationWindowShown() { CalcWindowOpen = true; }

void MarCalcOfWindow::CalculationWindowHidden()
{
    SetPair(form_.CalcBtn, form_.CalcBtn2, false);
    SetPair(form_.BearingBtn, form_.BearingBtn2, false);
    for (QToolButton* button : {form_.BearingBtn, form_.BearingBtn2})
        if (button != nullptr) button->setEnabled(true);
    // The bearing buttons are already up and enabled when this runs, so a handler that reads them
    // finds the tool off. CalcWindowOpen is still true at this point and is cleared last.
    if (auto* bearings = form_.findChild<BearingControls*>("BearingControls")) bearings->BearingExecute(nullptr);
    for (QWidget* panel : {static_cast<QWidget*>(form_.EtaPanel), static_cast<QWidget*>(form_.CpaPanel)})
        if (panel != nullptr) panel->hide();
    CalcWindowOpen = false;
}

void MarCalcOfWindow::RegisterOperatorActivity() { sentences::RegisterOperatorActivity(0); }

bool MarCalcOfWindow::ExternalVideoShown() const { return form_.ExternalVideoShown(); }

void MarCalcOfWindow::RestoreMonitorInput() { form_.RestoreMonitorInput(); }

void MarCalcOfWindow::StartEstimatedPositionPlacing()
{
    edit::EditBarChoices& choices = form_.EditChoices;
    // Saved only when nothing is held yet. A second start before the end would otherwise save the
    // estimated position symbol as the operator's choice, and the real one would be lost.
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
    choices.SymbolDrawMode = false;
    // The symbol tool gets back the operator's choice.
    if (borrowedSymbol_) {
        // Placing goes back to its earlier state, which can be on; with nothing borrowed it simply
        // stays off. The reset below lets the next start save afresh.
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
    // setChecked emits no clicked signal, so the handler is called directly, after both buttons
    // have their new state.
    form_.QueryExecute(form_.QueryBtn);
}

void MarCalcOfWindow::StopDeadReckoning()
{
    // The source becomes sensor 1, whichever sensor was in use before dead reckoning.
    core::PrimaryPositionSource = kPositionSensor1;
    form_.StopDeadReckoningMode(true);
}

std::tm MarCalcOfWindow::ProgramClock() const
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The fields count as std::tm does, months from 0 and years from 1900: March 2024 is tm_mon 2
    // and tm_year 124.
    return local;
}

std::optional<ce::GeoPoint> MarCalcOfWindow::LastSensorPosition() const
{
    for (const int sensor : {kPositionSensor1, kPositionSensor2}) {
        const int timeout = sensor == kPositionSensor1 ? sentences::kTimeoutPosition1 : sentences::kTimeoutPosition2;
        // A negative counter rules a sensor out, and sensor 1 goes before sensor 2. Counters of -1
        // and 4 give sensor 2's last position; two negative ones give nullopt.
        if (core::SensorTimeouts[size_t(timeout)] >= 0) return form_.PositionSources[size_t(sensor)].lastReceived;
    }
    return std::nullopt;
}

void MarCalcOfWindow::LogsMayHaveChanged()
{
    // Runs the page's date handler again for the date it already shows; without a log page there
    // is nothing to update.
    if (auto* page = form_.findChild<LogPage*>("LogPage")) page->dtLogDateChange(nullptr);
}

}  // namespace korvan::mainwindow
