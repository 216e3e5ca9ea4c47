/*
 * Reads the main settings file over the settings block and the globals, in one ordered pass.
 * LoadMainIni runs the table sections, then the route controller's own sections, then the bounds,
 * the hooks' later steps and the monitor configuration. The steps hand values to each other
 * through the shared block B and globals G, so moving one changes what the next sees.
 * FinishSettingsLoad is a separate last step for the caller. The remaining functions stand apart:
 * an early read of one option, and the writing of the chart database selection.
 */
#include "core/settings/MainIni.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "platform/win/IniFile.h"
#include "platform/win/Paths.h"
#include "platform/win/Trace.h"

namespace korvan::core {

namespace fs = std::filesystem;

namespace {

MainIniGlobals& G = IniGlobals;
SettingsBlock_typ& B = SettingsBlock;

// A section without a registered handler, or with one that has no read function, is passed over
// without an error.
void ReadHandlerSection(const ProgramForSettings& hooks, std::string_view name, win::IniFile& ini)
{
    if (const SectionHandler* h = hooks.Section(name); h != nullptr && h->read) h->read(ini);
}

// Sentence kinds of slot 25 that select a route controller, and the controller kind.
int RouteControllerKindOf(uint8_t sentenceKind)
{
    // The kinds are not consecutive: 54 and 56 fall to 0, no controller, while 55 gives 4.
    switch (sentenceKind) {
    case 51: return 1;
    case 52: return 2;
    case 53: return 3;
    case 55: return 4;
    case 57: return 5;
    default: return 0;
    }
}

// By value: the block's fields are packed and must not be bound to references.
template <class T>
T Limited(T v, int lo, int hi)
{
    // The comparison runs in int and the result is narrowed back, so both bounds must fit T. With
    // bounds 5 and 500, a speed of 0 becomes 5 and 600 becomes 500.
    return static_cast<T>(std::clamp<int>(v, lo, hi));
}

// Minimum backlight by monitor model, first match wins.
int32_t MinimumBacklight(const std::string& type)
{
    struct Model {
        const char* text;
        int32_t value;
    };
    static constexpr Model kModels[] = {
        {"27T22", -1}, {"26T22", 1}, {"24T22", 1}, {"19T22", 1}, {"26T21", 42}, {"24T21", 15},
        {"19T21", 16}, {"23T14", 17}, {"19T14", 27}, {"20T17", 52}, {"32T22", 1}, {"55T22", 1},
        {"16T30", 1}, {"21T30", 1},
    };
    for (const Model& m : kModels) {
        if (type.find(m.text) == std::string::npos) continue;
        if (m.value >= 0) return m.value;
        // A negative table value means that the model number alone does not decide. A "27T22"
        // whose text also holds "MEC" or "DEC" gets 2, otherwise 1.
        const bool mec = type.find("MEC") != std::string::npos || type.find("DEC") != std::string::npos;
        return mec ? 2 : 1;
    }
    // No model matched: the caller keeps 0, the same value as a BackMin that is not set.
    return 0;
}

}  // namespace

fs::path MainIniPath(const fs::path& folder) { return win::ResolveNoCase(folder, kMainIniName); }

bool LoadMainIni(const fs::path& folder, const ProgramForSettings& hooks, ScreenSize screen)
{
    try {
        win::IniFile ini(MainIniPath(folder));
        // The notes pointer stays null here, so a refused or shortened value is not recorded
        // during start-up.
        ReadContext ctx{ini, hooks, screen, {}, {}};
        for (const char* name : {"NmeaPort", "ShipData", "MenuSetup", "Dialogs", "Setup", "AnchorGuard", "Options"})
            ReadSection(MainIniSection(name), ctx);

        // Needs [NmeaPort] to be read already, since the kind comes from slot 25. The controller
        // is started before the hooks are asked which one it is, because the answer picks the
        // section read next.
        G.RouteControllerKind = RouteControllerKindOf(B.sensor_id[24]);
        hooks.StartRouteController(G.RouteControllerKind);
        if (hooks.RouteControllerIsBrunvoll())
            ReadHandlerSection(hooks, "Brunvoll", ini);
        else
            ReadHandlerSection(hooks, "CEBL", ini);
        ReadHandlerSection(hooks, "RouteLib", ini);
        for (const char* name : {"Interface", "Info", "Reports"}) ReadSection(MainIniSection(name), ctx);

        // The limits come before the steps that follow the main ini file: the route library
        // loads its routes there, and a route without speeds takes the default speed.
        ApplySettingsLimits();
        hooks.RunAfterMainIni();

        // Tool bar: 0 the first, 1 the second, otherwise the second on a wide screen.
        G.SecondToolBarActive = B.menu_toolbar == 1 ||
                                (B.menu_toolbar != 0 && screen.width > 1.5 * screen.height);
        // The cast drops the fraction: a volume of 45000 gives 4.5 + 2.0 = 6.5 and a step of 6.
        G.KeypadVolumeStep = static_cast<int32_t>(B.alarm_volume * 0.0001 + 2.0);
        ReadMonitorConfig(folder, screen);
        return true;
    } catch (const std::exception& e) {
        // Any exception from the steps above ends here. What was already stored stays in place,
        // and the steps after the failing one do not run.
        win::LogError("LoadMainIni", std::string("reading ") + kMainIniName + " stopped: " + e.what());
        hooks.Show({"Check Brisline.ini file !", ".ini file read Error !", MessageIcon::Warning});
        return false;
    }
}

void ApplySettingsLimits()
{
    B.wp_spd_std = Limited(B.wp_spd_std, 5, 500);
    B.wp_index_std = Limited(B.wp_index_std, 0, 100);
    B.wp_turn_std = Limited(B.wp_turn_std, 0, 100);
    // An unknown type is folded to 0 before the tests below, because both the interface switch and
    // the upper bound of tc_warning depend on the final type.
    if (B.tc_ap_type > 4) B.tc_ap_type = 0;
    if (B.tc_ap_type == 4) G.EmriInterfaceActive = true;
    B.tc_crs_delta = Limited(B.tc_crs_delta, 5, 45);
    B.tc_lane_delta = Limited(B.tc_lane_delta, 0, 5);
    B.tc_speed_min = Limited(B.tc_speed_min, 2, 12);
    B.tc_spd_std = Limited(B.tc_spd_std, 5, 60);
    B.tc_index_std = Limited(B.tc_index_std, 5, 100);
    B.tc_turn_std = Limited(B.tc_turn_std, 1, 10);
    B.tc_radius_min = Limited(B.tc_radius_min, 1, 100);
    B.tc_max_wol = Limited(B.tc_max_wol, 10, 100);
    B.tc_rot_max = Limited(B.tc_rot_max, 2, 35);
    // Types 0 and 1 allow warnings up to 4, types 2 to 4 only up to 3.
    B.tc_warning = Limited(B.tc_warning, 0, B.tc_ap_type < 2 ? 4 : 3);
    B.tc_heading_diff = Limited(B.tc_heading_diff, 1, 30);
    B.tc_position_diff = Limited(B.tc_position_diff, 1, 100);
    // Out of range means back to 1, not to the nearest bound: 150 becomes 1, not 100.
    if (B.anchor_range < 1 || B.anchor_range > 100) B.anchor_range = 1;
    // Without track control the configured turn rate does not count. Autopilot type 3 has cleared
    // the flag while [Setup] was read.
    if (!G.TrackControlEnabled) B.tc_rot_max = 8;
}

namespace {

// The defaults of the two keys whose default differs between the start-up reading and the reload.
struct MonitorDefaults {
    int contrast;
    int colourTemperature;
};
constexpr MonitorDefaults kStartMonitorDefaults{82, 1};
constexpr MonitorDefaults kReloadMonitorDefaults{128, 2};

void ReadMonitorConfigWith(const fs::path& folder, ScreenSize screen, MonitorDefaults defaults)
{
    fs::path file = win::ResolveNoCase(folder, "Color/Auto_Monitor.cfg");
    if (!fs::exists(file)) file = win::ResolveNoCase(folder, "Color/Monitor.cfg");
    win::IniFile cfg(file);

    auto byte = [&](const char* key, int def) {
        return static_cast<uint8_t>(cfg.ReadInteger("Monitor", key, def));
    };
    B.Screentype = byte("Screentype", 0);
    B.BackDay = byte("BackDay", 255);
    B.BackDusk = byte("BackDusk", 240);
    B.BackNight = byte("BackNight", 85);
    IniGlobals.MonitorBrillianceControl = cfg.ReadInteger("Monitor", "BrillianceControl", 0) == 1;
    B.Brightness = byte("Brightness", 128);
    B.Contrast = byte("Contrast", defaults.contrast);
    B.Coltemp = byte("Coltemp", defaults.colourTemperature);
    B.ResFact = byte("ResFact", 100);
    B.resolution_factor = static_cast<float>(B.ResFact / 100.0);
    B.RedLevel = byte("RedLevel", 128);
    B.GreenLevel = byte("GreenLevel", 128);
    B.BlueLevel = byte("BlueLevel", 128);
    B.MinValue = cfg.ReadInteger("Sound", "MinValue", 10000);
    B.MaxValue = cfg.ReadInteger("Sound", "MaxValue", 50000);
    // Both ends are replaced together, so a minimum that is too low does not leave its own maximum
    // behind.
    if (B.MinValue < 100) {
        B.MinValue = 10000;
        B.MaxValue = 50000;
    }
    // The default is the size from [ShipData], so that section has to come first. The result goes
    // back rounded: 23.8 is kept as 23.8 in ScreenSize and as 24 in screen_size.
    B.ScreenSize = static_cast<float>(cfg.ReadFloat("Monitor", "ScreenSize", B.screen_size));
    B.screen_size = static_cast<int16_t>(std::lround(B.ScreenSize));
    // Defaults to the ResFact read above, so a file with one factor applies it to the map too.
    B.ResFactMap = byte("ResFactMap", B.ResFact);
    // The first aspect field follows the screen's longer side.
    if (screen.width < screen.height) {
        // On a portrait screen the two keys change places: without either key the aspect is 3 to
        // 4. A square screen takes the other branch.
        B.AspectX = static_cast<float>(cfg.ReadFloat("Monitor", "AspectY", 3.0));
        B.AspectY = static_cast<float>(cfg.ReadFloat("Monitor", "AspectX", 4.0));
    } else {
        B.AspectX = static_cast<float>(cfg.ReadFloat("Monitor", "AspectX", 4.0));
        B.AspectY = static_cast<float>(cfg.ReadFloat("Monitor", "AspectY", 3.0));
    }
    // A non-zero BackMin in the file wins. With 0 or no key, the monitor type decides, if the file
    // names one.
    G.BackMin = cfg.ReadInteger("Monitor", "BackMin", 0);
    const std::string type = cfg.ReadString("Monitor", "Type", "");
    if (G.BackMin == 0 && !type.empty()) G.BackMin = MinimumBacklight(type);
}

}  // namespace

void ReadMonitorConfig(const fs::path& folder, ScreenSize screen)
{
    ReadMonitorConfigWith(folder, screen, kStartMonitorDefaults);
}

void ReloadMonitorConfig(const fs::path& folder, ScreenSize screen)
{
    ReadMonitorConfigWith(folder, screen, kReloadMonitorDefaults);
}


void FinishSettingsLoad()
{
    if (B.MinValue < 100) {
        B.MinValue = 10000;
        B.MaxValue = 50000;
    }
    B.resolution_factor = static_cast<float>(B.ResFact / 100.0);
    // Set to 1 whatever was loaded before.
    B.track_colour = 1;
    if (!G.TrackControlEnabled) B.sensor_port[28] = 0;  // slot 29: the autopilot
    // Ports count from 1 and the array from 0, so port 16 marks element 15. Port 0, the key's
    // default, marks nothing.
    if (B.fitness_alarm_port >= 1 && B.fitness_alarm_port <= 16)
        B.port_active[B.fitness_alarm_port - 1] = 1;
}

bool ReadWin95LookEnabled(const fs::path& folder, bool current)
{
    // Failures are only logged, because no window exists yet to show a message.
    try {
        const fs::path file = MainIniPath(folder);
        if (!fs::exists(file)) return current;
        win::IniFile ini(file);
        return ini.ReadBool("Options", "win95_look_enabled", current);
    } catch (const std::exception& e) {
        win::LogError("ReadWin95LookEnabled", e.what());
        return current;
    }
}

std::string ChartDbKey(std::string_view entryText)
{
    // Without a "[" the find returns npos and the whole text is taken. "  North [3]" gives
    // "North", while "[3]" leaves nothing and falls back to the whole text.
    std::string_view key = entryText.substr(0, entryText.find('['));
    const auto first = key.find_first_not_of(' ');
    key = first == std::string_view::npos ? std::string_view() : key.substr(first, key.find_last_not_of(' ') - first + 1);
    return std::string(key.empty() ? entryText : key);
}

void WriteSelectedChartDbs(win::IniFile& ini, const std::vector<std::pair<std::string, bool>>& entries)
{
    for (const auto& [text, checked] : entries) {
        const std::string key = ChartDbKey(text);
        // Only an empty entry text ends up here, since ChartDbKey returns the whole text when the
        // trimmed part is empty.
        if (key.empty()) continue;
        // A key line that starts with "[" would read as a section header, and "=" would end
        // the key early: such an entry cannot be kept in the file.
        if (key.front() == '[' || key.find('=') != std::string::npos) {
            win::LogError("SaveSettings", "chart database \"" + key + "\" cannot be stored as an ini key");
            continue;
        }
        ini.WriteBool("SelectedChartDBs", key, checked);
    }
}

}  // namespace korvan::core
