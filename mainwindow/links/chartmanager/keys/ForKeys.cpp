/*
 * Takes key and wheel events meant for the main window and carries out key commands through the
 * window's own controls, handlers and chart view. An application-wide event filter picks out those
 * events, translates the keys and hands them to the key commands; what the commands leave
 * unhandled goes on to the focused control as usual. The window link answers questions about
 * focus, panels, settings and own ship, and performs the actions. Many of these set a button's
 * checked state first and then call its handler directly, because checking a button from code
 * emits no click. Chart moves run between BeginUpdate and EndUpdate and then ask the main loop for
 * a view change.
 */
#include "mainwindow/links/chartmanager/keys/ForKeys.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDateTime>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QToolButton>
#include <QWheelEvent>

#include <cmath>
#include <filesystem>
#include <iterator>
#include <string>

#include "chartmanager/MapManager.h"
#include "chartmanager/WindowColours.h"
#include "chartmanager/clicks/ChartClicks.h"
#include "chartview/MapView.h"
#include "core/helpers/AcknowledgeAction.h"
#include "core/helpers/ManagerCallbacks.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "core/startup/DriverLibraries.h"
#include "core/startup/StartupState.h"
#include "mainwindow/navtools/BearingControls.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/toolbars/TDefaultsWin.h"
#include "mainwindow/chartarea/ScreenTestPanel.h"
#include "mainwindow/links/chartmanager/ForChartLegendWindows.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/links/routefiles/ForRouteLibraryDialogs.h"
#include "mainwindow/links/routemonitor/ForRouteMonitor.h"
#include "mainwindow/frame/ProgramWindow.h"
#include "mainwindow/routes/RouteBarSteps.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/messages/TimeZeroLinkForWindow.h"
#include "mainwindow/root/CompositionRoot.h"
#include "outside/chartengine/geo/Units.h"
#include "reports/navprogram/TZManager.h"
#include "mainwindow/toolbars/WindowOpeners.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/form/ToolBarItems.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "mainwindow/loop/MainLoopState.h"
#include "objects/windows/TDbObjWindow.h"
#include "objects/windows/TSymbDlg.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/ProgramWindowFront.h"
#include "platform/vcl/UpDown.h"
#include "platform/win/Bus.h"
#include "platform/win/Paths.h"
#include "platform/win/PlatformIni.h"
#include "platform/win/Process.h"
#include "platform/win/Trace.h"
#include "sentences/SentenceLayerNeeds.h"
#include "sentences/input/InputReading.h"

namespace korvan::mainwindow {

namespace fk = chartmanager::keys;
using fk::KeyButton;

namespace {

// The main window's fields that keep their keys while they have the focus: all of them for
// key-down and key-up, the first thirteen for characters.
constexpr const char* kKeyFields[] = {
    "mePosOffsN", "mePosOffsE", "edDRcrs", "edDRspd", "edCross", "edDraught", "edWheelover",
    "edChkWp", "edChkStgTtgSTG", "dtpChkStgSetDate", "dtpChkStgSetTime", "edSafetyContour", "edSafetyDepth",
    "edEBL", "edVRM", "edCSShallowCont", "edCSDeepCont", "edCEBLcrs", "edCEBLturn", "edCEBLdist",
};
// The count ties the field table to its order: edSafetyDepth at index 12 is the last field that
// also keeps characters, and edEBL at index 13 the first that does not. A field inserted before
// edEBL needs this number raised with it.
constexpr size_t kCharacterFields = 13;

// By EditBar: the bar's Finish button and its handler.
struct EditBarFinish {
    // Pointers to members let the table be a constant while the button is read from the form at
    // the moment of use, when it may still be null.
    QToolButton* TForm1::*ok;
    void (TForm1::*execute)(QObject* sender);
};
// FinishEditBar indexes this table with the cast EditBar value, so the rows must stay in the order
// of that enumeration.
constexpr EditBarFinish kEditBarFinish[] = {
    {&TForm1::btnRtOk, &TForm1::RtOkExecute},
    {&TForm1::btnSyOk, &TForm1::SyOkExecute},
    {&TForm1::btnLiOk, &TForm1::LiOkExecute},
};

constexpr int kRouteBarIdleSeconds = 60;

// F7 and F8 without their bar: the mariner objects window opens the bar, as its edit buttons do;
// then the bar's draw button is pressed.
struct EditBarStart {
    void (objects::TSymbDlg::*open)();
    QToolButton* TForm1::*draw;
    void (TForm1::*execute)(QObject* sender);
};
constexpr EditBarStart kSymbolBarStart{&objects::TSymbDlg::btnEditSymbClick, &TForm1::btnSyDraw, &TForm1::sy_drawExecute};
constexpr EditBarStart kLineBarStart{&objects::TSymbDlg::btnEditLineClick, &TForm1::btnLiDraw, &TForm1::LiDrawExecute};

// Opens an edit bar by way of the mariner objects window and then starts drawing, as if the user
// had pressed the bar's draw button.
void StartEditBar(TForm1& form, const EditBarStart& start)
{
    objects::TSymbDlg* objects = ProgramWindow<objects::TSymbDlg>();
    QToolButton* draw = form.*start.draw;
    // Both are tested before the bar opens, so a missing draw button does not leave an open bar
    // with no drawing started.
    if (objects == nullptr || draw == nullptr) return;
    (objects->*start.open)();
    // Checking the button changes its look and state but emits no clicked signal, so the handler
    // is called right after, with the button as its sender.
    draw->setChecked(true);
    (form.*start.execute)(draw);
}

// By KeyButton: the button's name; its twin carries the suffix 2.
constexpr const char* kButtonNames[] = {
    "AutoBtn", "StdBtn", "UserBtn", "btnPosition", "AisBtn", "ConningBtn", "WeatherBtn", "RadarBtn",
    "BearingBtn", "Arpa1Btn", "QueryBtn", "ToolBtn", "RouteBtn", "DefBtn", "Abtn", "Bbtn",
    "Cbtn", "Dbtn", "Ebtn", "Fbtn", "Gbtn", "Wbtn",
};
// Button names are looked up by the enumeration's value, and Global must be its last one. The
// check catches a missing or extra name, but not two names swapped.
static_assert(std::size(kButtonNames) == size_t(KeyButton::Global) + 1);

// The name-base program that F3 brings up: its window's title, and where it and its base lie on
// the C: drive.
constexpr const char* kNameBaseTitle = "srncloc";
// Both paths are relative to the C: drive and are resolved in BringUpNameBase.
constexpr const char* kNameBaseProgram = "srncname/vdf5/dfrun.exe";
constexpr const char* kNameBaseFile = "srncname/namebase/srncloc1.vd5";

// By WheelField: the edit and its up-down.
constexpr std::pair<const char*, const char*> kWheelFields[] = {
    {"edDraught", "udDraught"}, {"edSafetyContour", "udSafetyContour"}, {"edSafetyDepth", "udSafetyDepth"},
    {"edTimeZone", "udTimeZone"}, {"edWheelover", "udWheelover"},       {"edXfact", "udXfact"},
};

// The combos whose lists a handled key closes, and those that keep Up and Down while dropped.
constexpr const char* kClosedCombos[] = {"Daylight", "DispMode", "cbFwd", "cbBoatVector", "cbSector"};
constexpr const char* kVerticalCombos[] = {"Daylight", "Daylight2", "DispMode", "DispMode2",
                                           "cbFwd",    "cbBoatVector", "cbSector", "dtLogDate"};

// Windows of other subsystems whose presence changes the keys.
constexpr char kAntiGroundingWindow[] = "TAntiGroundingAlerts";
constexpr char kQueryWindow[] = "TQueryWin";

constexpr double kMaxLatitudeDeg = 90.0;
// Added to days since 1970 to give days since 1899-12-30, the day count that NowDays returns.
constexpr int kOleDateEpochOffsetDays = 25569;   // 1899-12-30 .. 1970-01-01
constexpr double kSecondsPerDay = 86400.0;

// Accepts null and widgets that are no combo box; both count as not dropped, so callers can pass
// the result of a name lookup untested.
bool Dropped(const QWidget* widget)
{
    const auto* combo = qobject_cast<const QComboBox*>(widget);
    return combo != nullptr && combo->view() != nullptr && combo->view()->isVisible();
}

// Finds a window by its object name among all top-level widgets, so this code needs no header of
// the subsystem that owns it. A window that exists but is hidden does not count.
bool TopLevelShown(const char* name)
{
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible()) return true;
    return false;
}

}  // namespace

WindowForKeys::~WindowForKeys() = default;

// Searches the form's whole child tree and gives null when no widget has the name; callers must
// allow for that.
QWidget* WindowForKeys::Named(const char* name) const { return form_.findChild<QWidget*>(QString::fromLatin1(name)); }

// Visibility is judged relative to the form: a panel counts as shown when neither it nor a parent
// below the form is hidden, even while the form itself is not on the screen.
bool WindowForKeys::Shown(const char* name) const
{
    const QWidget* widget = Named(name);
    return widget != nullptr && widget->isVisibleTo(&form_) && !widget->isHidden();
}

// Gives the button and its twin, for example AutoBtn and AutoBtn2. Either may be null, so both
// entries need a test before use.
std::array<QToolButton*, 2> WindowForKeys::Buttons(KeyButton button) const
{
    const QString name = QString::fromLatin1(kButtonNames[size_t(button)]);
    return {form_.findChild<QToolButton*>(name), form_.findChild<QToolButton*>(name + QLatin1Char('2'))};
}

// To be called after the chart centre has moved: it restarts the redraw watch from zero and asks
// the main loop to take up the changed view.
void WindowForKeys::ResetChartMovedTime()
{
    core::ChartRedrawWatch = 0;
    loop::RequestViewChanged();
}

bool WindowForKeys::StartupComplete() const { return core::StartupComplete; }

void WindowForKeys::RegisterOperatorActivity() { sentences::RegisterOperatorActivity(0); }

// Tells whether the focused field should keep the key for its own editing. With the focus in
// edEBL, for example, key-down and key-up stay with the field, but the character phase searches
// the first thirteen names and returns false.
bool WindowForKeys::FocusedFieldOwnsKey(fk::KeyPhase phase) const
{
    const size_t count = phase == fk::KeyPhase::Press ? kCharacterFields : std::size(kKeyFields);
    // The walk goes up through the parents because the focus may sit on an inner editor of a
    // compound field, whose own name is not in the table. It ends at the form.
    for (const QWidget* w = QApplication::focusWidget(); w != nullptr && w != &form_; w = w->parentWidget()) {
        const QByteArray name = w->objectName().toLatin1();
        for (size_t i = 0; i < count; ++i)
            if (name == kKeyFields[i]) return true;
    }
    return false;
}

bool WindowForKeys::ExternalVideoShown() const { return form_.ExternalVideoShown(); }

void WindowForKeys::RestoreMonitorInput() { form_.RestoreMonitorInput(); }

bool WindowForKeys::CrossPanelVisible() const { return Shown("CrossPanel"); }

// Without a main view the size is Qt's invalid one, -1 by -1, not 0 by 0.
QSize WindowForKeys::MainViewSize() const { return form_.MainView ? form_.MapBox->size() : QSize(); }

bool WindowForKeys::LogDateDroppedDown() const { return Dropped(Named("dtLogDate")); }

// The left and right keys belong to the two boat sliders while one has the focus, and to the
// offset panel for as long as it is not hidden, whatever has the focus.
bool WindowForKeys::HorizontalKeysTaken() const
{
    const QWidget* focus = QApplication::focusWidget();
    return (focus != nullptr && (focus == form_.tbBoatOff || focus == form_.tbBoatSens)) ||
           (form_.OffsetPanel != nullptr && !form_.OffsetPanel->isHidden());
}

// Up and Down are taken by an open list, or by the anti-grounding window merely being visible;
// that window need not have the focus.
bool WindowForKeys::VerticalKeysTaken() const
{
    for (const char* name : kVerticalCombos)
        if (Dropped(Named(name))) return true;
    return TopLevelShown(kAntiGroundingWindow);
}

bool WindowForKeys::ServiceMode() const { return form_.ServiceMode; }

int32_t WindowForKeys::KeypadLevel() const { return core::IniGlobals.enable_keypad; }

bool WindowForKeys::RouteLibraryKeypadRadar() const
{
    const routefiles::MultiRouteLibrary& library = form_.RouteMonitoringWork().Library();
    return library.Enabled && library.KeypadRadarF2;
}

bool WindowForKeys::TimeZeroLinkActive() const { return form_.TimeZeroLink != nullptr && form_.TimeZeroLink->Enabled(); }

bool WindowForKeys::VideoWindowEnabled() const { return core::IniGlobals.vidorra_enabled; }

// Any number other than 1 reads the F2 setting.
int32_t WindowForKeys::ShortcutCommand(int functionKey) const
{
    return functionKey == 1 ? core::SettingsBlock.F1_sel : core::SettingsBlock.F2_sel;
}

bool WindowForKeys::WheelZoom() const { return core::SettingsBlock.wheel_zoom != 0; }

int32_t WindowForKeys::AutopilotType() const { return core::SettingsBlock.tc_ap_type; }

bool WindowForKeys::ChartManagerExists() const { return form_.ChartManager != nullptr; }

// Any value other than Route and Symbol is taken as the line bar. A bar that does not exist counts
// as not visible.
bool WindowForKeys::EditBarVisible(fk::EditBar bar) const
{
    const QWidget* widget = bar == fk::EditBar::Route ? static_cast<QWidget*>(form_.RouteBar)
                            : bar == fk::EditBar::Symbol ? static_cast<QWidget*>(form_.SymbBar)
                                                           : static_cast<QWidget*>(form_.LineBar);
    return widget != nullptr && !widget->isHidden();
}

// Reading the first button is enough as long as state changes go through SetButtonDown, which sets
// both twins alike.
bool WindowForKeys::ButtonDown(KeyButton button) const
{
    const QToolButton* first = Buttons(button)[0];
    return first != nullptr && first->isChecked();
}

bool WindowForKeys::DeadReckoningOn() const { return form_.SimulatorActive; }

bool WindowForKeys::SentenceInputThisSecond() const { return sentences::InputReceived; }

double WindowForKeys::OwnSpeedKn() const { return speeds_.SpeedOverGroundInUse(); }

int64_t WindowForKeys::ClockSeconds() const { return QDateTime::currentSecsSinceEpoch(); }

// The fraction is the time of day in UTC. For 1970-01-02 12:00 the clock gives 129600 s, which is
// 1.5 days, and the result is 25570.5.
double WindowForKeys::NowDays() const
{
    return double(QDateTime::currentMSecsSinceEpoch()) / 1000.0 / kSecondsPerDay + kOleDateEpochOffsetDays;
}

int32_t WindowForKeys::DaylightIndex() const { return form_.Daylight->currentIndex(); }

QPoint WindowForKeys::CursorPoint() const { return form_.LastChartMouse; }

QPoint WindowForKeys::OwnShipScreen() const
{
    const loop::OwnShipState& own = form_.MainLoopWork().ownShip.State();
    int x = 0, y = 0;
    // With no view, an unknown position or a failed conversion the result is the point (0, 0).
    // GeoToScreenDegrees reports success as zero.
    if (!form_.MainView || !own.known) return {};
    if (form_.MainView->GeoToScreenDegrees(own.latitudeDeg, own.longitudeDeg, &x, &y) != 0) return {};
    return {x, y};
}

int32_t WindowForKeys::ScaleStep() const { return form_.Scales.ScaleStep; }

// The 0.0 given without a view is harmless as a scale for MoveChartTo, which applies a scale above
// zero only.
double WindowForKeys::MainViewScale() const { return form_.MainView ? form_.MainView->GetScale() : 0.0; }

// Loaded files do not count while the library is switched off.
bool WindowForKeys::RouteLibraryHasRoutes() const
{
    const routefiles::MultiRouteLibrary& library = form_.RouteMonitoringWork().Library();
    return library.Enabled && !library.Files.empty();
}

// The sender is either the form or null, and the shift state is accepted but not passed on.
void WindowForKeys::MapBoxClick(bool right, bool withSender, uint8_t, QPoint at)
{
    form_.MapBoxClick(withSender ? &form_ : nullptr, int(right ? chartmanager::clicks::MouseButton::Right : chartmanager::clicks::MouseButton::Left),
                      at.x(), at.y());
}

void WindowForKeys::HandleAcknowledgeKey(bool escape) { core::HandleAcknowledgeKey(escape, false, 0); }

void WindowForKeys::ShowF1Panel(bool shown)
{
    form_.F1Panel->setVisible(shown);
    if (shown) form_.F1Panel->raise();
}

// Asks for the hidden flag rather than visibility on the screen, so the answer matches the last
// ShowF1Panel call even while the main window itself is not showing.
bool WindowForKeys::F1PanelShown() const { return !form_.F1Panel->isHidden(); }

// Runs the bar's Finish handler the given number of times with its button as sender: times = 2 on
// the route bar calls RtOkExecute twice. Zero does nothing.
void WindowForKeys::FinishEditBar(fk::EditBar bar, int times)
{
    const EditBarFinish& finish = kEditBarFinish[size_t(bar)];
    QToolButton* ok = form_.*finish.ok;
    if (ok == nullptr) return;
    for (int press = 0; press < times; ++press) (form_.*finish.execute)(ok);
}

void WindowForKeys::ZoomIn(uint8_t) { form_.ZoomInBtnClick(form_.ZoomInBtn); }

void WindowForKeys::ZoomOut(uint8_t) { form_.ZoomOutBtnClick(form_.ZoomOutBtn); }

// Changes the look and state of both twins without running the button's click handler. A caller
// that also wants the action must call the handler itself.
void WindowForKeys::SetButtonDown(KeyButton button, bool down)
{
    for (QToolButton* b : Buttons(button))
        if (b != nullptr) b->setChecked(down);
}

// Presses the first button of the pair. A missing button is logged and the key has no further
// effect.
void WindowForKeys::ClickButton(KeyButton button)
{
    QToolButton* first = Buttons(button)[0];
    if (first == nullptr) {
        win::LogError("TForm1::FormKeyDown", std::string("the main window has no button ") + kButtonNames[size_t(button)]);
        return;
    }
    // A band letter chooses its band also where the chart manager does not offer it and its
    // button stands disabled: the band's handler runs as the button's press would run it, and
    // the view change then presses the band buttons for the chart shown.
    if (button >= KeyButton::World && !first->isEnabled()) {
        // Finds the toolbar entry whose first button is this one and calls its handler with a null
        // sender. If no entry fits, control reaches click() below, which does nothing on a
        // disabled button.
        for (const form::ToolItem& item : form::MainToolItems())
            if (item.first != nullptr && form_.*item.first == first && item.handler != nullptr) {
                (form_.*item.handler)(nullptr);
                // Leaves here so that the handler runs once and the click below is not tried as
                // well.
                return;
            }
    }
    first->click();
}

void WindowForKeys::CentreAtScreenPoint(QPoint at)
{
    // The two update calls must stay paired, so the test for a missing view comes before the first
    // of them.
    if (!form_.MainView) return;
    form_.MainView->BeginUpdate();
    const bool moved = form_.MainView->SetCenterAtScreenPoint(at);
    form_.MainView->EndUpdate();
    if (moved) ResetChartMovedTime();
}

void WindowForKeys::DropDown(fk::KeyCombo combo)
{
    // With the vertical toolbar the combos in use are the twins with the suffix 2, so the list has
    // to open on those.
    const bool side = form_.VerticalToolBarMode();
    QComboBox* box = combo == fk::KeyCombo::Daylight ? (side ? form_.Daylight2 : form_.Daylight)
                                                       : (side ? form_.DispMode2 : form_.DispMode);
    box->setFocus();
    box->showPopup();
}

void WindowForKeys::SetDaylight(int32_t index)
{
    {
        // Setting the index would otherwise emit the combo's change signal. Blocking it and
        // calling DaylightChange afterwards runs the handler once from here, also when the index
        // is the one already set. The inner scope ends the block before the handler starts.
        const QSignalBlocker quiet(form_.Daylight);
        form_.Daylight->setCurrentIndex(index);
    }
    form_.DaylightChange(form_.Daylight);
}

// Requires a chart manager: call it only when ChartManagerExists() is true.
void WindowForKeys::SetPaletteMode(bool mode)
{
    form_.ChartManager->SetPaletteMode(mode);
    // The 100 ms pass takes the window colours from the chart's new colour table.
    form_.AppearanceChanged = true;
    loop::RequestViewChanged();
}

void WindowForKeys::ExecuteShortcutCommand(int32_t command)
{
    // A negative setting means no command. Without the test, -1 would turn into 4294967295 in the
    // unsigned cast.
    if (command >= 0) form_.MainLoopWork().keyCommands.ExecuteShortcutCommand(unsigned(command));
}

void WindowForKeys::ToggleTzView() { form_.ToggleTzView(); }

void WindowForKeys::SendTimeZeroCommand(fk::TimeZeroCommand command)
{
    reports::navprogram::TZManager* timeZero = CompositionRoot::TimeZeroOf(form_);
    // Without the link object the command is dropped silently.
    if (timeZero == nullptr) return;
    switch (command) {
    case fk::TimeZeroCommand::RadarRangeIn: return timeZero->RequestRangeIn();
    case fk::TimeZeroCommand::RadarRangeOut: return timeZero->RequestRangeOut();
    case fk::TimeZeroCommand::SelectCenterOn: return timeZero->RequestCenterOn();
    }
}

void WindowForKeys::SetHeartbeatStopped(bool stopped) { form_.HeartbeatStopped = stopped; }

void WindowForKeys::ShowHeartbeatStopped()
{
    vcl::ShowMessageBox("STOPPED !", "Heartbeat", vcl::MB_ICONERROR | vcl::MB_TASKMODAL);
}

void WindowForKeys::StopDeadReckoning() { form_.StopDeadReckoningMode(false); }

void WindowForKeys::StartDeadReckoning()
{
    const chartview::MapView* view = form_.MapBoxView;
    if (view == nullptr) return;
    // Dead reckoning goes on from own ship where the main view last placed it; a view that never
    // had own ship (its latitude is then no latitude) starts it at the chart centre.
    const bool ownShipPlaced = std::fabs(view->ownShipLatitudeDeg()) <= kMaxLatitudeDeg;
    // toGeoPoint takes longitude first, the reverse of GeoToScreenDegrees. A stored latitude of
    // 91, or one that is not a number, fails the range test above and the chart centre is used
    // instead.
    form_.StartDeadReckoningMode(
        ownShipPlaced ? ce::geo::toGeoPoint(view->ownShipLongitudeDeg(), view->ownShipLatitudeDeg()) : view->center(), -1);
}

void WindowForKeys::RequestTrackPoint() { form_.TrackPointRequest = true; }

void WindowForKeys::PlaceMarkAtShip(int32_t key)
{
    if (auto* controls = form_.findChild<BearingControls*>("BearingControls")) controls->PlaceMarkAtShip(key);
}

void WindowForKeys::BringUpNameBase()
{
    // Only with the chart-position link of the driver library.
    if (!core::PositionLinkActive) return;
    // The window handle carries the process id above its low 8 bits, so the shift recovers it:
    // 0x1A2B01 gives 0x1A2B, process 6699.
    if (const win::HWND running = win::FindWindow(std::nullopt, kNameBaseTitle); running != 0) {
        if (!vcl::ActivateProgramWindow(pid_t(running >> 8)))
            win::Trace("TForm1::FormKeyDown", "the name-base program's window could not be brought up");
        // Returns even when the window could not be raised, so a second copy is not started beside
        // the running one.
        return;
    }
    // The entry is optional in the driver library; without it the start goes on all the same.
    if (const auto putActive = core::DriverEntries.Get<core::PositionLinkPutActive>("_TPutActive")) putActive(3);
    // The program and its name base on the machine's C: drive.
    const std::filesystem::path drive = win::LoadPlatformSettings().drives.at('C');
    // The stored spelling may differ in upper and lower case from the names on disk, so both paths
    // are matched without regard to case.
    const std::filesystem::path program = win::ResolveNoCase(drive, kNameBaseProgram);
    const std::filesystem::path base = win::ResolveNoCase(drive, kNameBaseFile);
    std::string error;
    // The name base is passed as the program's one argument, and the program gets a process group
    // of its own. A failed start is logged and shows no message to the user.
    if (!win::Process::Start(program, {base.string()}, win::StartOptions{.newProcessGroup = true}, &error))
        win::LogError("TForm1::FormKeyDown", "the name-base program " + program.string() + " did not start: " + error);
}

void WindowForKeys::ShowLegend() { legends_.btnLegendClick(); }

void WindowForKeys::StartSymbolEdit() { StartEditBar(form_, kSymbolBarStart); }

void WindowForKeys::StartLineEdit() { StartEditBar(form_, kLineBarStart); }

void WindowForKeys::ToggleRouteAlternatives()
{
    if (RouteLibraryDialogs* library = RouteLibraryDialogsOf(form_)) library->ToggleRouteAlternatives();
}

// The route bar comes up (the route buttons pressed when they are up) and stays for its idle
// time; an open object list finishes its route and closes, else the route pick opens it.
void WindowForKeys::OpenRouteEditing()
{
    // Tested first so that RouteExecute runs only when the route button was up; with the route
    // tools already on, the key goes straight to the bar.
    if (form_.RouteBtn != nullptr && !form_.RouteBtn->isChecked()) {
        SetButtonDown(KeyButton::Route, true);
        form_.RouteExecute(form_.RouteBtn);
    }
    // Reloaded on each call, so pressing the key again gives the bar its full 60 seconds anew.
    form_.RouteBarIdleCountdown = kRouteBarIdleSeconds;
    form_.RouteBar->show();
    form_.RouteBar->raise();
    // The layout runs after the bar is shown, so that it can take the bar into account.
    form_.LayoutPanels();
    MarinerObjects* objects = form_.MarinerObjectStore();
    // The list is tested for existence before visibility, because the object store may be there
    // without a list.
    if (objects != nullptr && objects->objectList && objects->objectList->isVisible()) {
        objects->objectList->btnOKClick();
    } else if (auto* openers = form_.findChild<WindowOpeners*>("WindowOpeners")) {
        openers->btnPickRt->setChecked(true);
        openers->RtSelectExecute(openers->btnPickRt);
    }
    // Comes last because the steps above may open or close another window, and the main window
    // should be the active one afterwards.
    form_.activateWindow();
}

void WindowForKeys::ToggleRouteLibraryOptions()
{
    if (RouteLibraryDialogs* library = RouteLibraryDialogsOf(form_)) library->ToggleRouteOptions();
}

void WindowForKeys::ActivateRoute() { form_.btnActivateClick(nullptr); }

// Held long, the key stops monitoring without a question: the hold is the operator's answer.
void WindowForKeys::StopRouteMonitoring() { StopRouteMonitoringSilently(form_); }

void WindowForKeys::StepWheelField(fk::WheelField field, int direction)
{
    auto* upDown = form_.findChild<vcl::UpDown*>(QString::fromLatin1(kWheelFields[size_t(field)].second));
    // The size of direction is ignored: any positive value is one step up, while zero and negative
    // values are one step down.
    if (upDown != nullptr) upDown->Step(direction > 0 ? vcl::UpDownButton::Next : vcl::UpDownButton::Prev);
}

// Compares the focused widget's own name and does not look at its parents, unlike
// FocusedFieldOwnsKey.
bool WindowForKeys::WheelFieldFocused(fk::WheelField field) const
{
    const QWidget* focus = QApplication::focusWidget();
    return focus != nullptr && focus->objectName() == QLatin1String(kWheelFields[size_t(field)].first);
}

void WindowForKeys::SetZoomPreviewPending() { form_.Scales.ZoomPreviewPending = true; }

// Changes the scale step and centres on the cursor inside one update bracket, so the view takes
// both as a single change.
void WindowForKeys::ZoomToStepAtCursor(int32_t step)
{
    if (!form_.MainView) return;
    form_.MainView->BeginUpdate();
    form_.Scales.ScaleStep = step;
    form_.SetScaleStep(false);
    const bool moved = form_.MainView->SetCenterAtScreenPoint(CursorPoint());
    form_.MainView->EndUpdate();
    form_.ShowDisplayedScale();
    // ResetChartMovedTime does not fit here because its two steps have different conditions: the
    // watch restarts only if the centre moved, but the view change is requested in either case.
    if (moved) core::ChartRedrawWatch = 0;
    loop::RequestViewChanged();   // the scale changed
}

// Tidies up after a key: open lists are closed, then the focus may go back to the form so that the
// next key does not land in a control.
void WindowForKeys::AfterKey(bool withSender)
{
    for (const char* name : kClosedCombos)
        if (auto* box = qobject_cast<QComboBox*>(Named(name)); box != nullptr && Dropped(box)) box->hidePopup();
    // The focus stays where it is when the call has no sender, when the top toolbar is hidden, or
    // while the query or anti-grounding window is up, since those windows need the keys
    // themselves.
    if (withSender && form_.ToolBar1 != nullptr && !form_.ToolBar1->isHidden() && !TopLevelShown(kQueryWindow) &&
        !TopLevelShown(kAntiGroundingWindow))
        form_.setFocus();
}

void WindowForKeys::ShowTestSquare(fk::TestSquareColour colour)
{
    const chartmanager::WindowColours& c = chartmanager::WindowColourSettings;
    // Indexed by TestSquareColour, so the order must follow that enumeration; the first entry, 0,
    // is black.
    const uint32_t colours[] = {0, c.ColourCHWHT, c.ColourCHMGF, c.ColourCHYLW, c.ColourRES04};
    const uint32_t ref = colours[size_t(colour)];
    // Created at first use and kept for later squares. The form is its parent and deletes it.
    if (testPanel_ == nullptr) testPanel_ = new ScreenTestPanel(&form_);
    // The colour word holds red in its lowest byte, then green, then blue: 0x0000FFFF gives red
    // 255, green 255 and blue 0, which is yellow.
    testPanel_->ShowSquare(QColor(int(ref & 0xFF), int((ref >> 8) & 0xFF), int((ref >> 16) & 0xFF)));
}

void WindowForKeys::HideTestPanel()
{
    if (testPanel_ != nullptr) testPanel_->hide();
}

void WindowForKeys::MoveChartTo(ce::GeoPoint at, double scale)
{
    // The cursor position is stored before the view is tested, so it changes even when there is no
    // view to move.
    CursorGeo = at;
    if (!form_.MainView) return;
    form_.MainView->BeginUpdate();
    bool moved = form_.MainView->SetCenter(at);
    // SetScale must stand to the left of the ||. The other way round, a centre that had already
    // moved would short-circuit the expression and the scale would not be set. A scale of zero or
    // less keeps the present one.
    if (scale > 0) moved = form_.MainView->SetScale(scale, 0) || moved;
    form_.MainView->EndUpdate();
    if (moved) ResetChartMovedTime();
}

bool WindowForKeys::EnterScreenTest()
{
    if (!form_.ChartManager) return false;
    // The test base is added before World is removed, so the manager is not left without a base in
    // between. The return value is RemoveBase's answer for World, which is what LeaveScreenTest
    // needs to know as restoreWorld.
    form_.ChartManager->AddBase("ChartletsBase");
    return form_.ChartManager->RemoveBase("World");
}

void WindowForKeys::ApplyScreenTestLook()
{
    // The hide box depends on where the toolbar stands. For each control here the state is set
    // first and its handler called after, as checking alone does not run the click handler.
    QCheckBox* hide = form_.VerticalToolBarMode() ? form_.ckHide2 : form_.ckHide;
    hide->setChecked(true);
    form_.ckHideClick(hide);
    form_.ckHideX->setChecked(true);
    form_.ckHideXClick(form_.ckHideX);
    // The full display with the S-52 symbols, which the test pattern is drawn for.
    form_.rbFull1->setChecked(true);
    form_.rbFull1Click(form_.rbFull1);
    form_.btnS52->setChecked(true);
    form_.btnS52Click(form_.btnS52);
}

void WindowForKeys::LeaveScreenTest(bool restoreWorld)
{
    // The toolbar mode is read afresh, so the box and the toolbar brought back are those of the
    // mode in force now.
    const bool side = form_.VerticalToolBarMode();
    QCheckBox* hide = side ? form_.ckHide2 : form_.ckHide;
    hide->setChecked(false);
    form_.ckHideClick(hide);
    (side ? form_.ToolBar2 : form_.ToolBar1)->show();
    form_.MainPanel->show();
    form_.ckHideX->setChecked(false);
    form_.ckHideXClick(form_.ckHideX);
    HideTestPanel();
    if (form_.ChartManager) {
        // Mirrors the order on entry: World returns before the test base goes. With restoreWorld
        // false, World is not added.
        if (restoreWorld) form_.ChartManager->AddBase("World");
        form_.ChartManager->RemoveBase("ChartletsBase");
    }
    loop::RequestAutomaticMovement();
}

void WindowForKeys::PressDefaults()
{
    // Both twins are pressed before the handler runs, so it finds the buttons already down.
    SetButtonDown(KeyButton::Def, true);
    form_.DefBtnClick(form_.DefBtn);
}

void WindowForKeys::PointAtDefaultsWindow(QPoint offset)
{
    // Looks among the form's direct children only; if the defaults window does not exist, the
    // mouse pointer stays where it is.
    const auto* window = form_.findChild<TDefaultsWin*>(QString(), Qt::FindDirectChildrenOnly);
    if (window == nullptr) return;
    // The window's outer top left corner on the screen: its frame for a window of its own.
    const QPoint corner = window->isWindow() ? window->frameGeometry().topLeft() : window->mapToGlobal(QPoint(0, 0));
    // The offset counts from that corner in screen pixels: corner (200, 150) with offset (30, 40)
    // puts the pointer at (230, 190).
    QCursor::setPos(corner + offset);
}

// ---- Key preview ----

KeyPreview::KeyPreview(TForm1& form, fk::MainKeyCommands& keys) : form_(form), keys_(keys)
{
    // Installed on the application, the filter sees events before any widget does, including those
    // for other windows. That is why eventFilter has to check the window itself.
    QApplication::instance()->installEventFilter(this);
}

// The application object must still exist here, so the preview has to be destroyed before it.
KeyPreview::~KeyPreview() { QApplication::instance()->removeEventFilter(this); }

// Keeps one key press from running its command several times. If an edit inside a panel ignores a
// key, Qt offers the same event to the panel; the panel is an ancestor of the remembered receiver,
// so the result is false and the commands are not asked again.
bool KeyPreview::FirstDeliveryInForm(QObject* watched, const QKeyEvent* event) const
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget->window() != &form_) return false;
    // A key the commands left goes on to the parents of the widget it was delivered to: the same
    // event to a strict ancestor. Key events live on their sender's stack, so the next key may
    // come at the same address: to the same widget, or differing in type, key or time, it is new.
    const PassedOn& p = passedOn_;
    const bool propagated = event == p.event && event->type() == p.type && event->key() == p.key &&
                            event->timestamp() == p.timestamp && p.receiver != nullptr && widget != p.receiver &&
                            widget->isAncestorOf(p.receiver);
    return !propagated;
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Wheel) {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Until startup is complete, wheel turns take Qt's normal path and do not reach the
        // commands.
        if (widget == nullptr || widget->window() != &form_ || !core::StartupComplete) return false;
        // The vertical angle is passed with its sign; one notch of an ordinary mouse wheel is 120.
        // The event is then consumed whatever the command did, so the control under the pointer
        // does not scroll as well.
        keys_.FormMouseWheel(static_cast<QWheelEvent*>(event)->angleDelta().y());
        return true;
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (!FirstDeliveryInForm(watched, key)) return false;
    const bool handled = Handle(*key);
    // Only a key that was left unhandled can travel on to parent widgets, so only that one is
    // remembered. A handled key clears the record.
    passedOn_ = handled ? PassedOn{} : PassedOn{key, type, key->key(), key->timestamp(), qobject_cast<QWidget*>(watched)};
    return handled;
}

bool KeyPreview::Handle(const QKeyEvent& key)
{
    const int32_t vk = fk::VirtualKeyFromQt(key.key(), key.modifiers());
    const fk::ShiftState shift = fk::ShiftFromQt(key.modifiers());
    // While a key is held, auto-repeat can produce releases as well as presses. Dropping those
    // means FormKeyUp sees just the real end of the hold.
    if (key.type() == QEvent::KeyRelease) return !key.isAutoRepeat() && keys_.FormKeyUp(vk, shift);
    // The window's shortcut hook comes first: the cursor keys of a visible library window or
    // object list.
    if (RouteLibraryDialogs* library = RouteLibraryDialogsOf(form_)) {
        // Works on a copy because the event here is const, which also leaves the accepted flag of
        // the original untouched.
        QKeyEvent shortcut(key.type(), key.key(), key.modifiers(), key.text());
        if (library->IsShortCut(shortcut)) return true;
    }
    // Key-down goes before the character, so a key taken as a command does not also arrive as
    // text.
    if (keys_.FormKeyDown(true, vk, shift)) return true;
    const QString text = key.text();
    // Passes on single ASCII characters only. A function key has empty text and stops at the size
    // test; "ä" has code 228, which is not below 128, and would not survive the cast to char.
    return text.size() == 1 && text[0].unicode() < 0x80 && keys_.FormKeyPress(char(text[0].unicode()));
}

}  // namespace korvan::mainwindow
