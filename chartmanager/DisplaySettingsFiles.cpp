/*
 * Moves the display settings between the global arrays ViewingGroupTrees and MapConfigs and two
 * ini files, using the setting's index as both array position and section name.
 * InitDisplaySettings resets every entry before loading, and LoadDisplaySetting ends by matching
 * the configuration to its tree. Failures are logged and do not stop the remaining settings.
 */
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

void LoadDisplaySetting(const std::filesystem::path& folder, int32_t setting)
{
    using namespace korvan::viewinggroups;
    // An index out of range is ignored without a log line; it would otherwise reach past the
    // arrays.
    if (setting < 0 || setting >= kDisplaySettingCount) return;
    const std::string section = std::to_string(setting);
    TMapViewingGroup& tree = ViewingGroupTrees[size_t(setting)];
    TMapConfig& config = MapConfigs[size_t(setting)];
    // The tree starts afresh, so flags absent from the file fall back to the category defaults.
    tree = TMapViewingGroup();
    tree.BuildDefaultTree();
    tree.ApplyCategoryDefaults(DefaultCategoryOf(setting));
    if (!tree.LoadFromIni(folder / kViewGroupsFile, section, nullptr))
        korvan::win::LogError("LoadDisplaySetting", (folder / kViewGroupsFile).string() + ", section " + section + ": read stopped");
    if (!config.Load(folder / kMapConfigFile, section))
        korvan::win::LogError("LoadDisplaySetting", (folder / kMapConfigFile).string() + ", section " + section + ": read stopped");
    // Comes last because it needs both the tree's flags and the configuration as read.
    config.SyncFromViewingGroups(tree);
}

void InitDisplaySettings(const std::filesystem::path& folder)
{
    using namespace korvan::viewinggroups;
    for (int i = 0; i < kDisplaySettingCount; ++i) {
        ViewingGroupTrees[i] = TMapViewingGroup();
        MapConfigs[i] = TMapConfig();
    }
    // The reset above has already run, so an older engine finds no leftovers from an earlier load.
    if (CMapEngineVersion < kEngineVersionDisplaySettings) return;
    // An entry the reading brought in line with its tree is a change like any other: the settings
    // writer saves it at its next run.
    for (int i = 0; i < kDisplaySettingCount; ++i) LoadDisplaySetting(folder, i);
}

bool WriteDisplaySettings(const std::filesystem::path& folder)
{
    using namespace korvan::viewinggroups;
    bool ok = true;
    for (int i = 0; i < kDisplaySettingCount; ++i) {
        const std::string section = std::to_string(i);
        // When the tree cannot be saved, the configuration of the same setting is not tried; the
        // loop still goes on to the next setting.
        if (!ViewingGroupTrees[i].SaveToIni(folder / kViewGroupsFile, section, nullptr) ||
            !MapConfigs[i].Save(folder / kMapConfigFile, section)) {
            korvan::win::LogError("WriteDisplaySettings", folder.string() + ", section " + section + ": write failed");
            ok = false;
        }
    }
    return ok;
}

}  // namespace korvan::chartmanager
