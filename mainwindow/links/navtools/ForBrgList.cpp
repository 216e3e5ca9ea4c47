/*
 * Gives the bearing list window what it needs from the main window and carries its requests back.
 * Queries read the chart view, own-ship state, sensor values and the chart click state, and fall
 * back to an empty or zero answer when a widget they depend on does not exist. Requests drive the
 * bearing tool, its entry box, the marker store, the log page and the output ports. A QObject
 * owned by the form holds this link, the list window and the overlay layer that previews a
 * re-anchored bearing, and other code finds the window by that object's name.
 */
#include "mainwindow/links/navtools/ForBrgList.h"

#include "platform/vcl/Panel.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTabWidget>
#include <QToolButton>

#include <mutex>

#include "chartmanager/ChartLights.h"
#include "chartmanager/clicks/ChartClicks.h"
#include "chartview/MapView.h"
#include "core/settings/IniGlobals.h"
#include "mainwindow/navtools/BearingControls.h"
#include "mainwindow/chartsettings/ChartLightsOfWindow.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/links/navtools/ForMarCalc.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/links/objects/ForTextWindow.h"
#include "mainwindow/sidepanel/LogPage.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/loop/MainLoopState.h"
#include "navtools/brglist/TBrgList.h"
#include "outside/chartengine/geo/Units.h"
#include "overlay/OverlayCanvas.h"
#include "overlay/OverlayPainter.h"
#include "platform/net/WSocketServer.h"
#include "platform/win/Paths.h"
#include "sentences/autopilotinput/ObservedBearing.h"
#include "sentences/ownship/OwnShipSensors.h"
#include "sentences/ports/PortTable.h"

namespace korvan::mainwindow {

namespace {

constexpr int kEstimatedPositionMark = kEstimatedPositionSymbol;
// With the tool's origin at (200, 100) the box lands at (166, 104).
constexpr QPoint kEntryOffset(-34, 4);  // the bearing entry box just below the tool's origin
constexpr QSize kPrintWindowSize(755, 400);
constexpr int kPrintHeaderLines = 3;

}  // namespace

std::optional<QPoint> WindowForBrgList::GeoToScreen(const ce::GeoPoint& at) const
{
    QPoint out;
    // An empty result covers both a chart view that does not exist and a point the view cannot
    // convert, so callers cannot tell the two apart.
    if (form_.MapBoxView == nullptr || !form_.MapBoxView->GeoToScreen(at, out)) return std::nullopt;
    return out;
}

std::optional<ce::GeoPoint> WindowForBrgList::ScreenToGeo(QPoint at) const
{
    ce::GeoPoint out{};
    if (form_.MapBoxView == nullptr || !form_.MapBoxView->ScreenToGeo(at, out)) return std::nullopt;
    return out;
}

std::optional<ce::GeoPoint> WindowForBrgList::OwnShipPosition() const
{
    const loop::OwnShipState& own = form_.MainLoopWork().ownShip.State();
    // Until own ship's position is known the stored coordinates are not handed out.
    if (!own.known) return std::nullopt;
    return ce::geo::toGeoPoint(own.longitudeDeg, own.latitudeDeg);
}

double WindowForBrgList::DeadReckoningCourseDeg() const { return sentences::OwnShipSensors.headingForCalculations; }
double WindowForBrgList::SpeedOverGroundKnots() const { return form_.MainLoopWork().ownShip.State().speedKnots; }
double WindowForBrgList::CourseOverGroundDeg() const { return form_.MainLoopWork().ownShip.State().courseDeg; }

navtools::brglist::ObservedBearingReading WindowForBrgList::ObservedBearing() const
{
    return {sentences::observedBearing, sentences::observationNumber};
}

navtools::brglist::RadarCursorReading WindowForBrgList::RadarCursor() const { return RadarCursorOf(form_); }

navtools::brglist::RadarCursorReading RadarCursorOf(TForm1& form)
{
    const sentences::OwnShipSensorState& sensors = sentences::OwnShipSensors;
    const loop::OwnShipState& own = form.MainLoopWork().ownShip.State();
    // The bearing is passed on whatever its age; a range of 0 is what marks a cursor that is not
    // current, so callers have to test the range before using the bearing.
    return {ce::geo::toGeoPoint(own.longitudeDeg, own.latitudeDeg), sensors.cursorBearing,
            sensors.cursorAge > 0 ? sensors.cursorRange : 0};
}

ce::GeoPoint WindowForBrgList::ChartCursorPosition() const
{
    return form_.ChartClicks != nullptr ? form_.ChartClicks->State.CursorGeo : ce::GeoPoint{};
}

QPoint WindowForBrgList::ChartCursorPoint() const
{
    return form_.ChartClicks != nullptr ? form_.ChartClicks->State.CursorPoint : QPoint();
}

double WindowForBrgList::ChartPixelsPerNm() const
{
    // A scale of 0 means there is no chart to measure, so it must be tested before dividing by it.
    if (form_.MapBoxView == nullptr || form_.MapBox == nullptr) return 0.0;
    return overlay::MeasurePixelsPerNm(*form_.MapBoxView, form_.MapBox->size());
}

int WindowForBrgList::ScreenHeight() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->size().height() : 0;
}

std::optional<navtools::brglist::LightNearClick> WindowForBrgList::LightNear(QPoint click) const
{
    if (form_.ChartClicks == nullptr) return std::nullopt;  // the light table comes with the chart clicks
    const std::vector<chartmanager::TMapLightSector>& lights = CompositionRoot::LightsOf(form_).Lights();
    for (const chartmanager::TMapLightSector& light : lights) {
        // The hit area is a square around the light, and an offset exactly equal to the limit
        // already misses. The first light in table order that fits is taken, even if a later one
        // is nearer to the click.
        if (std::abs(light.screen.x() - click.x()) >= chartmanager::clicks::kLightHitPx ||
            std::abs(light.screen.y() - click.y()) >= chartmanager::clicks::kLightHitPx)
            continue;
        // The sector that was hit may carry no text, so the description is gathered from all
        // sectors at the same position. The last non-empty text wins: with texts "", "A" and "B"
        // the result is "B".
        navtools::brglist::LightNearClick near{light.position, {}};
        for (const chartmanager::TMapLightSector& text : lights)
            if (text.position == light.position && !text.text.empty()) near.description = text.text;
        return near;
    }
    return std::nullopt;
}

void WindowForBrgList::RequestChartRepaint() { loop::RequestFullRedraw(); }

navtools::brglist::EnteredBearingLine WindowForBrgList::EnteredBearing() const
{
    if (form_.ChartClicks == nullptr) return {};
    const chartmanager::clicks::ChartClickState& s = form_.ChartClicks->State;
    // The tool's end follows the typed bearing's reciprocal; without one it is the cursor.
    const QWidget* entry = form_.MapPanel != nullptr ? form_.MapPanel->findChild<QWidget*>("CrossPanel") : nullptr;
    // The typed bearing counts only while the box is visible, so text left in a closed box has no
    // effect. Empty or unreadable text converts to 0 and leaves the cursor as the end.
    const bool typed = entry != nullptr && entry->isVisible() && entry->findChild<QLineEdit*>("edCross") != nullptr &&
                       entry->findChild<QLineEdit*>("edCross")->text().toDouble() > 0;
    return {typed ? s.SecondPointGeo : s.CursorGeo, s.FirstPointGeo};
}

bool WindowForBrgList::BearingToolOn() const { return form_.BearingBtn != nullptr && form_.BearingBtn->isChecked(); }

void WindowForBrgList::SwitchBearingToolOff()
{
    for (QToolButton* b : {form_.BearingBtn, form_.BearingBtn2})
        if (b != nullptr) b->setChecked(false);
    // setChecked does not emit clicked, so the tool's own handler is called directly once both
    // buttons are up.
    if (auto* controls = form_.findChild<BearingControls*>("BearingControls")) controls->BearingExecute(nullptr);
}

void WindowForBrgList::OpenBearingEntry()
{
    QWidget* panel = form_.MapPanel != nullptr ? form_.MapPanel->findChild<QWidget*>("CrossPanel") : nullptr;
    // A box that is already open is left alone, which keeps a half-typed bearing from being
    // cleared. It also opens only during a measurement, because its place comes from the rubber
    // band's origin.
    if (panel == nullptr || !panel->isHidden() || !BearingToolOn() || form_.ChartClicks == nullptr ||
        !form_.ChartClicks->State.MeasureActive)
        return;
    auto* edit = panel->findChild<QLineEdit*>("edCross");
    if (edit != nullptr) edit->clear();
    panel->move(form_.ChartClicks->State.RubberBandOrigin + kEntryOffset);
    panel->show();
    panel->raise();
    // Focus comes last, when the box is visible and in front, so the operator can type at once.
    if (edit != nullptr) edit->setFocus();
}

// The maritime calculations window places no lines of position yet, so none waits for a second
// click: the box always closes.
void WindowForBrgList::CloseBearingEntry()
{
    if (form_.MapPanel == nullptr) return;
    if (QWidget* panel = form_.MapPanel->findChild<QWidget*>("CrossPanel")) panel->hide();
}

void WindowForBrgList::HideLinesOfPositionPage()
{
    MarCalcOfWindow* calc = CompositionRoot::MarCalcOf(form_);
    if (calc == nullptr) return;
    navtools::TMarCalc& window = calc->Window();
    // The calculations window is closed only if its lines-of-position page is the current one; any
    // other page stays open.
    if (window.isVisible() && window.PageControl1->currentWidget() == window.TabLop) calc->CalcBtnClick(false);
}

int WindowForBrgList::MainWindowHeight() const { return form_.frameGeometry().height(); }

void WindowForBrgList::StoreEstimatedPosition(const navtools::brglist::EstimatedPosition& ep)
{
    MarinerObjects* objects = form_.MarinerObjectStore();
    // With no open store the method ends before the symbol buttons are pressed, so they do not
    // suggest a mark that was never saved.
    if (objects == nullptr || !objects->open) return;
    objects->writes.StoreMarkerPoint(ep.position, kEstimatedPositionMark, kEstimatedPositionOption, ep.time);
    for (QToolButton* b : {form_.SymbolBtn, form_.SymbolBtn2})
        if (b != nullptr) b->setChecked(true);
    form_.UpdateDataCopyOptions();
}

void WindowForBrgList::DeadReckoningLogChanged()
{
    if (auto* page = form_.findChild<LogPage*>("LogPage")) page->dtLogDateChange(nullptr);
}

void WindowForBrgList::SendProprietarySentences(const std::vector<std::string>& message)
{
    // The two outputs differ: for a message of two sentences each network client is served by two
    // sends, while the serial port gets one write of the joined text.
    std::string joined;
    for (const std::string& sentence : message) joined += sentence;
    if (form_.WSocketServer1 != nullptr) {
        // The lock spans the whole loop, so other senders that take it cannot slip a sentence into
        // the message. It is released before the serial write.
        std::lock_guard lock(sentences::NetworkOutputLock);
        for (const std::string& sentence : message) form_.WSocketServer1->SendToConnectedClients(sentence);
    }
    const int port = core::IniGlobals.serial_PZRV_port;
    // Negative numbers and numbers from kComPorts upward select no port, and the message then goes
    // to the network only.
    if (port >= 0 && port < sentences::kComPorts) sentences::WritePort(port, joined);  // one lock for the message
}

void WindowForBrgList::ShowPrintText(const std::filesystem::path& file)
{
    ShowTextFile(form_, file, kPrintWindowSize, false, kPrintHeaderLines);
}

// The link is declared before the window in the class and so is built first and destroyed last;
// the window keeps working against its address.
BearingListOfWindow::BearingListOfWindow(TForm1& form)
    : QObject(&form),
      link_(form),
      window_(std::make_unique<navtools::brglist::TBrgList>(&link_, win::ProgramFolder(), &form)),
      selected_(form)
{
    // BearingListOf() searches for exactly this name, so the two must change together.
    setObjectName("BearingList");
}

overlay::LayerPainter& BearingListOfWindow::SelectedBearing() { return selected_; }

// The window's type is complete only in this source, and its unique_ptr needs that to delete it.
BearingListOfWindow::~BearingListOfWindow() = default;

navtools::brglist::TBrgList* BearingListOf(const TForm1& form)
{
    // Only direct children are searched, which matches the constructor's use of the form as
    // parent. Before the object exists the result is null, and callers have to allow for that.
    auto* list = form.findChild<BearingListOfWindow*>("BearingList", Qt::FindDirectChildrenOnly);
    return list != nullptr ? &list->Window() : nullptr;
}

void SelectedBearingLayer::Paint(overlay::OverlayCanvas& on, bool)
{
    const navtools::brglist::TBrgList* list = BearingListOf(form_);
    // A negative pick means no bearing is being re-anchored, and the layer then draws nothing. The
    // list is looked up on each paint, so the layer also copes with being painted before the list
    // can be found.
    if (list != nullptr && list->ReanchorPick() >= 0) list->PaintReanchorPreview(on.canvas, on.frame.OverlayPanOffset, on.primitives);
}

}  // namespace korvan::mainwindow
