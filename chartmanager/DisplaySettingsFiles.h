#pragma once
// The five display settings' viewing groups (ViewGroups.ini) and chart display configurations
// (MapConfig.ini) in the program folder, one section per setting ("0" to "4"). Both are read at
// start-up and written by the settings writer when they changed (DisplaySettingsChanged), only
// with a chart engine that has viewing groups.

#include <cstdint>
#include <filesystem>

namespace korvan::chartmanager {

// The start-up step of one display setting (0..4): its tree rebuilt with its category defaults
// and its flags read from ViewGroups.ini, its configuration read from MapConfig.ini over the
// values it holds, then brought in line with the tree. A read that stops is logged with the
// file and section; what was read before stays. Run only with an engine that has viewing groups.
void LoadDisplaySetting(const std::filesystem::path& programFolder, int32_t setting);
// Builds the five trees with their category defaults, loads the flags and configurations and
// brings each configuration in line with its tree. With an older engine the trees stay empty
// roots and the configurations keep their defaults.
void InitDisplaySettings(const std::filesystem::path& programFolder);
// Writes the five trees and configurations; whether they changed is the caller's question. False
// (and a log line) when a write failed.
bool WriteDisplaySettings(const std::filesystem::path& programFolder);

}  // namespace korvan::chartmanager
