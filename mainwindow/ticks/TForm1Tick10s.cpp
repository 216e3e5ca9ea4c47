// The main loop's ten-second pass: the bridge watch output, the display monitor and keypad
// keep-alives, the control-unit keyboards' presence, the route replication to the partner
// station, the deferred message boxes of background work (the user-data copy's result codes),
// the network link towards the other chart station (and the route transfer's watch of it), and
// the chart update monitor's notice and the hourly run.

#include <QCursor>
#include <QToolButton>
#include <QWidget>

#include <string>
#include <vector>

#include "mainwindow/links/navtools/ForAisList.h"
#include "alerts/AlarmManager.h"
#include "core/helpers/ManagerCallbacks.h"
#include "core/helpers/NetworkSettings.h"
#include "core/settings/SaveSettings.h"
#include "core/settings/IniGlobals.h"
#include "core/startup/DriverLibraries.h"
#include "core/startup/StartupState.h"
#include "chartview/MapView.h"
#include "core/navtex/NavtexStore.h"
#include "core/settings/SettingsBlock.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/links/navtools/ForEtaList.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/links/routemonitor/ForRouteMonitor.h"
#include "mainwindow/links/tides/ForTideWindow.h"
#include "mainwindow/links/objects/ForUserData.h"
#include "mainwindow/ftp/StationFtpClient.h"
#include "routefiles/library/MultiRouteLibrary.h"
#include "mainwindow/ticks/LocalAddresses.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/TForm1.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/win/Trace.h"
#include "routeexchange/rtz450/window/TRTZTransferDlg.h"
#include "sentences/monitor/KeypadOutput.h"
#include "sentences/monitor/MonitorCommands.h"
#include "sentences/output/OutputRequests.h"
#include "core/startup/Splash.h"
#include "weatherrouting/SWRoutingManager.h"
#include "weatherrouting/window/TSWRoutingDlg.h"

namespace korvan::mainwindow {

namespace {

constexpr int kMonitorKeepAliveCommand = 19;
constexpr int32_t kKeyboardPresentStatus = 4;
constexpr int32_t kNetworkLinkKey = 1547;
constexpr int kLogTrimHour = 12;

// A keyboard is present when the low byte of its driver status is 4; without the entry the
// flag keeps its value.
void RefreshKeyboardPresence(const char* entry, bool& present)
{
    if (const auto status = core::DriverEntries.Get<core::DriverStatus>(entry))
        present = (status() & 0xFF) == kKeyboardPresentStatus;
}

}  // namespace

void TForm1::iTimers1Timer4(QObject*)
{
    if (!core::StartupComplete) return;
    MainLoopParts& parts = *mainLoop_;
    loop::TenSecondState& state = parts.tenSecond;

    sentences::BnwasOutputPending = true;
    // Dead reckoning with the chart following own ship keeps the scale buttons fresh.
    if (SimulatorActive && AutoBtn->isChecked()) UpdateScaleButtons();
    for (const char* name : {"ZoomInBtn", "ZoomInBtn2"})
        if (QWidget* button = findChild<QWidget*>(QString::fromLatin1(name)); button && button->isHidden()) button->show();
    sentences::SendMonitorCommand(kMonitorKeepAliveCommand);
    if (core::KeypadPresent) sentences::KeypadPutString("A07,0");
    RefreshKeyboardPresence("_TKKBGetStat", core::Keyboard1Present);
    RefreshKeyboardPresence("_TKKB2GetStat", core::Keyboard2Present);
    if (root_ && root_->AisList()) root_->AisList()->TenSecondRefresh();

    // The route replication to the partner station; its countdown waits while an upload runs.
    if (UserDataOfStore* userData = root_ ? root_->UserData() : nullptr)
        userData->CountDownReplication(FtpTransferCountdown > 0 || (FtpClient1 && FtpClient1->Busy()));

    // A box that background work left, such as the result code of a user-data import.
    if (const auto box = loop::TakeDeferredMessage(state.deferred)) {
        PointAtMessageBoxes();
        vcl::ShowMessageBox(box->text, box->caption,
                            (box->warning ? vcl::MB_ICONWARNING : vcl::MB_ICONERROR) | vcl::MB_TOPMOST);
    }

    // The link towards the second station, whose address has three dots at least (the check
    // of no address at all asks the name service nothing). When the name service gives no
    // answer, the link keeps its last result, and the warning below follows that.
    const std::string peer = StationAddress(kSecondStationSlot);
    const bool linkChecked = loop::NetworkLinkPresent(peer, {}).has_value();
    if (const auto addresses = linkChecked ? LocalAddressLookupService().Addresses() : std::nullopt) {
        const bool present = loop::NetworkLinkPresent(peer, *addresses).value_or(false);
        state.networkLinkLost = !present;
        if (core::IniGlobals.video_old_mode) state.networkPresentForVideo = present;
    }
    // The warning follows the link check and the route transfer window's watch of the other
    // station's heartbeat.
    const routeexchange::TRTZTransferDlg* transfer = core::RtzTransferEnabled ? routeexchange::RTZTransferDlg() : nullptr;
    if (alerts::AlarmManager* manager = alerts::TheAlarmManager; manager != nullptr && (linkChecked || transfer)) {
        if ((linkChecked && state.networkLinkLost) || (transfer != nullptr && transfer->RemoteUnitLost))
            manager->RaiseAlert(kNetworkLinkKey, tagALARM_TYPES::AT_LOST_ECDIS_NETWORK_LINK, "");
        else
            manager->RectifyAlert(kNetworkLinkKey, tagALARM_TYPES::AT_LOST_ECDIS_NETWORK_LINK);
    }

    // The weather routing service's answers, once the splash has gone.
    if (weatherrouting::TSWRoutingDlg* routing = weatherrouting::SWRoutingDlg();
        routing && weatherrouting::SWRoutingManagerInstance && !(core::frmSplash && core::frmSplash->isVisible()))
        routing->PollNavboxDir();
    ShowChartUpdateNotice();
    RefreshEtaListWhenShown(*this);  // the arrivals move on with the clock
    TideWindowOfWindow* tides = root_ ? root_->TideWindow() : nullptr;
    if (tides != nullptr) tides->UpdateWaypointTideWindow();

    // The hourly run: the display settings again on both views, the tide window's hour, the
    // route library's log kept short at noon, the settings and the NAVTEX messages saved.
    if (loop::HourlyRunDue(state, core::ChartRedrawWatch != -1)) {
        chartview::MapView* views[] = {MainView.get(), OverviewView.get()};
        for (chartview::MapView* view : views)
            if (view != nullptr) view->BeginUpdate();
        ApplyDisplaySettings();
        for (chartview::MapView* view : views)
            if (view != nullptr) view->EndUpdate();
        if (tides != nullptr) tides->HourlyRefresh();
        routefiles::MultiRouteLibrary& library = RouteMonitoringWork().Library();
        if (core::PcDateRecord.tm_hour == kLogTrimHour && library.Enabled && !library.TruncLog())
            win::LogError("TForm1::iTimers1Timer4", "the route library log was not trimmed");
        core::SaveSettings(false);
        if (core::SettingsBlock.show_navtex) core::SaveNavtexFile();
        StartChartUpdateMonitor(core::IniGlobals.latest_chart_load_path, core::IniGlobals.latest_aio_load_path);
    }

    // A new day, and the first pass with own ship's position after a start, start a new own-ship
    // track.
    const loop::OwnShipState& own = parts.ownShip.State();
    if (own.known && loop::NewTrackDay(core::SettingsBlock.last_check_day, core::PcDateRecord.tm_yday, own.latitudeDeg, own.longitudeDeg))
        if (MarinerObjects* mariners = MarinerObjectStore(); mariners != nullptr && mariners->open) {
            mariners->store.UpdateTrackHeader();
            mariners->store.StartTrack();
        }

    RouteMonitoringWork().CheckCriticalPoints();  // Route monitoring
    ArrangeDataPanels(0);
}

}  // namespace korvan::mainwindow
