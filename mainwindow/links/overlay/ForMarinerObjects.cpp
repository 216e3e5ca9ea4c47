#include "mainwindow/links/overlay/ForMarinerObjects.h"

#include "mainwindow/links/objects/ForSarWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QToolButton>

#include <cmath>

#include "chartmanager/clicks/ChartClicks.h"
#include "core/colours/ColourScheme.h"
#include "core/colours/SysColours.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/MainIni.h"
#include "core/settings/SettingsRegistry.h"
#include "core/state/RouteRecord.h"
#include "platform/win/IniFile.h"
#include "platform/win/Paths.h"
#include "core/settings/SettingsBlock.h"
#include "core/startup/StartupState.h"
#include "mainwindow/frame/ErrorBox.h"
#include "mainwindow/frame/ProgramWindow.h"
#include "mainwindow/links/overlay/ForChartLayer.h"
#include "mainwindow/links/objects/ForQueryWindow.h"
#include "mainwindow/links/routemonitor/ForRouteMonitor.h"
#include "mainwindow/routes/RouteIndexTool.h"
#include "mainwindow/frame/SettingBindings.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/LanguageTexts.h"
#include "mainwindow/form/PaintBox.h"
#include "objects/windows/TDbObjWindow.h"
#include "objects/windows/TQueryDlg.h"
#include "objects/windows/TTrackDlg.h"
#include "objects/windows/TWpDlg.h"
#include "outside/chartengine/draw/ColourTable.h"
#include "outside/chartengine/geo/Units.h"
#include "overlay/OverlayPainter.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/win/Trace.h"
#include "sentences/ownship/OwnShipSensors.h"

namespace korvan::mainwindow {

namespace {

constexpr double kLabelledPeriodDays = 90;  // longer recent periods show no track time labels
constexpr int kTrackTools = 1;              // the object tool bar of the past tracks
constexpr int kRouteShown = 1, kRouteBeingDrawn = 2, kRouteBeingEdited = 3;  // route record states
constexpr const char* kShowAllRoutesSelect = "show_all_routes_select";
constexpr const char* kShowAllRoutesEdit = "show_all_routes_edit";

std::string OptionsKey(const char* key) { return std::string("Options/") + key; }


}  // namespace

const overlay::OverlayFrame& MainWindowForMarinerObjects::Frame() const
{
    return form_.OverlayPainter_ ? form_.OverlayPainter_->Frame() : noFrame_;
}

const chartview::MapView* MainWindowForMarinerObjects::MainView() const { return form_.MapBoxView; }

overlay::MarinerObjectChoices MainWindowForMarinerObjects::ObjectChoices() const
{
    overlay::MarinerObjectChoices c;
    c.chartArea = form_.MapBox ? form_.MapBox->rect() : QRect();
    c.labelBoxColour = ce::toColorRef(form_.palette().color(QPalette::Base));
    c.rotatedOrientation = form_.DispMode && form_.DispMode->currentIndex() > 0;
    c.infoLane = core::SettingsBlock.info_lane != 0;
    const auto* indexTool = form_.findChild<RouteIndexTool*>("RouteIndexTool");
    c.routeIndexToolDown = indexTool != nullptr && indexTool->Down();
    c.areaPattern = &HatchBrush;
    c.trackButtonDown = form_.TrackBtn != nullptr && form_.TrackBtn->isChecked();
    c.queryButtonDown = form_.QueryBtn != nullptr && form_.QueryBtn->isChecked();
    c.routeReplicationActive = form_.ReplicationActive;
    c.routeLoadedForward = form_.ChartClicks == nullptr || form_.ChartClicks->State.RouteForward;
    if (chartLayer != nullptr) c.trackRingLimit = chartLayer->OldestShownTrackTime();
    if (const MarinerObjects* objects = form_.MarinerObjectStore()) c.currentTrackId = objects->store.track.currentTrackId;
    c.lineBeingDrawn = form_.ChartClicks != nullptr && form_.ChartClicks->State.LineEditMode != chartmanager::clicks::kLineIdle;
    c.currentLineColour = int(form_.EditChoices.LineColour);
    c.trackTimeLabels = core::SettingsBlock.trk_show_mark != 0;
    c.labels = {.trackLabels = core::SettingsBlock.trk_show_namedate != 0,
                .symbolDateLabels = core::SettingsBlock.obj_show_date != 0};
    if (const MarinerObjects* objects = form_.MarinerObjectStore(); objects && objects->objectListSide)
        c.trackToolsActive = objects->objectListSide->objectToolBar == kTrackTools;
    if (form_.TrackDlg != nullptr) c.trackBounds = form_.TrackDlg->Bounds();
    const QWidget* pastTracks = form_.TrackDlg;
    c.pastTracksWindowOpen = pastTracks != nullptr && pastTracks->isVisible();
    // Other stored routes while a route is picked or added (not from the route library's tab),
    // and while one is drawn or changed, as the route display settings say.
    const MarinerObjects* mariners = form_.MarinerObjectStore();
    const bool libraryTab = mariners != nullptr && mariners->objectList && mariners->objectList->listIsLibrary;
    const int inHand = core::ActiveRoute != nullptr ? core::ActiveRoute->state : 0;
    const bool drawnOrChanged = inHand == kRouteBeingDrawn || inHand == kRouteBeingEdited;
    c.symbolButtonDown = form_.SymbolBtn != nullptr && form_.SymbolBtn->isChecked();
    c.userPresentation = core::SettingsBlock.pres_mode != core::kPresS52;
    if (const objects::TQueryDlg* information = ProgramWindow<objects::TQueryDlg>();
        information != nullptr && information->isVisible() && !information->ShowsOwnTrackPoint() &&
        information->Pick().header.kind == objects::kKindTrack) {
        c.queriedTrackId = information->Pick().header.id;
        c.queriedTrackPoint = uint16_t(information->Pick().waypoint + 1);  // the shown point's number
    }
    c.storedRoutesShown = ((showAllRoutesSelect && !libraryTab) || inHand != 0) && (showAllRoutesEdit || !drawnOrChanged);
    if (inHand > kRouteShown) {
        const core::DerivedColours& colours = core::CurrentColours();
        const bool face = colours.presMode != core::kPresS52 || colours.scheme != core::kSchemeDay;
        c.storedRoutesStepBack = colours.Sys(face ? core::COLOR_BTNFACE : core::COLOR_GRAYTEXT);
    }
    const double periodDays = core::IniGlobals.track_select_last_num_days;
    c.recentPeriodLabels = pastTracks != nullptr && pastTracks->isVisible() && core::SettingsBlock.trk_sel_fixed == 0 &&
                           periodDays >= 0 && periodDays <= kLabelledPeriodDays;
    // The waypoint in hand while the route is changed, and the two windows that keep the
    // labels plain at small scales.
    if (form_.ChartClicks != nullptr && form_.ChartClicks->State.MovedWaypoint >= 1)
        c.heldWaypoint = form_.ChartClicks->State.MovedWaypoint - 1;
    const SarWindow* sar = CompositionRoot::SarWindowOf(form_);
    c.overlayWindowShown = (sar != nullptr && sar->dialog->isVisible()) || c.pastTracksWindowOpen;
    const routemonitor::RouteMonitorState& monitor = form_.RouteMonitoringWork().Monitor().State();
    if (monitor.RouteMonitoringOn) {
        c.etaWaypoint = monitor.EtaWaypoint;
        c.monitoredWaypoint = monitor.ToWaypoint;
        c.criticalPoint = form_.RouteMonitoringWork().CriticalPoint();
    }
    return c;
}

bool MainWindowForMarinerObjects::LocalHourMinute(int32_t time, int& hour, int& minute) const
{
    return LocalHourMinuteOf(time, hour, minute);
}


void MainWindowForMarinerObjects::DrawTrackTimeLabel(QPainter& chartImage, QPoint at, int courseX10, int32_t time, int kind)
{
    if (chartLayer != nullptr) chartLayer->DrawTrackTimeLabel(chartImage, at, courseX10, time, kind);
}

void MainWindowForMarinerObjects::TracksDrawn(const objects::TrackTotals&)
{
    if (form_.TrackDlg != nullptr && form_.TrackDlg->isVisible()) form_.TrackDlg->ShowTotal();
}

void MainWindowForMarinerObjects::StartRouteReplication(int tenSecondTicks)
{
    if (replication != nullptr) replication->Start(tenSecondTicks);
}

uint32_t MainWindowForStoreWrites::Now() const { return uint32_t(core::PcClockTime); }

uint32_t MainWindowForStoreWrites::DateTimeToTimeValue(double dateTime) const
{
    // Days since 30 December 1899 in local time to seconds since 1970.
    const double seconds = (dateTime - 25569.0) * 86400.0;
    std::time_t local = std::time_t(std::llround(seconds));
    std::tm parts{};
    gmtime_r(&local, &parts);
    parts.tm_isdst = -1;
    return uint32_t(std::mktime(&parts));
}

overlay::NewRouteDefaults MainWindowForStoreWrites::RouteDefaults() const
{
    const core::SettingsBlock_typ& block = core::SettingsBlock;
    return {double(block.tc_spd_std), block.tc_index_std, double(block.tc_turn_std), block.safety,
            form_.ckWorldCheck != nullptr && form_.ckWorldCheck->isChecked()};
}

MainWindowForStoreWrites::MainWindowForStoreWrites(TForm1& form) : form_(form), chartRepaint_([this] { form_.RepaintChart(); }) {}

void MainWindowForStoreWrites::RequestChartRepaint() { chartRepaint_.Request(); }

overlay::ObjectColourFilter MainWindowForStoreWrites::ColourFilter() const
{
    const core::SettingsBlock_typ& block = core::SettingsBlock;
    return {block.obj_sel_fixed != 0, block.symb_show != 0, uint32_t(block.obj_sel_color)};
}

void MainWindowForStoreWrites::SetColourFilter(const overlay::ObjectColourFilter& filter)
{
    core::SettingsBlock.symb_show = filter.marksShown ? 1 : 0;
    core::SettingsBlock.obj_sel_color = int32_t(filter.shownColours);
}

// A route begun while the route editor shows is named there, not in the information window.
int MainWindowForStoreWrites::TrackWindowColour() const
{
    return form_.TrackDlg != nullptr ? form_.TrackDlg->TrackColourCodeValue() : objects::kTrackBlack;
}

bool MainWindowForStoreWrites::WaypointDialogVisible() const { return form_.WpDlg != nullptr && form_.WpDlg->isVisible(); }

bool MainWindowForStoreWrites::InformationWindowVisible() const
{
    return queryWindow != nullptr && queryWindow->dialog->isVisible();
}

// The object just stored, which the writes copied into the picked header.
void MainWindowForStoreWrites::ShowInformationWindow()
{
    if (queryWindow != nullptr) queryWindow->ShowPickedObject();
}

void MainWindowForStoreWrites::HideInformationWindow()
{
    if (InformationWindowVisible()) queryWindow->dialog->hide();
}

// The chart box's pixel of the click being handled: the pointer position the chart clicks keep,
// which a key or keypad click also uses.
QPoint MainWindowForStoreWrites::ClickPoint() const
{
    return form_.ChartClicks ? form_.ChartClicks->State.CursorPoint : QPoint();
}

void MainWindowForStoreWrites::StoreWriteFailed(const std::string& text)
{
    vcl::ShowMessageBox(text, "Mariner objects", vcl::MB_OK | vcl::MB_ICONWARNING | vcl::MB_TOPMOST);
}

MarinerObjects::MarinerObjects(TForm1& form, overlay::RoutesForChartLayer& routes)
    : program(form), chartImageObjects(store, painter, program, routes), window(form)
{
    store.links.showErrorBox = [](std::string_view caption, int number, unsigned flags) {
        ShowErrorBox(std::string(caption), number,
                     flags == objects::TDbObj::kStopBox ? ErrorBoxType::Stop : ErrorBoxType::Warning);
    };
    store.links.messageBox = [](std::string_view text, std::string_view caption, unsigned flags) {
        vcl::ShowMessageBox(std::string(text), std::string(caption), flags);
    };
    store.links.pointAtMessageAnchor = [&form] { form.PointAtMessageBoxes(); };
    store.links.stationTimeUtc = [] { return uint32_t(core::PcClockTime); };
    // Routes made while they are replicated, or on the third unit, take ids of this station's range.
    store.links.routeIdBase = [&form] {
        return form.ReplicationActive || core::IniGlobals.unit_3 ? core::ObjectIdBase : 0;
    };
    // Own ship as the past track records it: the position sensor in use, as the overlay pass
    // that records the points sees it; no position (0, 0) without one.
    store.links.ownShip = [&form] {
        objects::OwnShipSample sample;
        const int inUse = form.PositionSensorInUse();
        if (inUse < 0) return sample;
        const sentences::PositionSensor& sensor = sentences::PositionSensors[size_t(inUse)];
        const sentences::OwnShipSensorState& sensors = sentences::OwnShipSensors;
        sample.lonDeg = ce::geo::nrm2deg(sensor.position.lon);
        sample.latDeg = ce::geo::nrm2deg(sensor.position.lat);
        sample.sogKn = sensor.speedOverGround;
        sample.cogDeg = sensor.courseOverGround;
        sample.depthM = sensors.depth;
        sample.waterTempC = sensors.waterTemperature;
        sample.windSpeedMs = sensors.trueWindSpeed;
        sample.windDirDeg = sensors.trueWindDirection;
        return sample;
    };
    // A point recorded while the operator's F9 mark waits for the overlay pass is a marked point.
    store.links.markRequested = [&form] { return form.TrackPointRequest; };
    // The settings block keeps the current track's counters (its distance run is added up by
    // the overlay pass there): a new track starts them again.
    store.links.trackCountersChanged = [](const objects::TrackCounters& counters) { objects::StoreTrackCounters(counters); };
    // The store's notices ([AuxText] 22, the track retention notice) come from the language's
    // numbered texts, filled by every language switch.
    store.links.languageText = [](std::string_view section, std::string_view key) {
        return form::LanguageText(form::LanguageTextSlotOf(section, key), "");
    };
}

bool MarinerObjects::Open(const std::filesystem::path& programFolder)
{
    std::error_code ec;
    std::filesystem::create_directories(win::ResolveNoCase(programFolder, "Data_A"), ec);
    std::filesystem::create_directories(win::ResolveNoCase(programFolder, "Replay"), ec);
    store.SetFileNames(programFolder);
    open = store.OpenDatabase();
    if (!open) win::LogError("MarinerObjects", "the mariner object store did not open: objects are not drawn or stored");
    return open;
}

void MarinerObjects::ConnectSettings(core::SettingsRegistry& registry, const std::filesystem::path& programFolder)
{
    // The main ini was read before these links were connected: the two flags are read from it
    // here and then kept and saved with the main settings.
    win::IniFile ini(core::MainIniPath(programFolder));
    program.showAllRoutesSelect = ini.ReadBool("Options", kShowAllRoutesSelect, true);
    program.showAllRoutesEdit = ini.ReadBool("Options", kShowAllRoutesEdit, true);
    registry.values[OptionsKey(kShowAllRoutesSelect)] = FlagSetting(program.showAllRoutesSelect);
    registry.values[OptionsKey(kShowAllRoutesEdit)] = FlagSetting(program.showAllRoutesEdit);
}

void MarinerObjects::DisconnectSettings(core::SettingsRegistry& registry)
{
    registry.values.erase(OptionsKey(kShowAllRoutesSelect));
    registry.values.erase(OptionsKey(kShowAllRoutesEdit));
}

void MarinerObjects::CreateObjectList(TForm1& form, routefiles::MultiRouteLibrary& library, UserDataOfStore& userData)
{
    objectListSide = std::make_unique<MainWindowForObjectListOfForm>(form, library, userData);
    objectList = std::make_unique<objects::TDbObjWindow>(store, *objectListSide, &form);
}

void MarinerObjects::ShowObjectList(int listKind)
{
    if (!objectList) return;
    objectListSide->SetObjectToolBar(listKind);
    objectList->ShowObjectList(listKind);
}

MarinerObjects::~MarinerObjects()
{
    objectList.reset();  // the window goes before the store it lists
    if (open) store.CloseDatabase();
}

}  // namespace korvan::mainwindow

namespace korvan::mainwindow {

MarinerObjects* TForm1::MarinerObjectStore() const { return root_ ? root_->Mariners() : nullptr; }

}  // namespace korvan::mainwindow
