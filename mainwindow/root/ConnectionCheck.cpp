#include "mainwindow/root/CompositionRoot.h"

#include <algorithm>

#include "platform/win/Trace.h"

namespace korvan::mainwindow {

namespace {

std::vector<std::string> g_missing;

}  // namespace

const std::vector<std::string>& MissingConnections() { return g_missing; }

void RequireConnected(std::string_view stage, const std::vector<std::string_view>& missing)
{
    const std::string prefix = std::string(stage) + ": ";
    std::erase_if(g_missing, [&](const std::string& name) { return name.starts_with(prefix); });
    for (std::string_view need : missing) {
        g_missing.push_back(prefix + std::string(need));
        win::LogError("CompositionRoot", "not connected after the " + std::string(stage) + " stage: " + std::string(need));
    }
}

}  // namespace korvan::mainwindow
