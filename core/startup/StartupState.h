#pragma once
// Program-wide values of the main program's start-up: what the entry point and InitApplication
// set, and the driver flags of the bridge hardware. Main thread only.

#include <array>
#include <atomic>
#include <cstdint>
#include <ctime>
#include <filesystem>

#include "platform/win/Bus.h"

namespace korvan::core {

// The application window on the window-message bus (class "TApplication", title "KORVAN"),
// registered by the entry point; 0 before.
extern win::HWND ApplicationWindow;

// Set by the entry point once every window exists.
extern bool WindowsCreated;
// Set as the last step of InitApplication; also set by the main chart view's first ready
// event, which comes from the view's drawing thread.
extern std::atomic<bool> InitialisationDone;
// Set by the fatal error box: the program is ending, start-up steps return at once.
extern bool StartupAborted;

// The screen, pixels.
extern int32_t ScreenWidth;
extern int32_t ScreenHeight;

// The configured number of this installation, and the base from which the object store
// numbers the objects created here.
extern int32_t InstallationNumber;
extern int32_t ObjectIdBase;

// The object store's four files.
struct ObjectStorePaths_typ {
    std::filesystem::path id;       // Data_A\id
    std::filesystem::path point;    // Data_A\point
    std::filesystem::path info;     // Data_A\info
    std::filesystem::path aisinfo;  // Replay\aisinfo
};
extern ObjectStorePaths_typ ObjectStorePaths;

// The PC clock (seconds since 1970) and its local calendar record, the year counted from
// 2000 (a year count above 99 has 100 taken off). Refreshed once a second by the main window.
extern std::time_t PcClockTime;
extern std::tm PcDateRecord;
void RefreshPcClock();

// Driver flags. The main window narrows the keypad and keyboard flags later with the
// drivers' status entries.
extern bool KeyDriverLoaded;         // key driver Hobrim9x.dll loaded with "_S4UB"
extern bool PositionLinkActive;      // chart-position link PULDO.DLL with its five entries
extern bool KeypadPresent;
extern bool Keyboard1Present;
extern bool Keyboard2Present;
extern bool CameraControlAvailable;

// The 23 system colours in force when the program started (scheme element order), put back
// at the end of the program.
extern std::array<uint32_t, 23> SavedSystemColours;

}  // namespace korvan::core
