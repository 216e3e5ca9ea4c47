#include "mainwindow/root/ProgramLinks.h"

#include "chartmanager/Mapconfig.h"
#include "core/state/RouteRecord.h"
#include "core/window/CoreWindows.h"
#include "mainwindow/links/core/ForChartSupport.h"
#include "mainwindow/loop/MainLoopState.h"
#include "platform/vcl/ShownWindows.h"
#include "sentences/decoder/DecodeSentences.h"
#include "sentences/ownship/OwnShipSensors.h"
#include "viewinggroups/ComponentVersions.h"
#include "viewinggroups/DisplaySettings.h"
#include "viewinggroups/ViewingGroup.h"

namespace korvan::mainwindow {

namespace {

// The program-wide state a start finds, as a new process has it: no display settings loaded
// (User 1 chosen), no chart engine or toolkit version found yet (the splash looks), no routes,
// nothing known of own ship, no sentence half assembled, the main loop's requests, counters and
// panels as a first pass finds them.
void StartAsANewProgram()
{
    using namespace viewinggroups;
    ForgetComponentVersions();
    core::StartRoutesAnew();
    for (int i = 0; i < kDisplaySettingCount; ++i) {
        ViewingGroupTrees[size_t(i)] = TMapViewingGroup();
        chartmanager::MapConfigs[size_t(i)] = chartmanager::TMapConfig();
    }
    ActiveDisplaySetting = kSettingUser1;
    DisplaySettingsChanged = false;
    sentences::InitOwnShipSensors();
    sentences::ResetDecoder();
    loop::ResetMainLoopState();
}

core::CoreWindows& TheCoreWindows()
{
    static core::CoreWindows windows;
    return windows;
}

}  // namespace

ProgramSettingsRecord& ProgramSettings()
{
    static ProgramSettingsRecord settings;
    return settings;
}

void ConnectForProgramEntry()
{
    StartAsANewProgram();
    // The windows the operator opens take the keyboard; every window stays on the screen.
    vcl::InstallShownWindows();
    core::Connect(&TheCoreWindows());
    static InstalledChartSupport chartSupport;
    core::Connect(&chartSupport);
    // The program's settings record; the windows and managers add their keys and sections to
    // its registry as they are made.
    core::Connect(static_cast<core::ProgramForSettings*>(&ProgramSettings()));
    std::vector<std::string_view> missing;
    if (core::ConnectedCoreNeeds().windows == nullptr) missing.push_back("core: windows");
    if (core::ConnectedCoreNeeds().chartSupport == nullptr) missing.push_back("core: chart support");
    if (core::ConnectedCoreNeeds().settings == nullptr) missing.push_back("core: settings");
    RequireConnected("program entry", missing);
}

}  // namespace korvan::mainwindow
