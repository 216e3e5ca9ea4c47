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
    if (equipment == nullptr) missing.push_back("core: equipment");
    if (sentences == nullptr) missing.push_back("core: sentence layer");
    return missing;
}

void Connect(WindowsForCore* windows) { g_needs.windows = windows; }

void Connect(MainWindowForCore* mainWindow) { g_needs.mainWindow = mainWindow; }

void Connect(EquipmentForCore* equipment) { g_needs.equipment = equipment; }

void Connect(SentenceLayerForCore* sentences) { g_needs.sentences = sentences; }

const CoreNeeds& ConnectedCoreNeeds() { return g_needs; }

WindowsForCore* WindowsFor(std::string_view user)
{
    if (g_needs.windows == nullptr) win::LogError(user, "the program's windows are not connected to the core");
    return g_needs.windows;
}

EquipmentForCore* EquipmentFor(std::string_view user)
{
    if (g_needs.equipment == nullptr) win::LogError(user, "the equipment managers are not connected to the core");
    return g_needs.equipment;
}

SentenceLayerForCore* SentenceLayerFor(std::string_view user)
{
    if (g_needs.sentences == nullptr) win::LogError(user, "the sentence layer is not connected to the core");
    return g_needs.sentences;
}

MainWindowForCore* MainWindowFor(std::string_view user)
{
    if (g_needs.mainWindow == nullptr) win::LogError(user, "the main window is not connected to the core");
    return g_needs.mainWindow;
}

}  // namespace korvan::core
