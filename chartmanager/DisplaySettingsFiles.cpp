#include "chartmanager/DisplaySettingsFiles.h"

#include <string>

#include "chartmanager/Mapconfig.h"
#include "platform/win/Trace.h"
#include "viewinggroups/ComponentVersions.h"
#include "viewinggroups/DisplaySettings.h"

namespace korvan::chartmanager {

namespace {
constexpr const char* kViewGroupsFile = "ViewGroups.ini";
constexpr const char* kMapConfigFile = "MapConfig.ini";
}  // namespace

void InitDisplaySettings(const std::filesystem::path& folder)
{
    using namespace korvan::viewinggroups;
    for (int i = 0; i < kDisplaySettingCount; ++i) {
        ViewingGroupTrees[i] = TMapViewingGroup();
        MapConfigs[i] = TMapConfig();
    }
    if (CMapEngineVersion < kEngineVersionDisplaySettings) return;
    for (int i = 0; i < kDisplaySettingCount; ++i) {
        const std::string section = std::to_string(i);
        ViewingGroupTrees[i].BuildDefaultTree();
        ViewingGroupTrees[i].ApplyCategoryDefaults(DefaultCategoryOf(i));
        if (!ViewingGroupTrees[i].LoadFromIni(folder / kViewGroupsFile, section, nullptr))
            korvan::win::LogError("InitDisplaySettings", (folder / kViewGroupsFile).string() + ", section " + section + ": read stopped");
        if (!MapConfigs[i].Load(folder / kMapConfigFile, section))
            korvan::win::LogError("InitDisplaySettings", (folder / kMapConfigFile).string() + ", section " + section + ": read stopped");
        MapConfigs[i].SyncFromViewingGroups(ViewingGroupTrees[i]);
    }
    DisplaySettingsChanged = false;
}

bool SaveDisplaySettings(const std::filesystem::path& folder)
{
    using namespace korvan::viewinggroups;
    if (!DisplaySettingsChanged || CMapEngineVersion < kEngineVersionDisplaySettings) return true;
    DisplaySettingsChanged = false;
    bool ok = true;
    for (int i = 0; i < kDisplaySettingCount; ++i) {
        const std::string section = std::to_string(i);
        if (!ViewingGroupTrees[i].SaveToIni(folder / kViewGroupsFile, section, nullptr) ||
            !MapConfigs[i].Save(folder / kMapConfigFile, section)) {
            korvan::win::LogError("SaveDisplaySettings", folder.string() + ", section " + section + ": write failed");
            ok = false;
        }
    }
    return ok;
}

}  // namespace korvan::chartmanager
