#pragma once
// The five display settings of the main chart (0 Base, 1 Standard, 2 User 1, 3 User 2, 4 User 3)
// and their viewing-group trees. Main thread only.

#include <array>
#include <cstdint>

#include "viewinggroups/ViewingGroup.h"

namespace korvan::viewinggroups {

inline constexpr int kDisplaySettingCount = 5;
enum DisplaySetting : int32_t { kSettingBase = 0, kSettingStandard = 1, kSettingUser1 = 2, kSettingUser2 = 3, kSettingUser3 = 4 };

extern std::array<TMapViewingGroup, kDisplaySettingCount> ViewingGroupTrees;
// The setting the main window, the dialogs and the user settings files work on (initially User 1).
extern int32_t ActiveDisplaySetting;
// The viewing groups or a chart display configuration changed since the last save: the settings
// writer's own flag (core::DisplayConfigChanged), under the name the display code uses.
extern bool& DisplaySettingsChanged;

TMapViewingGroup& ActiveViewingGroupTree();
// The display category whose defaults a setting's tree starts with: base, standard, all.
DisplayCategory DefaultCategoryOf(int32_t displaySetting);

}  // namespace korvan::viewinggroups
