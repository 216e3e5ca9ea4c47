#include "targets/TargetWindowNeeds.h"

#include <stdexcept>
#include <string>

namespace korvan::targets {

namespace {
TargetWindowNeeds g_needs;
}

std::vector<std::string_view> TargetWindowNeeds::Missing() const {
    std::vector<std::string_view> missing;
    if (window == nullptr) missing.push_back("targets: MainWindowForTargetWindow");
    if (aisData == nullptr) missing.push_back("targets: MainWindowForAisData");
    return missing;
}

void Connect(const TargetWindowNeeds& needs) { g_needs = needs; }
const TargetWindowNeeds& ConnectedTargetWindowNeeds() { return g_needs; }

MainWindowForTargetWindow& TargetWindowMain(const char* caller) {
    if (g_needs.window == nullptr)
        throw std::logic_error(std::string(caller) + ": the target window's main window is not connected");
    return *g_needs.window;
}

MainWindowForAisData& AisDataMain(const char* caller) {
    if (g_needs.aisData == nullptr)
        throw std::logic_error(std::string(caller) + ": the AIS data window's main window is not connected");
    return *g_needs.aisData;
}

}  // namespace korvan::targets
