/*
 * Gives the shared start-up values their state before start-up runs, and refreshes the PC clock.
 */
#include "core/startup/StartupState.h"

namespace korvan::core {

win::HWND ApplicationWindow = 0;
bool WindowsCreated = false;
std::atomic<bool> InitialisationDone = false;
bool StartupAborted = false;
int32_t ScreenWidth = 0;
int32_t ScreenHeight = 0;
int32_t InstallationNumber = 0;
int32_t ObjectIdBase = 0;
ObjectStorePaths_typ ObjectStorePaths;
std::time_t PcClockTime = 0;
std::tm PcDateRecord{};
bool KeyDriverLoaded = false;
bool PositionLinkActive = false;
// These four begin true; loading the driver libraries clears those without support.
bool KeypadPresent = true;
bool Keyboard1Present = true;
bool Keyboard2Present = true;
bool CameraControlAvailable = true;
std::array<uint32_t, 23> SavedSystemColours{};

void RefreshPcClock()
{
    PcClockTime = std::time(nullptr);
    std::tm local{};
    localtime_r(&PcClockTime, &local);
    // tm_year counts from 1900: 2024 arrives as 124 and becomes 24, while 1999 stays 99.
    if (local.tm_year > 99) local.tm_year -= 100;
    PcDateRecord = local;
}

}  // namespace korvan::core
