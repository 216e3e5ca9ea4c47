#pragma once
// The route planning program's windows as the window-message bus shows them, and its start as a
// process of its own (argument vector, no shell). Another program's window cannot be maximised
// or raised from here: showing reports whether the bus entry is visible, and bringing it
// forward succeeds while the window exists.

#include "routeexchange/navstation/KinderManagerNeeds.h"

namespace korvan::routeexchange {

class BusNavStationDesktop final : public NavStationDesktop {
public:
    std::vector<win::WindowInfo> TopLevelWindows() override;
    bool ShowMaximized(win::HWND window) override;
    bool BringToForeground(win::HWND window) override;
    bool StartProgram(const std::filesystem::path& program) override;
    bool SendCopyData(win::HWND to, win::HWND from, std::uint64_t dwData, std::string_view bytes) override;
};

}  // namespace korvan::routeexchange
