/*
 * Keeps one viewing-group tree per display setting and picks the active one by a clamped index.
 */
#include "viewinggroups/DisplaySettings.h"

#include <algorithm>

#include "core/settings/IniGlobals.h"

namespace korvan::viewinggroups {

std::array<TMapViewingGroup, kDisplaySettingCount> ViewingGroupTrees;
int32_t ActiveDisplaySetting = kSettingUser1;
bool& DisplaySettingsChanged = korvan::core::DisplayConfigChanged;

TMapViewingGroup& ActiveViewingGroupTree()
{
    // An index of 7 gives tree 4 and -1 gives tree 0; ActiveDisplaySetting itself stays as it is.
    return ViewingGroupTrees[std::clamp(ActiveDisplaySetting, 0, kDisplaySettingCount - 1)];
}

DisplayCategory DefaultCategoryOf(int32_t displaySetting)
{
    return displaySetting == kSettingBase ? kCategoryBase : displaySetting == kSettingStandard ? kCategoryStandard : kCategoryAll;
}

}  // namespace korvan::viewinggroups
