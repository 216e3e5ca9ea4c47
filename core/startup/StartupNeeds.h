#pragma once
// What the start-up needs from the windows and managers of the program above the core: a pure
// interface that the program implements and connects to the core (CoreNeeds.h) from its
// composition root; InitApplication runs its steps in the start-up's order, each inside the
// start-up's error handler. The settings' own needs (network settings, route library, chart
// engine version) are in core/settings/ProgramForSettings.h.

#include <QPoint>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/settings/IniKeyTable.h"

namespace korvan::core {

class DriverLibraryLoader;

// The main window's safety edit texts, as start-up writes them after the settings.
struct SafetyEditTexts {
    std::string edDraught;        // " %.1f m", draught in metres
    std::string edSafetyContour;  // " %d m"
    std::string edSafetyDepth;    // " %d m"
};

class ProgramForStartup {
public:
    virtual ~ProgramForStartup() = default;

    // The chart loading window sets up its engines (it may end the program).
    virtual void InitializeChartLoading() = 0;
    // The past-track window clears its 100 track-selection slots.
    virtual void ClearTrackSelection() = 0;
    // The screen size.
    virtual ScreenSize Screen() const = 0;
    // The main window's centre point (half its width and height, rounded up), screen pixels.
    virtual std::optional<QPoint> MainWindowCentre() const = 0;
    // Start values of the shared state that other subsystems own, in their order: own-ship
    // sensors, the radars' own-ship records, the INS integrity letters, the target table, the
    // drawing colours of the colour schemes.
    virtual std::vector<std::pair<std::string, std::function<void()>>> StartValues() = 0;
    // The object store opens or creates its files (it reports its own failures).
    virtual void OpenObjectStore() = 0;
    // The bearing list loads its saved bearings.
    virtual void LoadBearings() = 0;
    // Chart display configuration 0..4 (0 Base, 1 Standard, 2..4 User 1..3): its viewing-group
    // tree rebuilt with its defaults and read from ViewGroups.ini, the configuration read from
    // MapConfig.ini and brought into line with the tree. Run only from chart engine 502 on.
    virtual void LoadDisplayConfiguration(int configuration) = 0;
    // The main window shows the safety edit texts.
    virtual void ShowSafetyTexts(const SafetyEditTexts& texts) = 0;
    // The host's addresses in dotted form, in list order.
    virtual std::vector<std::string> HostAddresses() const = 0;
    // The main window's own address text.
    virtual void SetOwnAddress(const std::string& address) = 0;
    // The docking window applies the current colours.
    virtual void ApplyDockingColours() = 0;
    // The loader of the optional driver libraries.
    virtual DriverLibraryLoader& DriverLoader() = 0;
};

}  // namespace korvan::core
