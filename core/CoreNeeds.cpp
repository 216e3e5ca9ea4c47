#include "core/CoreNeeds.h"

#include "platform/win/Trace.h"

namespace korvan::core {

namespace {
CoreNeeds g_needs;
}

std::vector<std::string_view> CoreNeeds::Missing() const
{
    std::vector<std::string_view> missing;
    if (windows == nullptr) missing.push_back("core: windows");
    if (mainWindow == nullptr) missing.push_back("core: main window");
    return missing;
}

void Connect(WindowsForCore* windows) { g_needs.windows = windows; }

void Connect(MainWindowForCore* mainWindow) { g_needs.mainWindow = mainWindow; }

const CoreNeeds& ConnectedCoreNeeds() { return g_needs; }

WindowsForCore* WindowsFor(std::string_view user)
{
    if (g_needs.windows == nullptr) win::LogError(user, "the program's windows are not connected to the core");
    return g_needs.windows;
}

MainWindowForCore* MainWindowFor(std::string_view user)
{
    if (g_needs.mainWindow == nullptr) win::LogError(user, "the main window is not connected to the core");
    return g_needs.mainWindow;
}

}  // namespace korvan::core
