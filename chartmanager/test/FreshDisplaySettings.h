#pragma once
// Test helper: the five display settings' trees with their category defaults and default
// configurations, and the active setting chosen.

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

}  // namespace korvan::test
