#pragma once
// "Brisline.ini", the main settings file, read over the loaded settings block: each key's
// default is the value kept now (block field or global), so a key present in the file wins
// and a missing key keeps the stored value. The display monitor configuration
// (Color\Auto_Monitor.cfg, else Color\Monitor.cfg) is read in the same pass.

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/settings/IniKeyTable.h"
#include "core/settings/ProgramForSettings.h"

namespace korvan::win {
class IniFile;
}

namespace korvan::core {

inline constexpr const char* kMainIniName = "Brisline.ini";

// The main ini file of a program folder (an existing file is matched without regard to case).
std::filesystem::path MainIniPath(const std::filesystem::path& folder);

// The table sections in reading order: NmeaPort, ShipData, MenuSetup, Dialogs, Setup,
// AnchorGuard, Options, Interface, Info, Reports.
const std::vector<IniSection>& MainIniSections();
const IniSection& MainIniSection(std::string_view name);

// Start-up reading, in this order: the sections up to [Options]; the route controller kind
// and [Brunvoll] or [CEBL]; [RouteLib]; [Interface]; [Info]; [Reports]; the hooks'
// steps after the main ini (network settings, route library); the tool bar choice; the keypad volume
// step; the limits; the display monitor configuration. An error ends the reading where it
// happens: the operator gets "Check Brisline.ini file !" (".ini file read Error !") and the
// keys not yet read keep their stored values. Returns false after such an error.
bool LoadMainIni(const std::filesystem::path& folder, const ProgramForSettings& hooks, ScreenSize screen);

// Reads the display monitor configuration of `folder` (its defaults are constants, so the
// file always wins). Errors propagate.
void ReadMonitorConfig(const std::filesystem::path& folder, ScreenSize screen);
// The same file read again on the operator's "Reload monitor configuration": a key the file
// lacks takes the reload's own default, contrast 128 and colour temperature 2 (at start-up 82
// and 1).
void ReloadMonitorConfig(const std::filesystem::path& folder, ScreenSize screen);

// The bounds of the [Setup] and [AnchorGuard] values, applied after all sections.
void ApplySettingsLimits();

// The last settings steps of start-up, after the chart display configurations: alarm sound
// range, resolution factor, track colour, the autopilot slot without track control, and the
// port of the bridge watch alarm.
void FinishSettingsLoad();

// [Options] win95_look_enabled, which the entry point reads before any window exists. A
// missing or unreadable file leaves the current value.
bool ReadWin95LookEnabled(const std::filesystem::path& folder, bool current);

// The [SelectedChartDBs] key of one chart database list entry: its text up to the first "["
// with blanks trimmed, or the whole text when that is empty. Empty means: skip the entry.
std::string ChartDbKey(std::string_view entryText);

// Writes [SelectedChartDBs] from the list entries (text, checked) in list order. A key that
// begins with "[" or holds "=" cannot be kept in an ini file and is skipped (logged).
void WriteSelectedChartDbs(win::IniFile& ini, const std::vector<std::pair<std::string, bool>>& entries);

}  // namespace korvan::core
