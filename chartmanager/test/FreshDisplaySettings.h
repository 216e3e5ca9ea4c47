#pragma once
// Test helpers: the five display settings' trees with their category defaults and default
// configurations, and the active setting chosen; or the display settings as a new program
// process has them, before a start-up that found a chart engine with display settings loaded
// them.

#include "chartmanager/Mapconfig.h"
#include "viewinggroups/DisplaySettings.h"

namespace korvan::test {

inline void ResetDisplaySettings(int32_t activeSetting)
{
    using namespace korvan::viewinggroups;
    for (int i = 0; i < kDisplaySettingCount; ++i) {
        ViewingGroupTrees[size_t(i)] = TMapViewingGroup();
        ViewingGroupTrees[size_t(i)].BuildDefaultTree();
        ViewingGroupTrees[size_t(i)].ApplyCategoryDefaults(DefaultCategoryOf(i));
        korvan::chartmanager::MapConfigs[size_t(i)] = korvan::chartmanager::TMapConfig();
    }
    ActiveDisplaySetting = activeSetting;
    DisplaySettingsChanged = false;
}

// No trees, default configurations, User 1 active, nothing changed. A start-up that found a
// chart engine with display settings loads them into these process-wide tables; a later start
// in the same process that finds no such engine loads nothing and would draw with them.
inline void ForgetDisplaySettings()
{
    using namespace korvan::viewinggroups;
    for (int i = 0; i < kDisplaySettingCount; ++i) {
        ViewingGroupTrees[size_t(i)] = TMapViewingGroup();
        korvan::chartmanager::MapConfigs[size_t(i)] = korvan::chartmanager::TMapConfig();
    }
    ActiveDisplaySetting = kSettingUser1;
    DisplaySettingsChanged = false;
}

}  // namespace korvan::test
