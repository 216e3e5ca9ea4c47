/*
 * Keeps the one process-wide set of pointers through which the core reaches the program above it.
 * Connect stores a provider, and the getters read the pointer afresh at each call and pass it
 * through Checked with the caller's name. Missing lets the program see what is still unconnected
 * before anything is used.
 */
#include "core/CoreNeeds.h"

#include "core/MissingNeed.h"

namespace korvan::core {

namespace {

// Starts with null pointers, set before any dynamic initialisation runs. The pointers do not own
// their providers, so a provider has to be disconnected before it is destroyed, and no lock guards
// them.
CoreNeeds g_needs;

}  // namespace

// Names follow the order of the members. The views point to string literals, so they stay valid
// after the object is gone.
std::vector<std::string_view> CoreNeeds::Missing() const
{
    std::vector<std::string_view> missing;
    if (windows == nullptr) missing.push_back("core: windows");
    if (chartSupport == nullptr) missing.push_back("core: chart support");
    if (mainWindow == nullptr) missing.push_back("core: main window");
    if (equipment == nullptr) missing.push_back("core: equipment");
    if (sentences == nullptr) missing.push_back("core: sentence layer");
    if (alertManager == nullptr) missing.push_back("core: alert manager");
    if (alertList == nullptr) missing.push_back("core: alert list");
    if (targets == nullptr) missing.push_back("core: target table");
    if (devices == nullptr) missing.push_back("core: devices");
    if (chartViews == nullptr) missing.push_back("core: chart views");
    if (startup == nullptr) missing.push_back("core: start-up");
    if (settings == nullptr) missing.push_back("core: settings");
    return missing;
}

// The pointer's type selects the overload, so disconnecting takes a typed null; a bare nullptr
// would be ambiguous. Connecting again replaces the earlier provider.
void Connect(WindowsForCore* windows) { g_needs.windows = windows; }
void Connect(ChartSupportForCore* chartSupport) { g_needs.chartSupport = chartSupport; }
void Connect(MainWindowForCore* mainWindow) { g_needs.mainWindow = mainWindow; }
void Connect(EquipmentForCore* equipment) { g_needs.equipment = equipment; }
void Connect(SentenceLayerForCore* sentences) { g_needs.sentences = sentences; }
void Connect(AlertManagerLink* alertManager) { g_needs.alertManager = alertManager; }
void Connect(AlertListWindowLink* alertList) { g_needs.alertList = alertList; }
void Connect(TargetTableLink* targets) { g_needs.targets = targets; }
void Connect(DevicesForCore* devices) { g_needs.devices = devices; }
void Connect(ChartViewsForCore* chartViews) { g_needs.chartViews = chartViews; }
void Connect(ProgramForStartup* startup) { g_needs.startup = startup; }
void Connect(ProgramForSettings* settings) { g_needs.settings = settings; }

// Refers to the live set, so later calls to Connect show through it.
const CoreNeeds& ConnectedCoreNeeds() { return g_needs; }

// Callers have to test the result for null, and should ask again instead of keeping it, since the
// provider can be disconnected.
WindowsForCore* WindowsFor(std::string_view user) { return Checked(g_needs.windows, user, "the program's windows", "the core"); }
ChartSupportForCore* ChartSupportFor(std::string_view user)
{
    return Checked(g_needs.chartSupport, user, "the chart engine support", "the core");
}
MainWindowForCore* MainWindowFor(std::string_view user) { return Checked(g_needs.mainWindow, user, "the main window", "the core"); }
EquipmentForCore* EquipmentFor(std::string_view user) { return Checked(g_needs.equipment, user, "the equipment managers", "the core"); }
SentenceLayerForCore* SentenceLayerFor(std::string_view user)
{
    return Checked(g_needs.sentences, user, "the sentence layer", "the core");
}
AlertManagerLink* AlertManagerFor(std::string_view user) { return Checked(g_needs.alertManager, user, "the alert manager", "the core"); }
AlertListWindowLink* AlertListFor(std::string_view user) { return Checked(g_needs.alertList, user, "the alert list", "the core"); }
TargetTableLink* TargetTableFor(std::string_view user) { return Checked(g_needs.targets, user, "the target table", "the core"); }
DevicesForCore* DevicesFor(std::string_view user) { return Checked(g_needs.devices, user, "the devices", "the core"); }
ChartViewsForCore* ChartViewsFor(std::string_view user) { return Checked(g_needs.chartViews, user, "the chart views", "the core"); }

ProgramForStartup* StartupFor(std::string_view user) { return Checked(g_needs.startup, user, "the start-up side", "the core"); }

// A new need takes a member in CoreNeeds, a line in Missing, a Connect overload and a getter like
// this one.
ProgramForSettings* SettingsFor(std::string_view user) { return Checked(g_needs.settings, user, "the settings side", "the core"); }

}  // namespace korvan::core
