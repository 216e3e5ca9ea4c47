/*
 * Carries mouse events from the chart and the overview chart to the click handler, and gives that
 * handler its hands on the window: it reads program state and works the tool buttons, panels,
 * overlay, object store and route monitoring. Attach has to run first, since it keeps the
 * handler's address and later methods read the drawing state straight from it. Methods whose names
 * end in TakesClick answer true when the click is used up and must go no further. Helper windows
 * may be absent, so they are looked up at each use. The store write of a moved waypoint is held
 * back until the overlay has been painted, and whatever touches the store earlier runs it first.
 */
#include "mainwindow/links/chartmanager/clicks/ForChartClicks.h"
#include "mainwindow/links/aio/ForAioInspector.h"
#include "mainwindow/links/weather/WeatherGraphFromChart.h"
#include "mainwindow/links/navtools/ForDocking.h"
#include "mainwindow/links/navtools/ForEtaList.h"

#include "mainwindow/links/navtools/ForMarCalc.h"

#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>

#include "chartmanager/Chartlegend.h"
#include "chartmanager/Noticemanager.h"
#include "chartmanager/Objinspctor.h"
#include "chartview/MapView.h"
#include "core/helpers/AcknowledgeAction.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/navtools/BearingControls.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/chartsettings/ChartLightsOfWindow.h"
#include "mainwindow/navtools/CrossBearingPanel.h"
#include "mainwindow/links/navtools/ForBrgList.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/links/overlay/ForTargetPainting.h"
#include "overlay/movement/ChartFollow.h"
#include "overlay/OverlayPainter.h"
#include "mainwindow/links/routefiles/ForRouteLibraryDialogs.h"
#include "mainwindow/links/routemonitor/ForRouteMonitor.h"
#include "mainwindow/routes/RouteBarSteps.h"
#include "mainwindow/routes/RouteCheckPanel.h"
#include "navtools/brglist/TBrgList.h"
#include "objects/windows/TPositionDlg.h"
#include "navtools/marcalc/TMarCalc.h"
#include "aio/inspector/NavtorAIOInspectorUnit.h"
#include "objects/windows/TDbObjWindow.h"
#include "objects/windows/TListDlg.h"
#include "objects/routes/RouteTable.h"
#include "objects/windows/TWpDlg.h"
#include "weather/window/TWeatherDlg2.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/win/Trace.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/frame/ProgramWindow.h"
#include "mainwindow/links/navtools/ForPiracy.h"
#include "mainwindow/links/tides/ForTideWindow.h"
#include "tides/TTManager.h"
#include "mainwindow/links/tides/ForTides.h"
#include "tides/TTManager.h"
#include "mainwindow/form/LanguageTexts.h"
#include "mainwindow/form/EventHook.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "mainwindow/loop/ChartCursor.h"
#include "mainwindow/loop/MainLoopState.h"
#include "overlay/OverlayNeeds.h"
#include "overlay/OverlayPrimitives.h"
#include "overlay/cursor/CursorPanels.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/Panel.h"
#include "platform/win/Com.h"
#include "platform/win/Paths.h"
#include "sentences/decoder/SensorAcceptance.h"
#include "sentences/input/InputReading.h"
#include "targets/RdvTargets.h"

namespace korvan::mainwindow {

namespace {

using chartmanager::clicks::ClickSender;
using chartmanager::clicks::MouseButton;
using chartmanager::clicks::ToolButton;

const char* const kQuestionCaption = "???";
const char* const kAuxTextSection = "AuxText";

// Translates Qt's button into the click handler's own type, so that the handler need not know Qt's
// values. Buttons beyond the three named ones, such as the side buttons of a mouse, become Other
// instead of passing for a left click.
MouseButton ButtonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return MouseButton::Left;
    case Qt::RightButton: return MouseButton::Right;
    case Qt::MiddleButton: return MouseButton::Middle;
    default: return MouseButton::Other;
    }
}

// Asks isHidden rather than isVisible: a widget that was itself shown still counts as shown while
// its parent or its window is hidden. A null pointer counts as not shown, so callers need no test
// of their own.
bool Shown(const QWidget* w) { return w != nullptr && !w->isHidden(); }

}  // namespace

WindowForChartClicks::WindowForChartClicks(TForm1& form, const overlay::WindowForOverlay& overlayWindow,
                                           overlay::CursorPanels& cursorPanels, chartmanager::NoticeActions& notices,
                                           CrossBearingPanel& crossPanel, ChartLightsOfWindow& lights)
    : form_(form), overlayWindow_(overlayWindow), cursorPanels_(cursorPanels), notices_(notices), crossPanel_(crossPanel),
      lights_(lights),
      overlayPaint_([this] {
          // Painting comes before the flush, so the operator sees a moved waypoint at its new
          // place before the disk write can hold up the thread. Swapping the two would put the
          // wait for the disk in front of the picture.
          form_.PaintOverlay(false);
          FlushStoreWrite();
      })
{
}

// The held-back write goes out first, while the form and the handler's state can still be read;
// left to the members' destruction it would be lost without a word.
WindowForChartClicks::~WindowForChartClicks()
{
    FlushStoreWrite();
    // The boxes own their hooks as Qt parents and may already have deleted them. QPointer turns
    // null in that case, and deleting null does nothing, so no hook is freed twice.
    for (const QPointer<QObject>& hook : hooks_) delete hook.data();
    // The form's pointer is cleared only when it still leads to this object's handler; one that
    // was attached by somebody else stays in place.
    if (form_.ChartClicks == clicks_) form_.ChartClicks = nullptr;
}

// Must run once before the chart is used. The handler is kept by address, not copied, so it has to
// outlive the hooks made here. Its address is stored before the hooks are created because they
// dereference it without a test.
void WindowForChartClicks::Attach(chartmanager::clicks::ChartClicks& clicks)
{
    clicks_ = &clicks;
    form_.ChartClicks = &clicks;
    MakeBearingHints();
    // Without tracking, Qt sends move events only while a button is held down, and the hover
    // hints, cursor read-outs and pointer panels would stand still between clicks.
    form_.MapBox->setMouseTracking(true);
    hooks_.emplace_back(new form::EventHook(form_.MapBox, QEvent::MouseButtonPress, [this](QEvent* e) {
        const auto* press = static_cast<QMouseEvent*>(e);
        const QPoint at = press->position().toPoint();
        // The form's cursor point is brought up to date before the weather graph and the handler
        // hear of the press, so code they call that reads it finds this press and not the last
        // move.
        form_.Scales.CursorPoint = at;
        FlushStoreWrite();  // a press the event loop did not get between: the last write first
        WeatherGraphChartPressed(form_);
        clicks_->MapBoxMouseDown(ClickSender::ChartBox, ButtonOf(press->button()), at.x(), at.y());
    }));
    hooks_.emplace_back(new form::EventHook(form_.MapBox, QEvent::MouseMove, [this](QEvent* e) {
        const QPoint at = static_cast<QMouseEvent*>(e)->position().toPoint();
        form_.Scales.CursorPoint = at;
        // The handler hears of each move, also of those that PointerMoveCounts rejects. The
        // followers below, which are the panels, the lines of position, the tide window and the
        // weather graph, get only the moves that count.
        clicks_->MapBoxMouseMove(at.x(), at.y());
        if (!form_.PointerMoveCounts(at)) return;
        form_.PanelsFollowPointer(at);
        LopPointerMoved();
        if (tideWindow) tideWindow->ChartMouseMoved();
        // The weather graph works with geographic positions, so it is left out when there is no
        // view or when the point on the screen has no position on the chart.
        if (ce::GeoPoint geo{}; form_.MainView && form_.MainView->ScreenToGeo(at, geo)) WeatherGraphChartMouseMove(form_, geo);
    }));
    // The handler finishes its drag or click before the weather graph is told of the release, the
    // reverse of the order at the press.
    hooks_.emplace_back(new form::EventHook(form_.MapBox, QEvent::MouseButtonRelease, [this](QEvent*) {
        clicks_->MapBoxMouseUp();
        WeatherGraphChartReleased(form_);
    }));
    hooks_.emplace_back(new form::EventHook(form_.MiniBox, QEvent::MouseButtonPress, [this](QEvent* e) {
        MiniBoxMouseDown(static_cast<QMouseEvent*>(e)->button());
    }));
    hooks_.emplace_back(
        new form::EventHook(form_.MiniBox, QEvent::MouseButtonRelease, [this](QEvent*) { MiniBoxMouseUp(); }));
}

void WindowForChartClicks::MiniBoxMouseDown(Qt::MouseButton button)
{
    WeatherGraphChartPressed(form_);
    form_.OverviewChartClick(ButtonOf(button));
}

// A release over the overview chart counts as operator activity. The press handler does not
// register it, so one click there is counted once by these two methods.
void WindowForChartClicks::MiniBoxMouseUp()
{
    RegisterOperatorActivity();
    WeatherGraphChartReleased(form_);
}

// The two labels are children of pnBrgHint, which deletes them along with itself. They stand side
// by side: the first covers x 4 to 64, and the second starts at 68, leaving a gap of 4 pixels.
void WindowForChartClicks::MakeBearingHints()
{
    txBrgHintC_ = new QLabel(form_.pnBrgHint);
    txBrgHintC_->setObjectName("txBrgHintC");
    txBrgHintC_->setGeometry(4, 2, 60, 16);
    txBrgHintR_ = new QLabel(form_.pnBrgHint);
    txBrgHintR_->setObjectName("txBrgHintR");
    txBrgHintR_->setGeometry(68, 2, 60, 16);
}

// ---- Program state ----

bool WindowForChartClicks::StartupComplete() const { return core::StartupComplete; }
int WindowForChartClicks::ScreenWidth() const { return form_.ScreenW(); }
void WindowForChartClicks::RegisterOperatorActivity() { sentences::RegisterOperatorActivity(0); }
bool WindowForChartClicks::AcknowledgeFromChart() { return core::HandleAcknowledgeKey(true, false, 0); }

// With a pointer position, the chart cursor is worked out anew for that place before it is read.
// Without one, the answer describes the cursor as it was last shown, and nothing on the form
// changes.
bool WindowForChartClicks::PanCursorShownAt(std::optional<QPoint> pointer)
{
    if (pointer) {
        form_.LastChartMouse = *pointer;
        form_.UpdateChartCursor();
    }
    // A range test stands in for a list of the pan cursors, so it relies on their constants being
    // consecutive from kCursorMoveN to kCursorMoveNW. A cursor number inserted between them would
    // be taken for a pan cursor.
    return form_.ChartCursorShown >= loop::kCursorMoveN && form_.ChartCursorShown <= loop::kCursorMoveNW;
}

bool WindowForChartClicks::DragCursorShown() const
{
    return form_.ChartCursorShown == loop::kCursorDrag || form_.ChartCursorShown == loop::kCursorDeleteArea;
}

// True while either of two jobs has hold of the pointer: the bearing list is visible, its
// re-anchor button is down and a row has been picked (an index of 0 or more), or the docking
// display is having its anchor moved.
bool WindowForChartClicks::PointerMarkFollows() const
{
    const navtools::brglist::TBrgList* list = BearingListOf(form_);
    if (list != nullptr && list->isVisible() && list->ReanchorDown() && list->ReanchorPick() >= 0) return true;
    const DockingDisplay* docking = DockingOf(form_);
    return docking != nullptr && docking->Docking().anchorBeingMoved;
}

void WindowForChartClicks::ShowNoticeHint(QPoint at) { chartmanager::GlobalNoticeManager.UpdateHint(at.x(), at.y(), form_.MapBox); }

// The lanes box counts by its check mark alone, so the offer stands even when the window that
// holds the box is closed. A visible weather window withdraws it.
bool WindowForChartClicks::LaneEditingOffered() const
{
    const bool lanesShown = form_.WpDlg != nullptr && form_.WpDlg->ckShowLanes != nullptr && form_.WpDlg->ckShowLanes->isChecked();
    const bool weatherShown = weather::WeatherDlg2() != nullptr && weather::WeatherDlg2()->isVisible();
    return lanesShown && !weatherShown;
}

// A click on an on-screen indication with a remedy carries the remedy out and goes no further;
// on an indication without one (or whose remedy does not apply) the chart takes the click.
bool WindowForChartClicks::NoticeTakesClick(QPoint at, MouseButton)
{
    return chartmanager::GlobalNoticeManager.Click(at.x(), at.y(), &notices_);
}

// Gives no point when the own ship's position is not valid, when there is no chart view, or when
// the view cannot place the position on the screen. Callers have to treat these three cases alike,
// as the result does not tell them apart.
std::optional<QPoint> WindowForChartClicks::OwnShipScreen() const
{
    const overlay::OwnShipForOverlay own = overlayWindow_.OwnShip();
    QPoint at;
    if (!own.positionValid || form_.MapBoxView == nullptr || !form_.MapBoxView->GeoToScreen(own.position, at)) return std::nullopt;
    return at;
}

// Passes the position on without looking at positionValid. A caller to whom that matters has to
// ask in another way, as OwnShipScreen does.
ce::GeoPoint WindowForChartClicks::OwnShipPosition() const { return overlayWindow_.OwnShip().position; }
double WindowForChartClicks::OwnShipSpeedKn() const { return overlayWindow_.OwnShip().speedOverGround; }

// ---- Chart ----

chartview::MapView* WindowForChartClicks::MainView() { return form_.MapBoxView; }
int32_t WindowForChartClicks::ScaleStep() const { return form_.Scales.ScaleStep; }
// Only the number is set, held between 0 and kLastScaleStep, so a step of -1 becomes 0. The chart
// changes when ApplyScaleStep is called afterwards.
void WindowForChartClicks::SetScaleStepValue(int32_t step) { form_.Scales.ScaleStep = std::clamp(step, 0, chartmanager::kLastScaleStep); }

// Puts the step left by SetScaleStepValue on the chart and then refreshes the displayed scale, in
// that order, so that the text shows the new scale. Until the scales are connected, it does
// nothing.
void WindowForChartClicks::ApplyScaleStep()
{
    if (!form_.ScalesConnected()) return;
    form_.SetScaleStep(false);
    form_.ShowDisplayedScale();
}

void WindowForChartClicks::ZoomOutOneStep() { form_.ZoomOutBtnClick(nullptr); }

// Lets go of the Auto button on both tool bars. setChecked does not raise the clicked signal, so
// click handlers of these buttons do not run as they would for the operator's own click.
void WindowForChartClicks::ChartMovedByOperator()
{
    for (QToolButton* b : {form_.AutoBtn, form_.AutoBtn2}) b->setChecked(false);
}

// The offset is in pixels from the middle of the chart, while QCursor wants screen coordinates. On
// a chart of 800 by 600, an offset of (10, -20) gives (410, 280) within the widget, which
// mapToGlobal then turns into a place on the screen.
void WindowForChartClicks::MovePointerFromChartCentre(QPoint offset)
{
    if (form_.MapBox == nullptr) return;
    const QPoint centre(form_.MapBox->width() / 2, form_.MapBox->height() / 2);
    QCursor::setPos(form_.MapBox->mapToGlobal(centre + offset));
}

// Answers true only when the chart has really been moved. If no new centre is needed, if there is
// no view, or if the view refuses the centre, the Auto buttons and the pointer are left as they
// were.
bool WindowForChartClicks::FollowDrawnWaypoint(QPoint waypoint, double legCourseDeg)
{
    const std::optional<QPoint> centre = overlay::ComputeFollowCentre(ChartFollowFrame(form_), waypoint, float(legCourseDeg));
    chartview::MapView* view = MainView();
    if (!centre || view == nullptr || !view->SetCenterAtScreenPoint(*centre)) return false;
    ChartMovedByOperator();
    // Moved by drawing: the chart repaint puts the pointer where the route goes on.
    if (form_.OverlayPainter_) form_.OverlayPainter_->Frame().placeCursorOnRouteRequested = true;
    return true;
}

const std::vector<chartmanager::TMapLightSector>& WindowForChartClicks::LightsInView() const { return lights_.Lights(); }

bool WindowForChartClicks::LightSelectionTakesClick(QPoint at, MouseButton button)
{
    constexpr uint8_t kLeftClickMode = 0, kRightClickMode = 1;
    // The light selection knows two modes only: the right button gives 1, and any other button,
    // the middle one included, is treated as a left click.
    return lights_.SelectLightAt(button == MouseButton::Right ? kRightClickMode : kLeftClickMode, at);
}

bool WindowForChartClicks::RendezvousTakesClick(QPoint at)
{
    if (!targets::TheRdvManager().ChartClick(at.x(), at.y())) return false;
    // A new overlay is asked for only when the rendezvous manager used the click; an unused click
    // goes on to the next taker without a repaint.
    overlayPaint_.Request();
    return true;
}

bool WindowForChartClicks::DockingPointTakesClick(QPoint at)
{
    DockingDisplay* docking = DockingOf(form_);
    return docking != nullptr && docking->ChartClickTakes(at);
}

void WindowForChartClicks::WeatherPointGraphAt(const ce::GeoPoint& at) { WeatherGraphChartClick(form_, at); }

// ---- Tool buttons and panels ----

std::array<QToolButton*, 2> WindowForChartClicks::Buttons(ToolButton button) const
{
    // The tool bars come in two forms, and a tool has a button on each, so both are returned
    // together. The route index has a single button, looked up by name in the route bar. Any place
    // in the pair may be null, and callers test for it.
    switch (button) {
    case ToolButton::Query: return {form_.QueryBtn, form_.QueryBtn2};
    case ToolButton::Bearing: return {form_.BearingBtn, form_.BearingBtn2};
    case ToolButton::Track: return {form_.TrackBtn, form_.TrackBtn2};
    case ToolButton::Symbol: return {form_.SymbolBtn, form_.SymbolBtn2};
    case ToolButton::Calc: return {form_.CalcBtn, form_.CalcBtn2};
    case ToolButton::Route: return {form_.RouteBtn, form_.RouteBtn2};
    case ToolButton::Auto: return {form_.AutoBtn, form_.AutoBtn2};
    case ToolButton::RouteIndex: return {form_.RouteBar->findChild<QToolButton*>("btnRtIndex"), nullptr};
    case ToolButton::Ais: return {form_.AisBtn, form_.AisBtn2};
    case ToolButton::Arpa1: return {form_.Arpa1Btn, form_.Arpa1Btn2};
    case ToolButton::Arpa2: return {form_.Arpa2Btn, form_.Arpa2Btn2};
    }
    // Reached only with a value outside the enumerators. Two null pointers make ToolDown answer
    // false and the setters do nothing.
    return {nullptr, nullptr};
}

// Reads the first button alone, which is enough as long as both are set together through
// SetToolDown. Code that checks only the second one would go unseen here.
bool WindowForChartClicks::ToolDown(ToolButton button) const
{
    const QToolButton* first = Buttons(button)[0];
    return first != nullptr && first->isChecked();
}

void WindowForChartClicks::SetToolDown(ToolButton button, bool down)
{
    for (QToolButton* b : Buttons(button))
        if (b != nullptr) b->setChecked(down);
    // The query tool let go: the calculations window's "Select EP for DR" goes up with it.
    if (button == ToolButton::Query && !down)
        if (MarCalcOfWindow* calc = CompositionRoot::MarCalcOf(form_)) calc->PickToolsClosed();
}

void WindowForChartClicks::EnableTool(ToolButton button, bool enabled)
{
    for (QToolButton* b : Buttons(button))
        if (b != nullptr) b->setEnabled(enabled);
}

// The index is kept as a dynamic property on the button. Where the property was never set, the
// empty QVariant converts to 0.
int WindowForChartClicks::AutoButtonImage() const { return form_.AutoBtn->property("imageIndex").toInt(); }

// The bearing tool opens the value entry only while the bearing list window shows.
void WindowForChartClicks::ShowCrossPanel(QPoint at)
{
    const navtools::brglist::TBrgList* list = BearingListOf(form_);
    if (list != nullptr && list->isVisible()) crossPanel_.OpenAt(at, form_.VerticalToolBarMode());
}
void WindowForChartClicks::HideCrossPanel() { crossPanel_.Hide(); }
void WindowForChartClicks::ClearCrossEntry() { crossPanel_.Clear(); }

void WindowForChartClicks::SetBearingHints(const std::string& middle, const std::optional<std::string>& right)
{
    txBrgHintC_->setText(QString::fromStdString(middle));
    // The right-hand text is optional: when it is not given, that label keeps what it showed
    // before. A caller that wants it blank has to pass an empty string.
    if (right) txBrgHintR_->setText(QString::fromStdString(*right));
    form_.pnBrgHint->show();
}

void WindowForChartClicks::HideBearingHints() { form_.pnBrgHint->hide(); }
bool WindowForChartClicks::CompactBearingPanelShown() const { return Shown(form_.BrgPanelY); }
// The value is in tenths of a degree, so 123.4 degrees comes in as 1234. The controls are looked
// up by name on each call, and nothing happens when they do not exist.
void WindowForChartClicks::SetEblSpin(int32_t tenthsOfDegree)
{
    if (auto* controls = form_.findChild<BearingControls*>("BearingControls")) controls->udEBL->SetPosition(tenthsOfDegree);
}
// The calculations window's lines-of-position page takes the measured bearings instead, all but
// the radar cursor's.
void WindowForChartClicks::AddBearingToList(int kind)
{
    constexpr int kRadarCursorBearing = int(navtools::brglist::BearingKind::BearingAndRange);
    navtools::brglist::TBrgList* list = BearingListOf(form_);
    if (list == nullptr) return;
    if (kind != kRadarCursorBearing)
        if (MarCalcOfWindow* calc = CompositionRoot::MarCalcOf(form_)) {
            const navtools::TMarCalc& window = calc->Window();
            // The window has to be visible as well as turned to that page. A closed window still
            // remembers its current page, and without the first test it would keep bearings out of
            // the list.
            if (window.isVisible() && window.PageControl1->currentWidget() == window.TabLop) return;
        }
    list->AddBearing(kind, 0.0);
}

// Turns the radar cursor's bearing and range into a position on the chart and then into a point on
// the screen. A range of zero or less means there is no cursor to show.
std::optional<QPoint> WindowForChartClicks::RadarCursorScreen() const
{
    constexpr double kHundredthsPerNm = 100.0;
    const navtools::brglist::RadarCursorReading radar = RadarCursorOf(form_);
    if (radar.rangeHundredthsNm <= 0 || form_.MapBoxView == nullptr) return std::nullopt;
    ce::GeoPoint at{};
    // The range arrives in hundredths of a nautical mile and the bearing in degrees, while the
    // calculation takes miles and radians: a range of 250 becomes 2.5 miles from the reference
    // point. The result is written into the second argument.
    ce::geo::DirPosComputation(radar.reference, at, ce::geo::deg2rad(radar.bearingDeg), radar.rangeHundredthsNm / kHundredthsPerNm);
    QPoint screen;
    if (!form_.MapBoxView->GeoToScreen(at, screen)) return std::nullopt;
    return screen;
}

// Takes clicks only while the re-anchor button is down. A right click ends the re-anchoring even
// when the list is hidden, so the operator can get out of the mode. Other buttons set the new
// anchor, but only with the list visible; otherwise the click goes on to the chart.
bool WindowForChartClicks::BearingListTakesClick(QPoint at, chartmanager::clicks::MouseButton button)
{
    navtools::brglist::TBrgList* list = BearingListOf(form_);
    if (list == nullptr || !list->ReanchorDown()) return false;
    if (button == chartmanager::clicks::MouseButton::Right) {
        list->ReleaseReanchor();
        return true;
    }
    if (!list->isVisible()) return false;
    list->ReanchorClick(at);
    return true;
}

void WindowForChartClicks::ShowTrueBearings()
{
    auto* controls = form_.findChild<BearingControls*>("BearingControls");
    if (controls == nullptr || !controls->btnBrgTrue->isChecked()) return;
    // The button is put up first and its click method called by hand, because setChecked does not
    // raise the clicked signal. The method thus runs with the button already in its new state. A
    // button that is up already is left alone, so repeated calls do not toggle the display.
    controls->btnBrgTrue->setChecked(false);
    controls->btnBearTRClick(controls->btnBrgTrue);
}

void WindowForChartClicks::ShowArrivalPanel(bool cpa)
{
    QWidget* shown = cpa ? form_.CpaPanel : form_.EtaPanel;
    QWidget* hidden = cpa ? form_.EtaPanel : form_.CpaPanel;
    // The other panel is hidden before this one is shown, so the two never stand on the chart
    // together. raise then brings the panel above its sibling widgets.
    hidden->hide();
    shown->show();
    shown->raise();
}

void WindowForChartClicks::HideArrivalPanels()
{
    form_.EtaPanel->hide();
    form_.CpaPanel->hide();
}

// The side panel stacks its blocks anew as the read-out comes and goes.
void WindowForChartClicks::ShowRoutePanel()
{
    form_.RoutePanel->show();
    form_.ArrangeDataPanels(0);
}
void WindowForChartClicks::HideRoutePanel()
{
    form_.RoutePanel->hide();
    form_.ArrangeDataPanels(0);
}
void WindowForChartClicks::LayoutPanels() { form_.LayoutPanels(); }

// The tool bar in use decides which of the two zoom panels gets the keyboard. With both bars
// hidden, the focus stays where it is.
void WindowForChartClicks::FocusZoomPanel()
{
    if (Shown(form_.ToolBar1)) form_.ZoomPanel->setFocus();
    else if (Shown(form_.ToolBar2)) form_.ZoomPanel2->setFocus();
}

void WindowForChartClicks::UpdateCursorReadouts() { cursorPanels_.UpdateCursorBearingDistance(true); }
// Both this and RequestOverlayRedraw only ask for a paint. The painting itself happens in the
// callback given to overlayPaint_ in the constructor, which also carries out the held-back store
// write.
void WindowForChartClicks::PaintOverlay() { overlayPaint_.Request(); }
void WindowForChartClicks::RequestOverlayRedraw() { overlayPaint_.Request(); }

std::vector<QPoint> WindowForChartClicks::InfoLabelPoints() const
{
    // The points stand in the order of InfoLabelList, one for each label, so an index found here
    // is also the label's index in that list until the list changes.
    std::vector<QPoint> points;
    points.reserve(overlay::InfoLabelList.size());
    for (const overlay::infolabeltyp& label : overlay::InfoLabelList) points.emplace_back(label.x, label.y);
    return points;
}

bool WindowForChartClicks::HoverTideStation(std::optional<QPoint> pointer)
{
    // The namespace has to be written out: inside this class the plain name finds the member
    // itself and hides the free function. Without a tide manager, no station is hovered.
    return form_.TideManager && mainwindow::HoverTideStation(*form_.TideManager, pointer);
}

bool WindowForChartClicks::TideStationTakesClick(QPoint at)
{
    if (!tideWindow) return false;
    // No prediction server station there: a tide or stream object of the charts.
    if (!form_.TideManager || !HoverTideStation(at)) return false;
    const tides::TTManager& m = *form_.TideManager;
    // The hover test above comes first because the station is read from the manager's hover
    // fields. A valid tide hover wins over a stream hover. Where the chosen one has no station,
    // the click is not taken and others may have it.
    const tides::TTStation* station = m.HoverTideValid ? m.HoverTide.Station : m.HoverStream.Station;
    if (!station) return false;
    tideWindow->StationClicked(station->Number);
    return true;
}

bool WindowForChartClicks::ShowPiracyIncidents(const std::vector<ce::GeoId>& keys)
{
    PiracyWindow* piracy = PiracyWindowOf(form_);
    return piracy != nullptr && piracy->ShowIncidents(keys);
}

void WindowForChartClicks::ShowChartTideObject(const ce::GeoId& key)
{
    if (tideWindow) tideWindow->ShowChartTideObject(key);
}

// ---- Questions and routes ----

bool WindowForChartClicks::AskYesNo(const std::string& text)
{
    // Only an explicit Yes counts as consent. The call returns after the box has been answered, so
    // the click that led to the question waits for it.
    return vcl::ShowMessageBox(text, kQuestionCaption, vcl::MB_YESNO | vcl::MB_ICONQUESTION | vcl::MB_TASKMODAL | vcl::MB_TOPMOST) ==
           vcl::IDYES;
}

std::string WindowForChartClicks::AuxText(const std::string& key) const
{
    return form::LanguageText(form::LanguageTextSlotOf(kAuxTextSection, key), "");
}

// A monitored route is replaced from the chart only when the operator agrees to stop monitoring;
// the shown route's check findings go with it.
bool WindowForChartClicks::StopRouteMonitoring() { return StopRouteMonitoringAsked(form_); }

bool WindowForChartClicks::RouteMonitoringActive() const { return form_.RouteMonitoringWork().PrimaryRouteActive(); }
// Both conditions are needed: track control that is on without an active primary route does not
// count as steering the monitored route.
bool WindowForChartClicks::MonitoredRouteSteered() const { return RouteMonitoringActive() && sentences::TrackControlIsOn(); }
int WindowForChartClicks::AutopilotType() const { return core::SettingsBlock.tc_ap_type; }
bool WindowForChartClicks::RouteWarningWhileMonitored() const
{
    // Monitoring itself is not asked about here. The answer rests on what is on the screen: the
    // waypoint panel is shown and WpErrPanel is visible.
    return form_.WaypointPanelShown() && form_.WpErrPanel != nullptr && form_.WpErrPanel->isVisible();
}
void WindowForChartClicks::StartRouteCheck() { form_.StartRouteCheck(); }

// The route tool's Finish, as the route tool bar's Finish button.
void WindowForChartClicks::FinishRouteEditing()
{
    FlushStoreWrite();  // Finish reloads the route from the store
    form_.RtOkExecute(nullptr);
}

void WindowForChartClicks::DropLibraryRoute() { mainwindow::DropLibraryRoute(form_); }

// Gives access to the store's writes, or null when there is no store or it is not open. The
// drawing state is copied over on each call, so the result should be fetched anew for each write
// and not kept: a kept pointer would write with the point number and order of an earlier click.
overlay::ObjectStoreWrites* StoreWritesOfClicks(TForm1& form, const chartmanager::clicks::ChartClickState& state)
{
    MarinerObjects* objects = form.MarinerObjectStore();
    if (objects == nullptr || !objects->open) return nullptr;
    // What the writes read of the tools: the point being drawn, the line tool's mode and the
    // order in which the route was picked.
    overlay::StoreDrawingState& drawing = objects->window.drawing;
    drawing.pointNumber = state.DrawPointIndex;
    drawing.drawingMode = state.LineEditMode;
    drawing.routeOrder = state.RouteForward;
    return &objects->writes;
}

void WindowForChartClicks::FlushStoreWrite()
{
    if (!pendingStoreWrite_) return;
    // The write is taken out of the member before it runs, so a flush reached from inside it finds
    // nothing and cannot run it a second time. The member is set to null explicitly because a
    // moved-from std::function has no specified content.
    const auto write = std::move(pendingStoreWrite_);
    pendingStoreWrite_ = nullptr;
    // The store is looked up at this moment, not when the write was queued, as it may have closed
    // in between. The write then receives null and has to deal with that itself.
    write(clicks_ != nullptr ? StoreWritesOfClicks(form_, clicks_->State) : nullptr);
}

// Needs an attached handler, whose state it reads without a test, unlike FlushStoreWrite. A null
// result is traced here, and callers then fall back on the route record or leave the store out.
overlay::ObjectStoreWrites* WindowForChartClicks::StoreWrites()
{
    FlushStoreWrite();  // every store access comes after the write the last press left
    overlay::ObjectStoreWrites* writes = StoreWritesOfClicks(form_, clicks_->State);
    if (writes == nullptr) win::Trace("TForm1::MapBoxClick", "the object store is not open: drawn and edited points are kept in the route alone");
    return writes;
}

// The point goes into the object store and into the route record at the drawing's point number.
bool WindowForChartClicks::StoreObjectPoint(const ce::GeoPoint& at, int kind, bool failOnDuplicate)
{
    const int32_t number = clicks_->State.DrawPointIndex;
    // Drawing point numbers start at 1 and array places at 0. The range is checked here because
    // the number serves as an index below: point 1 goes to waypoints[0], and a number of 0 or
    // beyond kRouteMaxWaypoints touches no waypoint.
    const bool routePoint = kind == chartmanager::clicks::kStoreRoutePoint && number >= 1 && number <= core::kRouteMaxWaypoints;
    if (overlay::ObjectStoreWrites* writes = StoreWrites()) {
        // A refusal by the store, for instance of a duplicate when failOnDuplicate is set, ends
        // the method before the waypoint's number is written.
        if (!writes->StoreObjectPoint(at, kind, failOnDuplicate)) return false;
    } else if (routePoint) {
        // With no open store, the route record is filled in directly, so drawing goes on without
        // it. The count becomes the point's number: storing point 3 leaves a route of 3 waypoints,
        // whatever the count was before.
        core::R_typ& route = chartmanager::clicks::WorkedRoute();
        core::WP_typ& wp = route.waypoints[number - 1];
        wp.lon = at.lon;
        wp.lat = at.lat;
        wp.screenX = clicks_->State.CursorPoint.x();
        wp.screenY = clicks_->State.CursorPoint.y();
        route.count = number;
    }
    // The waypoint's own number counts from 0, so drawing point 3 is stored in waypoints[2] with
    // the number 2. This is done with and without the store.
    if (routePoint) chartmanager::clicks::WorkedRoute().waypoints[number - 1].number = uint16_t(number - 1);
    return true;
}

bool WindowForChartClicks::RewriteStoredPoint(int32_t number, const ce::GeoPoint& at, uint8_t legGeometry)
{
    // Does two jobs: it tells whether the store is open now, and it carries out a write still
    // waiting from an earlier move. The assignment to pendingStoreWrite_ below therefore never
    // replaces a write that has not been done.
    overlay::ObjectStoreWrites* writes = StoreWrites();
    if (writes == nullptr) return false;
    const core::R_typ& route = chartmanager::clicks::WorkedRoute();
    const int index = clicks_->State.MovedWaypoint - 1;
    // The stored point before this one is the waypoint before it in the stored order.
    const int before = clicks_->State.RouteForward ? index - 1 : index + 1;
    overlay::ObjectStoreWrites::RoutePointMove move{.legGeometry = legGeometry};
    // The first point in the stored order has no predecessor. The previous leg's geometry then
    // keeps its default in the move.
    if (before >= 0 && before < route.count) move.previousLegGeometry = route.waypoints[before].legGeometry;
    // The chart shows the waypoint at its new place first; the store's write (a synchronous
    // commit to disk) follows right after the overlay repaint this press asks for.
    pendingStoreWrite_ = [id = route.routeId, number, at, move](overlay::ObjectStoreWrites* writes) {
        if (writes == nullptr) win::LogError("TForm1::MapBoxClick", "the object store closed before a moved waypoint was stored");
        else writes->MoveStoredPoint(id, number, at, &move);
    };
    overlayPaint_.Request();
    // True means the write has been queued, not that the store has accepted it. A store that
    // closes before the flush shows up only in the error log.
    return true;
}

void WindowForChartClicks::RewriteStoredLegValues(int32_t number, uint16_t turnRadius, uint16_t lane)
{
    // A point missing from the store is skipped: the route in hand keeps the new values.
    if (overlay::ObjectStoreWrites* writes = StoreWrites())
        writes->RewriteLegValues(chartmanager::clicks::WorkedRoute().routeId, number, turnRadius, lane);
}

void WindowForChartClicks::DeleteStoredWaypoint(int32_t number)
{
    core::R_typ& route = chartmanager::clicks::WorkedRoute();
    // StoreWrites is called before the route's state is looked at, so a waiting write is done in
    // either case. The store does the deletion only for a route being edited; in other states, or
    // without an open store, the record alone is changed below.
    if (overlay::ObjectStoreWrites* writes = StoreWrites(); writes != nullptr && route.state == chartmanager::clicks::kRouteEditing) {
        writes->InsertDeleteWaypoint(number, false);  // the route in hand follows the store
        return;
    }
    const int index = number - 1;
    if (index < 0 || index >= route.count) return;
    // Closes the gap by moving the later waypoints down one place. With 5 waypoints and number 2,
    // the index is 1: places 2 to 4 move to 1 to 3, the count drops to 4, and place 4, now unused,
    // is reset so that no old data stays behind the end.
    std::move(route.waypoints + index + 1, route.waypoints + route.count, route.waypoints + index);
    route.waypoints[--route.count] = core::WP_typ{};
}

void WindowForChartClicks::LineChanged()
{
    if (objects::TListDlg* list = ProgramWindow<objects::TListDlg>()) list->ObjectRedrawn();
}

// The route editor's table follows the route: while a route is drawn it grows to the waypoints
// placed so far and one row more, where the next waypoint follows the cursor, and that row is
// the current one.
void WindowForChartClicks::RouteChanged()
{
    overlayPaint_.Request();
    if (objects::TListDlg* list = ProgramWindow<objects::TListDlg>()) list->ObjectRedrawn();
    objects::TWpDlg* table = form_.WpDlg.get();
    if (table == nullptr) return;
    const core::R_typ& route = chartmanager::clicks::WorkedRoute();
    table->UpdateRoute(true);
    // The rows below are for drawing alone. When an existing route is edited, the table has been
    // updated by now and the operator's current row stays as it is.
    if (route.state != chartmanager::clicks::kRouteDrawing) return;
    const int nextRow = clicks_->State.DrawPointIndex + 1;
    // Two rows more than waypoints: the header and the row for the next one. With 3 waypoints
    // placed and DrawPointIndex 3, the grid has at least 5 rows, 0 to 4, and row 4 becomes
    // current. It only grows here and is never cut, so the current row is limited to the last row
    // that exists.
    if (table->Grid->RowCount() < route.count + 2) table->Grid->SetRowCount(route.count + 2);
    table->Grid->SetRow(std::min(nextRow, table->Grid->RowCount() - 1));
}

void WindowForChartClicks::UpdateWaypointRow(int index)
{
    if (form_.WpDlg != nullptr) form_.WpDlg->UpdateGridRow(index);
}

// The editor's first row is its header: waypoint i stands in row i + 1.
void WindowForChartClicks::ShowWaypointInEditor(int index)
{
    objects::TWpDlg* table = form_.WpDlg.get();
    if (table == nullptr || !table->isVisible() || index + 1 >= table->Grid->RowCount()) return;
    table->Grid->SetRow(index + 1);
}

void WindowForChartClicks::FocusPositionWindow()
{
    auto* position = form_.findChild<objects::TPositionDlg*>("PositionDlg");
    if (position == nullptr || !position->isVisible()) return;
    // The window is made active before it takes the focus, as a widget receives keys only while
    // its window is the active one.
    position->activateWindow();
    position->setFocus();
}

// ---- Routes picked on the chart ----

// The object list offers the routes while it is shown; the add button is not part of this
// window, so only the pick button counts as a route button.
bool WindowForChartClicks::RoutePickOnChart() const
{
    const MarinerObjects* objects = form_.MarinerObjectStore();
    const bool listOffered = objects != nullptr && objects->objectList != nullptr && Shown(objects->objectList.get());
    const auto down = [this](const char* name) {
        const auto* button = form_.findChild<QToolButton*>(QString::fromLatin1(name));
        return button != nullptr && button->isChecked();
    };
    // Routes are picked on the chart in two cases: the pick mode is on and the object list is not
    // shown, or neither route button is down. With the mode on, the list shown and btnPickRt down,
    // the answer is false. A button that does not exist counts as up.
    return (clicks_->State.PickRouteOnChart && !listOffered) || (!down("btnPickRt") && !down("btnAddRt"));
}

bool WindowForChartClicks::TakePickedRoute(int32_t id, bool forward)
{
    // A waypoint moved just before has to be in the store before a route is read from it, or the
    // load would bring back its old place.
    FlushStoreWrite();
    MarinerObjects* objects = form_.MarinerObjectStore();
    if (objects == nullptr || !objects->open || objects->objectListSide == nullptr) return false;
    core::R_typ& route = chartmanager::clicks::WorkedRoute();
    objects::RouteLoadOptions options = objects->objectListSide->RouteLoadChoices();
    options.forward = forward;
    if (objects->objectList != nullptr) options.retourCaption = objects->objectList->btnRetour->text().toStdString();
    // The route in hand is emptied before the load, so nothing of the former route mixes with the
    // new one. When the load fails, the former route is not brought back, and the caller learns of
    // it through false.
    ClearWaypoints(route);
    route.routeId = 0;
    objects::RouteLoadOutcome outcome;
    if (!objects->store.LoadStoredRoute(id, route, options, outcome)) {
        win::LogError("TForm1::MapBoxClick", "route " + std::to_string(id) + ", picked on the chart, is not in the object store");
        return false;
    }
    // Only an idle route becomes selected. A state that the load itself has set is kept.
    if (route.state == chartmanager::clicks::kRouteIdle) route.state = chartmanager::clicks::kRouteSelected;
    objects->objectListSide->ReleaseRouteToolButtons();
    objects->objectListSide->RouteTaken();
    form_.UpdateDataCopyOptions();
    return true;
}

void WindowForChartClicks::WarnOperator(const std::string& text, const std::string& caption)
{
    vcl::ShowMessageBox(text, caption, vcl::MB_OK | vcl::MB_ICONEXCLAMATION | vcl::MB_TASKMODAL | vcl::MB_TOPMOST);
}

// ---- The monitored route ----

int32_t WindowForChartClicks::MonitorToWaypoint() const { return form_.RouteMonitoringWork().Monitor().State().ToWaypoint; }

int32_t WindowForChartClicks::MonitorNextWaypoint()
{
    routemonitor::RouteMonitor& monitor = form_.RouteMonitoringWork().Monitor();
    // A reference into the monitor's state, so the waypoint found is remembered and not just
    // returned. -1 stands for none chosen yet; while it stays at -1, each call searches again, and
    // after that the stored choice is returned as it is.
    int32_t& next = monitor.MutableState().EtaWaypoint;
    if (next == -1) next = monitor.NextValidWaypoint(core::PrimaryRoute);
    return next;
}

void WindowForChartClicks::SetMonitorNextWaypoint(int32_t waypoint)
{
    routemonitor::RouteMonitorState& state = form_.RouteMonitoringWork().Monitor().MutableState();
    state.EtaWaypoint = waypoint;
    state.ShownEtaWaypoint = -1;  // the route texts follow at the next pass
    overlayPaint_.Request();
    if (TideWindowOfWindow* tide = CompositionRoot::TideWindowOf(form_)) tide->RefreshSafePage();
}

void WindowForChartClicks::FollowMonitorNextWaypoint(bool operatorClick)
{
    const int32_t next = form_.RouteMonitoringWork().Monitor().State().EtaWaypoint;
    // The editor's row is moved only when the primary route is the active one, since the waypoint
    // index belongs to that route and would point at an unrelated row of another. Row next + 1 has
    // to exist: with 5 rows, waypoint 3 is the last that can be shown.
    if (objects::TWpDlg* editor = form_.WpDlg.get();
        next >= 0 && Shown(editor) && editor->Grid != nullptr && core::ActiveRoute == &core::PrimaryRoute &&
        next + 1 < editor->Grid->RowCount())
        editor->Grid->SetRow(next + 1);
    RefreshEtaListWhenShown(form_);
    // The waypoint tide window follows only a click by the operator. When the waypoint advances by
    // itself, that window is left alone, while the arrival list is refreshed either way.
    if (TideWindowOfWindow* tide = CompositionRoot::TideWindowOf(form_); operatorClick && tide != nullptr)
        tide->UpdateWaypointTideWindow();
}

void WindowForChartClicks::ShiftMonitoredWaypoints(int32_t index, int32_t by)
{
    routemonitor::RouteMonitorState& state = form_.RouteMonitoringWork().Monitor().MutableState();
    // Keeps the monitored indices on the same waypoints after an insertion or a removal. With
    // index 3 and by 1, a ToWaypoint of 5 becomes 6, while an EtaWaypoint of 2 lies before the
    // change and stays. An index is never pushed below 0, and an EtaWaypoint of -1 stays unset for
    // any index from 0 up.
    if (state.ToWaypoint >= index) state.ToWaypoint = std::max(0, state.ToWaypoint + by);
    if (state.EtaWaypoint >= index) state.EtaWaypoint = std::max(0, state.EtaWaypoint + by);
    state.ShownEtaWaypoint = -1;
    // The program-wide index is a copy of ToWaypoint and has to be set again after each shift, or
    // its readers would go on with the old waypoint.
    core::CurrentWaypointIndex = state.ToWaypoint;
}

bool WindowForChartClicks::MonitorStartPickMode() const
{
    return form_.RouteMonitoringWork().Monitor().State().JoinSelectionRequest;
}

void WindowForChartClicks::MonitoredRouteRestarted(int32_t index, bool waypointHit)
{
    loop::RequestRouteMonitoringStart();  // monitoring starts again on the changed route
    // The active route is exchanged just for the duration of the call and then put back, so the
    // rest of the window keeps working on the route it had. The saved pointer is also used below
    // to tell whether the editor was showing the primary route.
    core::R_typ* const active = core::ActiveRoute;
    core::ActiveRoute = &core::PrimaryRoute;  // the check runs on the route in hand
    form_.StartRouteCheck();
    core::ActiveRoute = active;
    if (form_.WpDlg) {
        objects::RouteTable& table = form_.WpDlg->Table();
        // The route in hand no longer matches the stored one: the editor writes none of its edits.
        table.noStoreWrite = 2;
        // The arrival time typed for a waypoint stays with that waypoint (the editor's row i + 1
        // shows waypoint i); it goes with a waypoint dropped or replaced by the click.
        if (active == &core::PrimaryRoute && table.etaAnchorRow > 0) {
            // Table rows and waypoints differ by one because of the header. A typed time in row 5
            // belongs to waypoint 4; if that waypoint is number 3 after the restart, the time
            // moves to row 4. A negative result means the waypoint is gone, and row and time are
            // both set to -1.
            const int32_t kept = chartmanager::clicks::WaypointAfterStartAtOwnShip(table.etaAnchorRow - 1, index, waypointHit);
            table.etaAnchorRow = kept < 0 ? -1 : kept + 1;
            if (kept < 0) table.EtaAnchorTime = -1;
        }
    }
    RouteChanged();  // the route is edited: the editor and the object list follow it
    // Sets the arrival waypoint to the last one of the changed route. The former choice was an
    // index into the old numbering and may no longer exist.
    SetMonitorNextWaypoint(core::PrimaryRoute.count - 1);
    // The check panel's stretch measures the waypoints the operator picked, at their new places.
    if (const chartmanager::clicks::CheckRangeEnds ends = CheckRange(); ends.Complete())
        SetCheckRange(chartmanager::clicks::CheckRangeAfterStartAtOwnShip(ends, index, waypointHit));
}

// The panel's ends count only while it shows them.
chartmanager::clicks::CheckRangeEnds WindowForChartClicks::CheckRange() const
{
    if (form_.ChkWp == nullptr || !Shown(form_.pnChkWp)) return {};
    return {form_.ChkWp->FromPoint, form_.ChkWp->ToPoint};
}

double WindowForChartClicks::CheckEndTime(int32_t end) const
{
    // No end gives the time 0. This is tested before the comparison with the monitored waypoint,
    // so a missing end is never taken for a waypoint already passed.
    if (end == chartmanager::clicks::kCheckEndNone) return 0;
    // The own ship and waypoints already behind it are given the present time, as there is no
    // arrival left to forecast. With ToWaypoint 4, end 2 gives now and end 4 gives its expected
    // arrival.
    if (end == chartmanager::clicks::kCheckEndOwnShip || end < MonitorToWaypoint())
        return win::OleDateFromTime(std::chrono::system_clock::now());
    return form_.EtaAtWaypoint(end);
}

void WindowForChartClicks::SetCheckRange(const chartmanager::clicks::CheckRangeEnds& ends)
{
    RouteCheckPanel* panel = form_.ChkWp;
    if (panel == nullptr) return;
    // The ends are stored before anything is shown or refreshed, because the steps below read them
    // through the panel. The order matters: ends, visibility, times, layout, and then the windows
    // that depend on the range.
    panel->FromPoint = ends.CheckRangeFrom;
    panel->ToPoint = ends.CheckRangeTo;
    // An incomplete pair hides the panel. CheckRange then reports no ends at all, even though the
    // panel still holds the one that was given.
    form_.pnChkWp->setVisible(ends.Complete());
    if (Shown(panel->pnChkSTGSet)) panel->btnChkStgSetCancelClick();
    // Both times are worked out once, at this call. They do not move on with the clock or with a
    // new forecast until the range is set again.
    panel->Etd = CheckEndTime(ends.CheckRangeFrom);
    panel->Eta = CheckEndTime(ends.CheckRangeTo);
    // The panels are laid out after the visibility has been settled, so the space of a hidden
    // check panel is given back and a shown one finds its place.
    form_.LayoutPanels();
    form_.UpdateRouteCheckPanel(-1, -1);
    RefreshEtaListWhenShown(form_);
    if (TideWindowOfWindow* tide = CompositionRoot::TideWindowOf(form_)) {
        tide->UpdateWaypointTideWindow();
        tide->RefreshSafePage();
    }
    overlayPaint_.Request();
}

// ---- Pick report ----

void WindowForChartClicks::ShowPickReport(const std::vector<chartview::goGUID>& objects, const ce::GeoPoint& at,
                                          const std::string& caption)
{
    chartmanager::TCM93Inspector* inspector = form_.CM93Inspector.get();
    if (inspector == nullptr) return;
    // An inspector already shown keeps its place; the keyboard goes to the legend of its pick
    // report when that shows, else to the inspector.
    QWidget* focus = inspector;
    if (inspector->isVisible()) {
        auto* legend = form_.findChild<chartmanager::TLegend*>("Legend");
        // The legend is a window for other uses too, so it takes the keyboard only while it is in
        // pick report mode.
        if (legend != nullptr && legend->isVisible() && legend->PickReportMode) focus = legend;
    } else {
        // The overlay notices of an earlier pick make way for the chart's report, also when the
        // overlay is no longer drawn and so took no part in this pick.
        if (AioInspectorOfWindow* aio = AioInspectorOf(form_); aio != nullptr && aio->window) aio->window->hide();
        inspector->show();  // its show docks it to the window's bottom
    }
    focus->activateWindow();
    focus->setFocus();
    inspector->setWindowTitle(QString::fromStdString(caption));
    // The picked position is stored before the objects are handed over, so that anything reading
    // it while the report is built finds this pick and not the previous one.
    form_.PickPosition = at;
    inspector->ShowObjects(objects, nullptr, false);
}

// The query tool let go: the windows of its pick reports go, and the calculation window's
// dead-reckoning pick with them.
void WindowForChartClicks::HidePickReport()
{
    if (form_.CM93Inspector) form_.CM93Inspector->hide();
    if (AioInspectorOfWindow* aio = AioInspectorOf(form_); aio != nullptr && aio->window) aio->window->hide();
    if (MarinerObjects* objects = form_.MarinerObjectStore()) objects->window.HideInformationWindow();
    if (MarCalcOfWindow* calc = CompositionRoot::MarCalcOf(form_)) calc->Window().btnSetDR->setChecked(false);
}

// Hands over the click both as a screen point and as a position. Without an inspector the answer
// is false, and the click remains for the next taker.
bool WindowForChartClicks::AioInspectorTakesClick(QPoint at, const ce::GeoPoint& position)
{
    AioInspectorOfWindow* aio = AioInspectorOf(form_);
    return aio != nullptr && aio->TakeChartClick(at, position);
}

}  // namespace korvan::mainwindow
