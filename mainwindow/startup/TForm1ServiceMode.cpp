// The service-mode check: the marker files decide service and testing mode, the replication
// marker the route replication; outside service mode the start/watchdog program is made to
// run. Runs when the window is made, when a volume arrives or leaves, and at exit.

#include <QString>

#include "alerts/AlarmManager.h"
#include "core/AlertType.h"
#include "core/settings/IniGlobals.h"
#include "manualupdates/forms/Unitmu.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/startup/ServiceMarkers.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/links/manualupdates/ForManualUpdates.h"
#include "mainwindow/loop/MainLoopState.h"
#include "platform/vcl/Panel.h"
#include "platform/win/Bus.h"
#include "platform/win/Paths.h"
#include "platform/win/Process.h"
#include "platform/win/Trace.h"

namespace korvan::mainwindow {

namespace {
constexpr const char* kWhere = "TForm1::CheckServiceMode";
constexpr int32_t kWatchdogKey = 1556;

void RectifyWatchdogAlert()
{
    if (alerts::AlarmManager* manager = alerts::TheAlarmManager)
        manager->RectifyAlert(kWatchdogKey, tagALARM_TYPES::AT_WATCHDOG_OFFLINE);
}

bool WatchdogWindowExists()
{
    for (const char* title : kWatchdogTitles)
        if (win::FindWindow(std::nullopt, title) != 0) return true;
    return false;
}
}  // namespace

bool TForm1::CheckServiceMode()
{
    // The manual update window, when made, allows rejecting in service mode only.
    const auto done = [this](bool result) {
        if (ManualUpdateWindow* updates = ManualUpdateWindowOf(*this); updates != nullptr && updates->window)
            updates->window->RejectAllowed = ServiceMode;
        return result;
    };
    if (core::IniGlobals.unit_3) ReplicationActive = false;
    else if (ReplicationMarkerPresent(win::ProgramFolder())) ReplicationActive = true;

    const ServiceMarkers markers = FindServiceMarkers(ServiceDriveRoots());
    const bool wasService = ServiceMode, wasTesting = TestingMode;
    ServiceMode = markers.serviceMode;
    loop::MainLoop.shared.ServiceMode = ServiceMode;
    if (markers.testingMode) TestingMode = true;
    if (!ServiceMode) TestingMode = false;
    // Service mode unlocks what an officer may not do: every switch is written down with the
    // marker (and so the volume) that caused it.
    if (ServiceMode != wasService)
        win::LogError(kWhere, ServiceMode ? "service mode on: " + markers.serviceMarker.string() : std::string("service mode off"));
    if (TestingMode != wasTesting)
        win::LogError(kWhere, TestingMode ? "testing mode on: " + markers.testingMarker.string() : std::string("testing mode off"));

    if (ServiceMode) {
        ServiceModePanel->move(MainPanel->x() - ServiceModePanel->width(), ServiceModePanel->y());
        ServiceModePanel->SetCaption(TestingMode ? QStringLiteral("Testingmode") : QStringLiteral("Servicemode"));
        ServiceModePanel->show();
        ServiceModePanel->raise();
        LayoutPanels();
        mainLoop_->watchdogExpected = false;
        return done(true);
    }
    ServiceModePanel->hide();
    LayoutPanels();

    // The watchdog: wanted, and not running yet.
    if (!core::IniGlobals.monitor_alarm || WatchdogWindowExists()) {
        mainLoop_->watchdogExpected = core::IniGlobals.monitor_alarm;
        RectifyWatchdogAlert();
        return done(false);
    }
    const std::optional<std::string> command = WatchdogStartCommand();
    WatchdogStarted = command.has_value();
    mainLoop_->watchdogExpected = WatchdogStarted;
    if (!command) {
        RectifyWatchdogAlert();
        return done(false);
    }
    std::vector<std::string> words = WatchdogArguments(*command);
    if (words.empty()) return done(false);
    const std::string program = words.front();
    words.erase(words.begin());
    std::string error;
    if (!win::Process::Start(program, words, win::StartOptions{.newProcessGroup = true}, &error))
        win::LogError(kWhere, "the watchdog program " + program + " could not be started: " + error);
    return done(false);
}

}  // namespace korvan::mainwindow
