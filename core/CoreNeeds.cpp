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
    return missing;
}

void Connect(const CoreNeeds& needs) { g_needs = needs; }

const CoreNeeds& ConnectedCoreNeeds() { return g_needs; }

WindowsForCore* WindowsFor(std::string_view user)
{
    if (g_needs.windows == nullptr) win::LogError(user, "the program's windows are not connected to the core");
    return g_needs.windows;
}

}  // namespace korvan::core
