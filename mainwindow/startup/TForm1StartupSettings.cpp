// The settings stage of the start-up: the loaded settings checked and applied, and what depends
// on them (keyboard drivers, output threads, serial ports, timers, companion programs).

#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>
#include <QToolButton>

#include <exception>
#include <filesystem>
#include <optional>
#include <string>

#include "chartmanager/ScaleSteps.h"
#include "chartview/MapView.h"
#include "core/helpers/ShipOffsets.h"
#include "core/helpers/ShipTime.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "core/startup/DriverLibraries.h"
#include "core/startup/StartupState.h"
#include "core/state/GlobalState.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/autopilot/TAPForm.h"
#include "mainwindow/edit/EditBarsStart.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/ToolBarPictures.h"
#include "mainwindow/startup/RestoredOrientation.h"
#include "mainwindow/startup/StartPosition.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/links/navtools/ForDocking.h"
#include "mainwindow/links/reports/ForScreenshots.h"
#include "mainwindow/startup/VolumeWaveManager.h"  // Wave output volume
#include "mainwindow/startup/LoadedSettingsRepair.h"
#include "mainwindow/links/chartmanager/ForHighlightStatus.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "navtools/marcalc/LopTable.h"
#include "objects/TDbObj.h"
#include "objects/windows/TWpDlg.h"
#include "objects/lst/ActiveRouteFiles.h"
#include "outside/chartengine/geo/Units.h"
#include "overlay/movement/PositionSources.h"
#include "platform/vcl/MultiTimer.h"
#include "platform/vcl/UpDown.h"
#include "platform/win/IniFile.h"
#include "platform/win/Paths.h"
#include "platform/win/Process.h"
#include "platform/win/Trace.h"
#include "sentences/targets/TargetConnector.h"
#include "weatherrouting/window/TSWRoutingDlg.h"

namespace korvan::mainwindow {

namespace {
constexpr int32_t kStartScaleStep = 17;  // 1:10 000 000
constexpr int32_t kNoTrackControl = 3;  // [Setup] tc_ap_type without track control
constexpr const char* kVideoWindowProgram = "Vidorra";
constexpr const char* kKeypadRelayProgram = "Kavrun";
constexpr int kToolButtons = 30;  // buttons that share the tool bar's length
constexpr int32_t kDangerCheckPeriodMs = 2000;  // the overview view's own-ship danger check
// Sensor slots (from 1) of the radars' targets and cursors.
constexpr int kSlotRadarTargets1 = 8, kSlotRadarTargets2 = 9, kSlotRadarCursor1 = 10, kSlotRadarCursor2 = 11;
constexpr char kImageIndex[] = "imageIndex";
constexpr int kOriginFromTrack = -1;  // a dead-reckoning origin of no sensor: no antenna offset applies

// The route undo has something to offer when both snapshot files are there and the snapshot
// was not restored since.
void FindUnrestoredRouteSnapshot()
{
    core::RouteUndoAvailable = false;
    const std::filesystem::path home = win::ProgramFolder();
    const std::filesystem::path idFile = objects::ActiveRouteFiles::SnapshotId(home);
    std::error_code ec;
    if (!std::filesystem::exists(idFile, ec) || !std::filesystem::exists(objects::ActiveRouteFiles::SnapshotLst(home), ec))
        return;
    try {
        core::RouteUndoAvailable = !win::IniFile(idFile).ReadBool("RouteSnapshot", "route_restored", false);
    } catch (const std::exception& e) {
        win::LogError("TForm1::FindUnrestoredRouteSnapshot", std::string(e.what()) + ": the route undo offers nothing");
    }
}
}  // namespace

void TForm1::LoadInitialSettings()
{
    core::SettingsStatus = 99;
    ApplySettingsToWindow();
    // The keypad counts only on its configured port (slot 28) and when its driver reports it
    // ready; the control-unit keyboards when theirs report them present.
    if (core::SettingsBlock.sensor_port[27] == 0) core::KeypadPresent = false;
    if (auto status = core::DriverEntries.Get<core::DriverStatus>("_QELDGetStat"))
        core::KeypadPresent = core::KeypadPresent && status() == 2;
    if (auto status = core::DriverEntries.Get<core::DriverStatus>("_TKKBGetStat"))
        core::Keyboard1Present = (status() & 0xFF) == 4;
    if (auto status = core::DriverEntries.Get<core::DriverStatus>("_TKKB2GetStat"))
        core::Keyboard2Present = (status() & 0xFF) == 4;
    core::SettingsStatus = -1;
    if (core::StartupAborted) return;
    // Positions: the source records start empty; own ship stands where the last run's track
    // ended (not a fix: nothing is drawn, shown or sent as its position until a sensor gives
    // one) and dead reckoning would start from there.
    overlay::ClearPositionSources(PositionSources);
    core::PrimaryPositionSource = core::SettingsBlock.ship_pos_swap ? 1 : 0;
    if (const std::optional<ce::GeoPoint> start = OwnShipStartPosition()) {
        overlay::SetDeadReckoningOrigin(PositionSources, mainLoop_->ownShip.Sources(), *start, kOriginFromTrack);
        mainLoop_->ownShip.TakeStartPosition(ce::geo::nrm2deg(start->lat), ce::geo::nrm2deg(start->lon));
    }
    core::ComputeShipOffsets();
    ConningStatusWord = core::SettingsBlock.conning & 0x3;
    sentences::TargetConnector().LoadSettings();  // the radar target label mode (TTD and TLB)
    // The own-ship danger check: the overview view's worker, then both views' parameters.
    if (OverviewView) OverviewView->StartDangerCheck(kDangerCheckPeriodMs);
    ApplyDangerCheckParameters(true, true);
    root_->ConnectForSettings();
    // The chart starts at the 1:10 000 000 step until the settings stage zooms it to the charts
    // where own ship is.
    // (The other handlers stay idle through this stage, the scale step among them: the view
    // takes the step's scale here.)
    ScaleIndex = BandScaleIndex = Scales.ScaleStep = Scales.BandStep = kStartScaleStep;
    if (MainView) MainView->SetScale(chartmanager::FixedScales[size_t(kStartScaleStep)], 0);
    StartSentenceOutput();
    // A port that cannot be opened is reported in a message box; the window closed while it was
    // open has ended the program, and its timers stay off.
    if (ExitInProgress) return;
    // The main loop's other timers; the one-second timer already runs. The keypad poll only
    // with a keypad or a control-unit keyboard.
    for (int timer : {1, 2, 4, 5}) iTimers1->SetEnabled(timer, true);
    if (core::KeypadPresent || core::Keyboard1Present || core::Keyboard2Present) iThreadTimers1->SetEnabled(1, true);
    // Chart manager links: the blink timer.
    iThreadTimers1->SetEnabled(2, true);
    ApplyToolBarSettings();
    core::PathsFileName = (win::ProgramFolder() / "Temp" / "paths.txt").string();
    navtools::LopPickMode = 0;  // no line of position is being placed
    ApplyDisplaySettings();  // Chart manager links: over the tool bar's saved button states
    UpdateHighlightStatus(*this);  // the highlight indications as the settings and windows now stand
    SetWaveOutputToMidRange();  // Wave output volume: every start begins at half range
    if (ScreenshotsWindow* screenshots = ScreenshotsWindowOf(*this)) ScreenshotHotKeyRegistered = screenshots->RegisterHotKey() ? 1 : 0;
    ResumeOwnTrack();
    FindUnrestoredRouteSnapshot();
    StartCompanionPrograms();
    InitialSettingsLoaded = true;
}

void TForm1::ResumeOwnTrack()
{
    // The own-ship track of the last run goes on under its identifier, with the remembered day:
    // a new one starts on the next day. Without its header (none recorded yet, or the store was
    // replaced) what is left under the identifier goes, and the next ten-second pass that knows
    // own ship's position starts a new track.
    MarinerObjects* mariners = MarinerObjectStore();
    if (mariners == nullptr || !mariners->open || !mariners->store.ResumeTrack(objects::LoadTrackCounters()))
        core::SettingsBlock.last_check_day = -1;
}

void TForm1::ApplyToolBarSettings()
{
    const core::SettingsBlock_typ& b = core::SettingsBlock;
    ToolButtonCount = kToolButtons;
    // A pair of twins hidden gives its share of the bar's length to the others.
    const auto hidePair = [this](QToolButton* button, QToolButton* twin, bool hide) {
        if (!hide || button->isHidden()) return;
        button->hide();
        twin->hide();
        --ToolButtonCount;
    };
    const auto configured = [&b](int slot) { return b.sensor_port[size_t(slot - 1)] != 0; };
    hidePair(Arpa1Btn, Arpa1Btn2, !configured(kSlotRadarTargets1) && !configured(kSlotRadarCursor1));
    hidePair(Arpa2Btn, Arpa2Btn2, !configured(kSlotRadarTargets2) && !configured(kSlotRadarCursor2));
    hidePair(NavtexBtn, NavtexBtn2, b.show_navtex == 0);
    // The route bar offers routing only where SWRouting.ini enables it (the window is made
    // before this); the bar's once-a-second pass keeps it so while the bar shows.
    const weatherrouting::TSWRoutingDlg* routing = weatherrouting::SWRoutingDlg();
    const bool routingEnabled = routing && routing->IsRoutingEnabled();
    btnSWRouting->setHidden(!routingEnabled);
    btnSWRouting->setEnabled(routingEnabled);
    AdaptToScreenSize();
    // The radar whose cursor the chart shows is marked on its target buttons while both show.
    const bool bothRadars = !Arpa1Btn->isHidden() && !Arpa2Btn->isHidden();
    const int cursorRadarImage = bothRadars ? form::kSelectedRadarImage : form::kRadarTargetsImage;
    for (QToolButton* button : {Arpa1Btn, Arpa1Btn2})
        button->setProperty(kImageIndex, b.radar_cursor2 != 0 ? form::kRadarTargetsImage : cursorRadarImage);
    for (QToolButton* button : {Arpa2Btn, Arpa2Btn2})
        button->setProperty(kImageIndex, b.radar_cursor2 != 0 ? cursorRadarImage : form::kRadarTargetsImage);
    if (ImageList1.Count() > 0) ShowToolBarPictures();
    // The current tools of the line bar are not offered.
    for (const char* name : {"btnCurrent1", "btnCurrent2"})
        if (QWidget* tool = LineBar->findChild<QWidget*>(QString::fromLatin1(name))) tool->hide();

    // The state saved at the last exit; shown without running the buttons' handlers.
    const auto setItem = [](QComboBox* box, int index) {
        const QSignalBlocker quiet(box);
        box->setCurrentIndex(index >= 0 && index < box->count() ? index : 0);
    };
    for (QComboBox* box : {Daylight, Daylight2}) setItem(box, b.colour_mode);
    for (QComboBox* box : {DispMode, DispMode2}) setItem(box, b.dispmode);
    WaitToTurnToRestoredOrientation(*this);
    const auto setDown = [](QToolButton* button, uint8_t down) {
        const QSignalBlocker quiet(button);
        button->setChecked(down != 0);
    };
    const struct {
        QToolButton *button, *twin;
        uint8_t down;
    } saved[] = {{TrackBtn, TrackBtn2, b.track_btn_down},
                 {SymbolBtn, SymbolBtn2, b.symb_btn_down},
                 {AisBtn, AisBtn2, b.ais_btn_down},
                 {Arpa1Btn, Arpa1Btn2, b.arpa1_btn_down},
                 {Arpa2Btn, Arpa2Btn2, b.arpa2_btn_down}};
    for (const auto& s : saved) {
        setDown(s.button, s.down);
        setDown(s.twin, s.down);
    }
}

void TForm1::ApplySettingsToWindow()
{
    core::SettingsBlock_typ& b = core::SettingsBlock;
    const bool trackControl = b.tc_ap_type != kNoTrackControl;
    const CourseChangeTimes times = CourseChangeTimesFor(b.tc_ap_type, b.tc_warning);
    CourseChangeWarnTime = times.warnSeconds;
    CourseChangeAlarmTime = times.alarmSeconds;
    RepairLoadedSettings(b, {.timeZoneBiasMinutes = core::CurrentTimeZoneBias(),
                             .trackControlAvailable = trackControl,
                             .languageCount = int32_t(Languages.size())});
    // The draught: its range and, as the repair set it, the deepest the ship goes.
    udDraught->SetMin(b.draught_min);
    udDraught->SetMax(b.draught_max);
    udDraught->SetPosition(b.draught);
    AlarmVolumeStep = AlarmVolumePosition(b.alarm_volume, b.MinValue, b.MaxValue);
    RateOfTurn = RateOfTurnScalesFor(b.tc_rot_max);
    if (auto* apPanel = findChild<autopilot::TAPForm*>()) apPanel->SetRateOfTurnScale(RateOfTurn.sliderMax, RateOfTurn.sliderMajorTicks, RateOfTurn.sliderMinorTicks);
    if (DockingDisplay* docking = DockingOf(*this)) docking->ApplyInitialSettings(RateOfTurn.gaugeSpan, RateOfTurn.gaugeMajorTicks);
    ShowSettingsInSidePages();
    StartSymbolAndLineTools(*this);
    // Under track control the route editor always shows the legs' information.
    if (trackControl && WpDlg && WpDlg->ckShowInfo != nullptr) {
        WpDlg->ckShowInfo->setChecked(true);
        WpDlg->ckShowInfo->setEnabled(false);
    }
    // Both route records start with the station's route defaults. A route the route library
    // already restored at the main ini step keeps its own: taking the station's would change the
    // lane and speed it is monitored with. The count of further points stays 0: six would claim
    // critical-point slots that hold nothing.
    for (core::R_typ* route : {&core::PrimaryRoute, &core::SecondaryRoute}) {
        if (route->count != 0 || route->routeId != 0) continue;
        route->defaultSpeed = b.wp_spd_std;
        route->defaultXtd = b.wp_index_std;
        route->defaultRadius = b.wp_turn_std;
    }
    TakeOdometerFromSettings();
}

void TForm1::StartCompanionPrograms()
{
    // Each only when enabled, present beside the main program and not running; it is started
    // with its full path and no arguments in a new process group and not waited for.
    const auto start = [this](const char* name) {
        if (win::IsProcessRunning(std::string(name) + ".exe")) return;
        const std::filesystem::path program = win::ProgramFolder() / name;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(program, ec)) {
            win::LogError("TForm1::LoadInitialSettings", std::string(name) + " is not in the program folder; not started");
            return;
        }
        std::string error;
        if (!win::Process::Start(program, {}, {.workingFolder = win::ProgramFolder(), .newProcessGroup = true}, &error)) {
            win::LogError("TForm1::LoadInitialSettings", std::string(name) + " could not be started: " + error);
            return;
        }
        CompanionProgramsStarted.emplace_back(name);
    };
    if (core::IniGlobals.vidorra_enabled) start(kVideoWindowProgram);
    if (core::IniGlobals.enable_keypad > 0 && TimeZeroEnabled) start(kKeypadRelayProgram);
}

}  // namespace korvan::mainwindow
