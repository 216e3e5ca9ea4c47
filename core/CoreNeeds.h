#pragma once
// What the core (state, settings, helpers) needs from the program above it. The program
// implements each interface and hands them over once, through Connect, from its composition
// root; tests hand over their own. Nothing here has a default: a need that was not connected
// is reported by name (Missing) and, when used anyway, logged as an error. Main thread only.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/helpers/ShipOffsets.h"

namespace korvan::core {

struct OperatorMessage;
struct SettingsBlock_typ;

// Provided by the program's windows (the message box service and the splash window).
class WindowsForCore {
public:
    virtual ~WindowsForCore() = default;
    // An operator message box with one OK button.
    virtual void ShowOperatorMessage(const OperatorMessage& message) = 0;
    // The start-up status line of the splash window (nothing once it is gone).
    virtual void SetStartupStatus(const std::string& text) = 0;
};

// Provided by the main window.
class MainWindowForCore {
public:
    virtual ~MainWindowForCore() = default;
    // Before the settings block is saved: copies the main window's live values that the block
    // keeps into it (copy-from date, conning display, display mode, button states, ...).
    virtual void CopyLiveValues(SettingsBlock_typ& block) = 0;
};

// Provided by the equipment managers.
class EquipmentForCore {
public:
    virtual ~EquipmentForCore() = default;
    // The GNSS monitor's antenna (its emergency position's reference point).
    virtual GnssMonitorAntenna MonitorAntenna() const = 0;
};

// Provided by the sentence layer.
class SentenceLayerForCore {
public:
    virtual ~SentenceLayerForCore() = default;
    // The antenna offsets of position sources 1, 2 and dead reckoning, from the conning position.
    virtual void StoreAntennaOffsets(const std::array<OffsetPair, 3>& offsets) = 0;
};

struct CoreNeeds {
    WindowsForCore* windows = nullptr;     // from the program entry on
    MainWindowForCore* mainWindow = nullptr;  // while the main window exists
    EquipmentForCore* equipment = nullptr;
    SentenceLayerForCore* sentences = nullptr;

    // The names of the needs not connected, empty when all are.
    std::vector<std::string_view> Missing() const;
};

// Connects the core's needs (the composition root; tests with their own implementations), one
// provider at a time; null disconnects it.
void Connect(WindowsForCore* windows);
void Connect(MainWindowForCore* mainWindow);
void Connect(EquipmentForCore* equipment);
void Connect(SentenceLayerForCore* sentences);
// The needs as connected.
const CoreNeeds& ConnectedCoreNeeds();

// The program's windows, the main window; each logs an error naming `user` and returns null
// when not connected.
WindowsForCore* WindowsFor(std::string_view user);
MainWindowForCore* MainWindowFor(std::string_view user);
EquipmentForCore* EquipmentFor(std::string_view user);
SentenceLayerForCore* SentenceLayerFor(std::string_view user);

}  // namespace korvan::core
