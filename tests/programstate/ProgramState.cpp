/*
 * Overwrites the global variables of core one by one with fresh or fixed values; nothing is saved
 * first, so what a test had put there is lost, and a global not assigned here keeps its value.
 */
#include "tests/programstate/ProgramState.h"

#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "core/startup/StartupState.h"
#include "core/state/GlobalState.h"
#include "core/state/RouteRecord.h"
#include "core/state/WaypointMarkers.h"

namespace korvan::test {

void ResetProgramState()
{
    core::SettingsBlock = core::SettingsBlock_typ{};
    core::IniGlobals = core::MainIniGlobals{};
    core::StartupComplete = false;
    core::SavingSettings = false;
    core::DisplayConfigChanged = false;
    core::SettingsStatus = -1;

    core::WindowsCreated = false;
    core::InitialisationDone = false;
    core::StartupAborted = false;

    core::SensorTimeouts = {};
    core::SensorIecQueueIndex.fill(-1);  // no slot fed from a 450 queue
    core::PrimaryPositionSource = 0;

    // Only the pointer goes back; the contents of PrimaryRoute are not assigned here.
    core::ActiveRoute = &core::PrimaryRoute;
    core::CurrentWaypointIndex = 0;
    core::PixelsPerNm = 1.0;
    core::WheelOverDistance = 0.0;
    core::ClearWaypointMarkers();
}

}  // namespace korvan::test
