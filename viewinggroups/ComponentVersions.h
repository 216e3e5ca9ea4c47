#pragma once
// The installed versions of the chart engine and the chart toolkit, found once at start-up.
// Many parts of the program switch engine features on these codes with fixed thresholds.

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

namespace korvan::viewinggroups {

// Installed chart engine version as major * 100 + minor (402 until detected).
extern int32_t CMapEngineVersion;
// Chart toolkit version code: 0 not configured, 150-154 for "1.5.x", 199 any other version.
extern int32_t AioSdkVersion;
extern std::string CMapEngineVersionText;  // "Not yet retrieved" until detected
extern std::string AioSdkVersionText;
extern const char* const ChartEngineErrorSection;  // language-file section of engine messages
extern std::mutex ChartSupportLock;  // the leg danger check and the danger-object selection

inline constexpr int32_t kEngineVersionUnknown = 402;
inline constexpr const char* kEngineVersionTextUnknown = "Not yet retrieved";
inline constexpr const char* kEngineUpgradeCode = "{2B57EC44-E524-4292-AC5B-437C3F7EFAAF}";
// From this engine version the viewing groups and MapConfig.ini are in force.
inline constexpr int32_t kEngineVersionDisplaySettings = 502;

// Where the versions come from: the engine's installer product and the toolkit's configuration.
class ComponentVersionSources {
public:
    virtual ~ComponentVersionSources() = default;
    // The first installed product of the upgrade code; false when there is none.
    virtual bool FirstRelatedProduct(const std::string& upgradeCode, std::string& productCode) = 0;
    // A product property ("VersionMajor", "VersionMinor", "VersionString"); none when unreadable.
    virtual std::optional<std::string> ProductProperty(const std::string& productCode, const std::string& property) = 0;
    // A value of the toolkit's default configuration, or `def`.
    virtual std::string ToolkitConfigString(const std::string& key, const std::string& def) = 0;
};

// The sources of this installation: our chart engine's installation keys and our toolkit's
// configuration store.
ComponentVersionSources& InstalledComponentSources();

// Sets the four globals from the sources; never throws. Toolkit first, then the engine.
void DetectComponentVersions(ComponentVersionSources& sources);

// Forgets what a detection found: the four globals as a new process has them.
void ForgetComponentVersions();

// The toolkit code of a version text (0 for an empty text).
int32_t ToolkitVersionCode(const std::string& versionText);

}  // namespace korvan::viewinggroups
