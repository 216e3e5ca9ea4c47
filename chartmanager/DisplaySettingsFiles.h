#pragma once
// The five display settings' viewing groups (ViewGroups.ini) and chart display configurations
// (MapConfig.ini) in the program folder, one section per setting ("0" to "4"). Both are read at
// start-up and written when they changed, only with a chart engine that has viewing groups.

#include <filesystem>

namespace korvan::chartmanager {

// Builds the five trees with their category defaults, loads the flags and configurations and
// brings each configuration in line with its tree. With an older engine the trees stay empty
// roots and the configurations keep their defaults.
void InitDisplaySettings(const std::filesystem::path& programFolder);
// Writes both files when DisplaySettingsChanged is set, and clears it. False when a write failed.
bool SaveDisplaySettings(const std::filesystem::path& programFolder);

}  // namespace korvan::chartmanager
