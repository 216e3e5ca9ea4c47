#pragma once
// User settings files (".srncfg"): the operator control settings of the main window, the active
// chart display configuration and the active viewing groups, saved under a name and loaded and
// applied again. The file is an ini file written through the one atomic write.
//
// Sections in the order a new file receives them: MapConfig, ViewGroups, ShipData, MenuSetup,
// Dialogs, Setup, Options, DtaExtras. A missing key leaves its setting as it is; the setting's
// control is still set and the steps that follow the key still run.

#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace korvan::chartmanager {

enum class UserValueForm { Int, Bool, Float };

// One value as it travels between the file and the main window's settings.
using UserValue = std::variant<int32_t, bool, double>;

// Steps of the load that stand between keys.
enum class UserLoadStep {
    DangerHighlightRefresh,  // after route_highlight_always
    HideSymbolDialog,        // before the mariner-object keys
    HideSetupPortDialog,     // before wp_eta_curr
    HideRouteAndTrackDialogs,// before track_select_last_num_days
    HideNavtexDialog,        // before nt_all
    RefreshButtonFlags,      // save only: the five button flags, just before track_btn_down
};

struct UserSettingsRow {
    const char* section;
    const char* key;          // empty for a step
    UserValueForm form;
    int widthBits;            // 1 flag, 8, 16, 32 signed, -16 unsigned 16-bit, 64 double
    UserLoadStep step;        // meaningful when key is empty
};

// The keys in the order of writing and reading, with the steps between them.
const std::vector<UserSettingsRow>& UserSettingsRows();

// What the user settings need of the main window: each listed setting's value, storing and
// applying a value read from a file (the window sets the setting's control and runs its handler
// as the load table says), and the window-wide steps of a load.
class UserSettingsWindow {
public:
    virtual ~UserSettingsWindow() = default;
    virtual UserValue SettingValue(const std::string& section, const std::string& key) const = 0;
    virtual void ApplySetting(const std::string& section, const std::string& key, const UserValue& value) = 0;
    virtual void RunStep(UserLoadStep step) = 0;
    // Leaves the screen test mode and ends the window's interactive state (edits, pick tools,
    // chart installation and update windows) before a load.
    virtual void EndInteractiveState() = 0;
    // 0 S-52, 1 INT 1 symbols.
    virtual int32_t Presentation() const = 0;
    // Switches the presentation as its tool buttons do (btnInt1 for 1, btnS52 for any other value).
    virtual void SwitchPresentation(int32_t presMode) = 0;
    // The magnification the INT 1 presentation uses, in tenths.
    virtual void SetInt1Magnification(int32_t tenths) = 0;
    // Sends the monitor brightness of the current day, dusk or night mode.
    virtual void SendMonitorBrightness() = 0;
    virtual void SetDisplayApplyCountdown(int32_t seconds) = 0;
};

// "night" -> "night.srncfg", "night.SRNCFG" stays, "night.cfg" -> "night.cfg.srncfg".
std::string WithSettingsExtension(const std::string& fileName);
// The user settings folder of the program folder, created (one level) when missing.
std::filesystem::path UserSettingsFolder();

// Writes the active configuration and tree and every listed setting. False, with a log line
// naming the file and the key, when a write failed; keys written before stay in the file.
bool SaveUserSettings(const std::filesystem::path& fileName, UserSettingsWindow& window);
// Reads the active tree and configuration and every listed setting and applies them. A failure
// (an error of the file or of a handler) stops the load with a log line naming the file and the
// entry; what was applied so far stays. False when the file does not exist or the load stopped.
bool LoadUserSettings(const std::filesystem::path& fileName, UserSettingsWindow& window);

}  // namespace korvan::chartmanager
