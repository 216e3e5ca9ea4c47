#pragma once
// What the start-up needs from windows and managers of higher layers. They register here when
// they are created; a step that nobody registered is skipped, exactly as when its window or
// manager does not exist. The settings' own hooks (network settings, route library, chart
// engine version) are in core/settings/SettingsHooks.h.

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

struct StartupHooks {
    // The splash window's show handler: the chart engine support's component version
    // detection (sets the chart engine version).
    std::function<void()> detectComponentVersions;

    // The chart loading window sets up its engines (it may end the program).
    std::function<void()> initializeChartLoading;

    // The past-track window clears its 100 track-selection slots.
    std::function<void()> clearTrackSelection;

    // The screen size; unset: the primary screen.
    std::function<ScreenSize()> screenSize;
    // The main window's centre point (half its width and height, rounded up), screen pixels.
    std::function<std::optional<QPoint>()> mainWindowCentre;

    // Start values of the shared state that other subsystems own, in registration order:
    // own-ship sensors, the radars' own-ship records, the INS integrity letters, the target
    // table, the drawing colours of the colour schemes.
    std::vector<std::pair<std::string, std::function<void()>>> startValues;

    // The object store opens or creates its files (it reports its own failures).
    std::function<void()> openObjectStore;

    // The bearing list loads its saved bearings.
    std::function<void()> loadBearings;

    // Chart display configuration 0..4 (0 Base, 1 Standard, 2..4 User 1..3): its viewing-group
    // tree rebuilt with its defaults and read from ViewGroups.ini, the configuration read from
    // MapConfig.ini and brought into line with the tree. Run only from chart engine 502 on.
    std::function<void(int configuration)> loadDisplayConfiguration;

    // The main window shows the safety edit texts.
    std::function<void(const SafetyEditTexts&)> showSafetyTexts;

    // The host's addresses in dotted form, in list order; unset: the system's list.
    std::function<std::vector<std::string>()> hostAddresses;
    // The main window's own address text.
    std::function<void(const std::string&)> setOwnAddress;

    // The docking window applies the current colours.
    std::function<void()> applyDockingColours;

    // The loader of the optional driver libraries; null: the system's dynamic loader.
    DriverLibraryLoader* driverLoader = nullptr;
};

// The program's hooks.
StartupHooks& GlobalStartupHooks();

}  // namespace korvan::core
