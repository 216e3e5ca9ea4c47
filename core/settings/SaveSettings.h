#pragma once
// Writing the settings back, and releasing the devices at the end of the program.

#include <filesystem>

#include "core/settings/ProgramForSettings.h"

namespace korvan::core {

enum class SaveOutcome {
    Skipped,    // start-up not complete, ship never configured, or a save already running
    Saved,      // block and ini written
    Incomplete, // something could not be written (logged); the old files stay whole
};

// Writes the settings block (live values first), then the writable sections of the main ini
// file in one atomic write, then lets the bearing list and the chart display configurations
// save, and with `restoreColours` puts the system colours back. Nothing at all happens before
// StartupComplete, while mmsi is 27071947, or while a save runs.
SaveOutcome SaveSettings(bool restoreColours, const std::filesystem::path& folder,
                         const ProgramForSettings& hooks);
SaveOutcome SaveSettings(bool restoreColours);  // the program folder and the program's hooks

// Runs the registered release steps in order (keyboard lamps, serial ports, clock record,
// object store); a failing step is logged and the others still run.
void ReleaseDevices(const ProgramForSettings& hooks);
void ReleaseDevices();

}  // namespace korvan::core
