#pragma once
// What the route planning link needs of the program above it and of the machine: the main
// window (its handle, the object store, selecting routes, the operator's error box) and the
// windows and program start of the route planning program. Connected once, by the composition
// root, through the link's constructor.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "outside/chartengine/geo/GeoTypes.h"
#include "platform/win/Bus.h"

namespace korvan::objects {
class TDbObj;
}

namespace korvan::routeexchange {

class MainWindowForKinderManager {
public:
    virtual ~MainWindowForKinderManager() = default;
    // The main window's handle, sent as the sender of the link's messages; 0 when none.
    virtual win::HWND MainWindowHandle() = 0;
    // The mariner-object store while it is open; null otherwise.
    virtual objects::TDbObj* OpenObjectStore() = 0;
    // Makes the stored routes of these display names route 1 and route 2 (either may be
    // empty); `southWest`/`northEast` bound route 1 (normalised units).
    virtual void SelectRoutesByName(const std::string& route1, const std::string& route2, ce::GeoPoint southWest,
                                    ce::GeoPoint northEast) = 0;
    // The safety depth a route stored from the library gets when its file gives none: the
    // safety contour setting, plus 100 while the non-ENC check is off.
    virtual int16_t RouteSafetyDepth() = 0;
    // The system-modal box captioned "NavStation data error".
    virtual void ShowNavStationDataError(const std::string& text) = 0;
};

// The route planning program's windows and its start, on this machine.
class NavStationDesktop {
public:
    virtual ~NavStationDesktop() = default;
    virtual std::vector<win::WindowInfo> TopLevelWindows() = 0;
    // Shows the window maximised; true when it was visible before.
    virtual bool ShowMaximized(win::HWND window) = 0;
    // Brings the window to the foreground; false when that failed.
    virtual bool BringToForeground(win::HWND window) = 0;
    // Starts the program without arguments; false when it could not be started.
    virtual bool StartProgram(const std::filesystem::path& program) = 0;
    // Sends WM_COPYDATA and waits for the window to handle it; false when it was not handled.
    virtual bool SendCopyData(win::HWND to, win::HWND from, std::uint64_t dwData, std::string_view bytes) = 0;
};

}  // namespace korvan::routeexchange
