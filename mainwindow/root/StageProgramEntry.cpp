#include "mainwindow/root/ProgramLinks.h"



#include "core/window/CoreWindows.h"
#include "mainwindow/links/core/ForChartSupport.h"

namespace korvan::mainwindow {

namespace {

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
