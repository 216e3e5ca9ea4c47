#pragma once
// What every program folder takes from the installation, which keeps it beside the programs:
// the alert sounds, the weather window's legend pictures, the English language file, the chart
// engine's signature key in the engine folder, the chart toolkit's portrayal catalogues and the
// object catalogue of the manual updates.

#include <filesystem>

namespace korvan::core {

// Paths relative to both the programs' folder and the program folder.
inline constexpr const char* kInstalledProgramFiles[] = {"new_alarm.wav", "new_warning.wav", "Weatherlegend",
                                                         "English.lng", "CM93v3/DBSIGN.TXT", "Portrayal", "ManUpdate.htm"};

// Copies each of kInstalledProgramFiles from `programs` into `home` where `home` has none yet
// (folders with what they hold). Throws std::runtime_error naming what could not be copied.
void InstallProgramFiles(const std::filesystem::path& programs, const std::filesystem::path& home);

}  // namespace korvan::core
