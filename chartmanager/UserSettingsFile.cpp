/*
 * Saves the operator's settings to an ini file and loads them back into the running program. One
 * table of rows drives both directions: each row names a section, a key and a value form, or, with
 * an empty key, a step for the window to run. Saving asks the window for each value and writes it
 * in a slightly different order; loading reads each value with the current one as default and
 * hands it to the window. The map configuration and the viewing groups share the file but read and
 * write their own sections. Both directions turn an exception into a log entry and a false result.
 */
#include "chartmanager/UserSettingsFile.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <cctype>
#include <exception>
#include <stdexcept>

#include "chartmanager/Mapconfig.h"
#include "platform/win/IniFile.h"
#include "platform/win/IniValues.h"
#include "platform/win/Paths.h"
#include "platform/win/Trace.h"
#include "viewinggroups/DisplaySettings.h"

namespace korvan::chartmanager {

namespace {

constexpr const char* kExtension = ".srncfg";
constexpr const char* kFolder = "user_settings";
constexpr const char* kMapConfigSection = "MapConfig";
constexpr const char* kViewGroupsSection = "ViewGroups";
constexpr int32_t kAisRangeOutOfList = 8;
constexpr int32_t kAisRangeLast = 7;
constexpr int32_t kPresentationInt1 = 1;
constexpr int32_t kApplyAtNextTick = 1;

std::string Lower(std::string text)
{
    // The character goes through unsigned char because tolower is undefined for negative values,
    // which a plain char above 127 can have.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Compares the text; comparing the two const char pointers would only compare addresses.
bool Is(const UserSettingsRow& row, const char* key) { return std::string_view(row.key) == key; }

// A number kept in the setting's own width: only its low bits.
int32_t ToWidth(int64_t value, int widthBits)
{
    // The sign of widthBits tells signed from unsigned: 40000 becomes -25536 at width 16 but stays
    // 40000 at -16, where -1 becomes 65535. At width 8, 200 becomes -56. Any other width keeps the
    // low 32 bits.
    switch (widthBits) {
    case 8: return static_cast<int8_t>(value);
    case 16: return static_cast<int16_t>(value);
    case -16: return static_cast<uint16_t>(value);
    default: return static_cast<int32_t>(value);
    }
}

// The text follows the type the value holds, not the row's form, so a bool is written as 1 or 0
// even in an Int row. A failed write is thrown, which ends the save in SaveUserSettings' handler.
void WriteRow(korvan::win::IniFile& ini, const UserSettingsRow& row, const UserValue& value)
{
    std::string text;
    if (const auto* b = std::get_if<bool>(&value))
        text = *b ? "1" : "0";
    else if (const auto* i = std::get_if<int32_t>(&value))
        text = std::to_string(*i);
    else
        text = korvan::win::FormatIniFloat15(std::get<double>(value));
    if (const auto result = ini.WriteString(row.section, row.key, text); !result) throw std::runtime_error(result.error);
}

// The current value serves as the default for the read. A Bool row also takes a current int32_t,
// any non-zero number meaning true; Int and Float rows use 0 as default when the current value has
// another type. The width applies to Int rows only, and to the default as well as to a stored
// number.
UserValue ReadRow(const korvan::win::IniFile& ini, const UserSettingsRow& row, const UserValue& current)
{
    switch (row.form) {
    case UserValueForm::Bool: {
        const bool def = std::holds_alternative<bool>(current) ? std::get<bool>(current) : std::get<int32_t>(current) != 0;
        return ini.ReadBool(row.section, row.key, def);
    }
    case UserValueForm::Int: {
        const int32_t def = std::holds_alternative<int32_t>(current) ? std::get<int32_t>(current) : 0;
        return ToWidth(ini.ReadInteger(row.section, row.key, def), row.widthBits);
    }
    case UserValueForm::Float: break;
    }
    const double def = std::holds_alternative<double>(current) ? std::get<double>(current) : 0.0;
    return ini.ReadFloat(row.section, row.key, def);
}

// Keys that a file receives in another place than the load reads them: each is written right
// after the key named beside it (the load reads the sleeping-target filter straight after the
// range it depends on, and the class B distance before the class B filter).
struct WrittenAfter {
    const char* key;
    const char* after;
};
// The entries form a chain: after ais_hideB comes ais_sleep_filter, and after that
// targets_sleep_classb_range. Each chain must start at a key that is not moved itself, and a key
// may stand only once in the second column, because WriteOrder takes the first match; a row that
// breaks either rule would be missing from the file.
constexpr std::array<WrittenAfter, 2> kWrittenAfter{{
    {"ais_sleep_filter", "ais_hideB"},
    {"targets_sleep_classb_range", "ais_sleep_filter"},
}};

// Looks at the key alone and returns the first match, so a moved key must be unique across all
// sections. The pointer stays valid because the table is static.
const UserSettingsRow* RowOfKey(std::string_view key)
{
    for (const auto& row : UserSettingsRows())
        if (key == row.key) return &row;
    return nullptr;
}

// The rows in the order a file receives them.
std::vector<const UserSettingsRow*> WriteOrder()
{
    const auto moved = [](const UserSettingsRow& row) {
        return std::ranges::any_of(kWrittenAfter, [&](const WrittenAfter& w) { return Is(row, w.key); });
    };
    std::vector<const UserSettingsRow*> order;
    for (const auto& row : UserSettingsRows()) {
        // A moved row is passed over at its place in the table; the loop below adds it behind the
        // row it follows.
        if (*row.key && moved(row)) continue;
        order.push_back(&row);
        // Follows the chain from the row just added until no entry names the last key. Step rows
        // have an empty key and end it at once. From ais_lost_alarm on, the file thus receives
        // ais_hideB, ais_sleep_filter, targets_sleep_classb_range and then targets_show_aton_phys.
        for (std::string_view last = row.key; !last.empty();) {
            const auto next = std::ranges::find_if(kWrittenAfter, [&](const WrittenAfter& w) { return last == w.after; });
            const UserSettingsRow* follower = next != kWrittenAfter.end() ? RowOfKey(next->key) : nullptr;
            if (!follower) break;
            order.push_back(follower);
            last = follower->key;
        }
    }
    return order;
}

std::string Where(const std::filesystem::path& file, const std::string& entry)
{
    return file.string() + ", " + entry;
}

}  // namespace

// Built on the first call and never changed afterwards, so pointers to its rows, as WriteOrder
// returns them, stay valid.
const std::vector<UserSettingsRow>& UserSettingsRows()
{
    // The order is the load order and some rows depend on it: ais_range must come before
    // ais_sleep_filter, whose default it can change, and user_res before pres_mode, which passes
    // it on as the magnification. RefreshButtonFlags must stay ahead of the button rows, since a
    // save runs it before asking for their values.
    static const std::vector<UserSettingsRow> rows{
        {"ShipData", "ais_active", UserValueForm::Int, 16, {}},
        {"ShipData", "language", UserValueForm::Int, 32, {}},
        {"MenuSetup", "hints", UserValueForm::Bool, 1, {}},
        {"MenuSetup", "user_res", UserValueForm::Int, 8, {}},
        {"MenuSetup", "boat_off", UserValueForm::Int, 32, {}},
        {"MenuSetup", "boat_sens", UserValueForm::Int, 32, {}},
        {"MenuSetup", "boat_vector", UserValueForm::Int, 16, {}},
        {"MenuSetup", "shipsign", UserValueForm::Bool, 1, {}},
        {"MenuSetup", "shipoutline", UserValueForm::Bool, 1, {}},
        {"MenuSetup", "curved_vector", UserValueForm::Bool, 1, {}},
        {"MenuSetup", "long_heading_line", UserValueForm::Bool, 1, {}},
        {"MenuSetup", "ais_range", UserValueForm::Int, 16, {}},
        {"MenuSetup", "ais_sleep_filter", UserValueForm::Bool, 1, {}},
        {"MenuSetup", "ais_track", UserValueForm::Int, 16, {}},
        {"MenuSetup", "ais_lost", UserValueForm::Int, 16, {}},
        {"MenuSetup", "ais_lost_alarm", UserValueForm::Bool, 1, {}},
        {"MenuSetup", "targets_sleep_classb_range", UserValueForm::Int, -16, {}},
        {"MenuSetup", "ais_hideB", UserValueForm::Bool, 1, {}},
        {"MenuSetup", "targets_show_aton_phys", UserValueForm::Int, -16, {}},
        {"MenuSetup", "targets_show_aton_virt", UserValueForm::Int, -16, {}},
        {"MenuSetup", "targets_show_aton_mob_phys", UserValueForm::Int, -16, {}},
        {"MenuSetup", "targets_show_aton_mob_virt", UserValueForm::Int, -16, {}},
        {"MenuSetup", "targets_show_aton_synth", UserValueForm::Int, -16, {}},
        {"MenuSetup", "targets_show_aton_dim", UserValueForm::Int, -16, {}},
        {"MenuSetup", "targets_show_sart", UserValueForm::Int, -16, {}},
        {"MenuSetup", "targets_show_base_stn", UserValueForm::Int, -16, {}},
        {"MenuSetup", "targets_show_sarair", UserValueForm::Int, -16, {}},
        {"MenuSetup", "targets_show_messages", UserValueForm::Int, -16, {}},
        {"MenuSetup", "targets_show_name", UserValueForm::Bool, 1, {}},
        {"MenuSetup", "targets_show_relcrs", UserValueForm::Bool, 1, {}},
        {"MenuSetup", "targets_cpa_pos_all", UserValueForm::Bool, 1, {}},
        {"MenuSetup", "ais_show_cpa", UserValueForm::Bool, 1, {}},
        {"MenuSetup", "rt_activate", UserValueForm::Bool, 1, {}},
        {"MenuSetup", "safe_fwd", UserValueForm::Int, 16, {}},
        {"MenuSetup", "safe_sector", UserValueForm::Int, 16, {}},
        {"MenuSetup", "auto_safe_haz", UserValueForm::Int, 8, {}},
        {"MenuSetup", "agnd_highlight", UserValueForm::Int, 32, {}},
        {"MenuSetup", "route_highlight", UserValueForm::Int, 32, {}},
        {"MenuSetup", "route_highlight_always", UserValueForm::Bool, 1, {}},
        {"MenuSetup", "", UserValueForm::Int, 0, UserLoadStep::DangerHighlightRefresh},
        {"MenuSetup", "alarm_wp", UserValueForm::Bool, 1, {}},
        {"MenuSetup", "ag_world", UserValueForm::Bool, 1, {}},
        {"MenuSetup", "wheel_zoom", UserValueForm::Bool, 1, {}},
        {"MenuSetup", "warning_special", UserValueForm::Bool, 1, {}},
        {"MenuSetup", "warning_navhazards", UserValueForm::Bool, 1, {}},
        {"MenuSetup", "warning_repeat_60s", UserValueForm::Bool, 1, {}},
        {"Dialogs", "", UserValueForm::Int, 0, UserLoadStep::HideSymbolDialog},
        {"Dialogs", "obj_sel_fixed", UserValueForm::Bool, 1, {}},
        {"Dialogs", "obj_show_date", UserValueForm::Bool, 1, {}},
        {"Dialogs", "symb_show", UserValueForm::Bool, 1, {}},
        {"Dialogs", "line_show", UserValueForm::Bool, 1, {}},
        {"Dialogs", "obj_sel_color", UserValueForm::Int, 32, {}},
        {"Dialogs", "ship_pos2_show", UserValueForm::Bool, 1, {}},
        {"Dialogs", "", UserValueForm::Int, 0, UserLoadStep::HideSetupPortDialog},
        {"Dialogs", "wp_eta_curr", UserValueForm::Bool, 1, {}},
        {"Dialogs", "pres_mode", UserValueForm::Int, 8, {}},
        {"Setup", "info_lane", UserValueForm::Bool, 1, {}},
        {"Setup", "", UserValueForm::Int, 0, UserLoadStep::HideRouteAndTrackDialogs},
        {"Setup", "track_select_last_num_days", UserValueForm::Float, 64, {}},
        {"Setup", "show_ass_tgt_as_ais", UserValueForm::Bool, 1, {}},
        {"Options", "show_all_routes_edit", UserValueForm::Bool, 1, {}},
        {"Options", "show_all_routes_select", UserValueForm::Bool, 1, {}},
        {"DtaExtras", "trk_sel_fixed", UserValueForm::Bool, 1, {}},
        {"DtaExtras", "trk_show_namedate", UserValueForm::Bool, 1, {}},
        {"DtaExtras", "trk_show_mark", UserValueForm::Bool, 1, {}},
        {"DtaExtras", "trk_show_visible2", UserValueForm::Bool, 1, {}},
        {"DtaExtras", "trk_show_long2", UserValueForm::Bool, 1, {}},
        {"DtaExtras", "trk_show_mark2", UserValueForm::Bool, 1, {}},
        {"DtaExtras", "track2route", UserValueForm::Bool, 1, {}},
        {"DtaExtras", "trk_show_timestep", UserValueForm::Int, 16, {}},
        {"DtaExtras", "trk_show_timestep2", UserValueForm::Int, 16, {}},
        {"DtaExtras", "t2r_ud", UserValueForm::Int, 16, {}},
        {"DtaExtras", "", UserValueForm::Int, 0, UserLoadStep::HideNavtexDialog},
        {"DtaExtras", "nt_all", UserValueForm::Bool, 1, {}},
        {"DtaExtras", "nt_66", UserValueForm::Bool, 1, {}},
        {"DtaExtras", "nt_sel_type", UserValueForm::Int, 32, {}},
        {"DtaExtras", "", UserValueForm::Int, 0, UserLoadStep::RefreshButtonFlags},
        {"DtaExtras", "track_btn_down", UserValueForm::Bool, 1, {}},
        {"DtaExtras", "symb_btn_down", UserValueForm::Bool, 1, {}},
        {"DtaExtras", "ais_btn_down", UserValueForm::Bool, 1, {}},
        {"DtaExtras", "arpa1_btn_down", UserValueForm::Bool, 1, {}},
        {"DtaExtras", "arpa2_btn_down", UserValueForm::Bool, 1, {}},
        {"DtaExtras", "F1_sel", UserValueForm::Int, 8, {}},
        {"DtaExtras", "F2_sel", UserValueForm::Int, 8, {}},
        {"DtaExtras", "dispmode", UserValueForm::Int, 8, {}},
    };
    return rows;
}

std::string WithSettingsExtension(const std::string& fileName)
{
    // The comparison ignores case, so "a.SRNCFG" is kept as it is. Another extension is not
    // replaced: "a.ini" becomes "a.ini.srncfg".
    const std::string ext = std::filesystem::path(fileName).extension().string();
    return Lower(ext) == kExtension ? fileName : fileName + kExtension;
}

std::filesystem::path UserSettingsFolder()
{
    const auto folder = korvan::win::ProgramFolder() / kFolder;
    std::error_code ec;
    // A folder that already exists is no error, and the error_code form reports a failure without
    // throwing. Only the last level is created.
    std::filesystem::create_directory(folder, ec);  // a folder that cannot be made shows in the dialog
    return folder;
}

bool SaveUserSettings(const std::filesystem::path& fileName, UserSettingsWindow& window)
{
    // Names the part being worked on and is moved forward before each step, so that the log line
    // in the handler tells where an exception arose, such as "MenuSetup/hints".
    std::string entry = kMapConfigSection;
    try {
        // The map configuration and the viewing groups get the file name and write for themselves,
        // before the batch opens; the batch covers the table rows only.
        ActiveMapConfig().Save(fileName, kMapConfigSection);
        entry = kViewGroupsSection;
        korvan::viewinggroups::ActiveViewingGroupTree().SaveToIni(fileName, kViewGroupsSection, nullptr);
        korvan::win::IniFile ini(fileName);
        korvan::win::IniFile::BatchScope batch(ini);
        for (const UserSettingsRow* written : WriteOrder()) {
            const UserSettingsRow& row = *written;
            if (!*row.key) {
                // The one step a save needs: it runs just before the window is asked for the
                // button values that follow. The other steps belong to loading, which in turn
                // leaves this one out.
                if (row.step == UserLoadStep::RefreshButtonFlags) window.RunStep(row.step);
                continue;
            }
            entry = std::string(row.section) + "/" + row.key;
            WriteRow(ini, row, window.SettingValue(row.section, row.key));
        }
        entry = "writing the file";
        // Success is reported only after the commit, so a failure here also returns false although
        // every row was accepted.
        if (const auto result = batch.Commit(); !result) throw std::runtime_error(result.error);
        return true;
    } catch (const std::exception& e) {
        korvan::win::LogError("SaveUserSettings", Where(fileName, entry) + ": " + e.what());
        return false;
    }
}

// A missing file, or a path that is no regular file, returns false before the window is touched
// and without a log entry. After that the settings take effect one by one: if a later row throws,
// those already applied stay applied.
bool LoadUserSettings(const std::filesystem::path& fileName, UserSettingsWindow& window)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fileName, ec)) return false;
    std::string entry = "ending the interactive state";
    try {
        window.EndInteractiveState();
        entry = kViewGroupsSection;
        korvan::viewinggroups::ActiveViewingGroupTree().LoadFromIni(fileName, kViewGroupsSection, nullptr);
        entry = kMapConfigSection;
        ActiveMapConfig().Load(fileName, kMapConfigSection);
        korvan::win::IniFile ini(fileName);
        bool sleepFilterOff = false;
        int32_t userRes = 0;
        // Starts as the presentation in force, so a file without pres_mode causes no switch at the
        // end.
        int32_t presMode = window.Presentation();
        for (const auto& row : UserSettingsRows()) {
            if (!*row.key) {
                if (row.step != UserLoadStep::RefreshButtonFlags) window.RunStep(row.step);
                continue;
            }
            entry = std::string(row.section) + "/" + row.key;
            // Asked for only when the row's turn comes, so the default can already reflect the
            // settings applied and the steps run before it.
            UserValue current = Is(row, "pres_mode") ? UserValue(presMode) : window.SettingValue(row.section, row.key);
            // Only the default changes; a stored ais_sleep_filter still wins. A file with
            // ais_range 8 and no filter key gives range 7 with the filter off, while the same file
            // with ais_sleep_filter=1 gives range 7 with the filter on.
            if (Is(row, "ais_sleep_filter") && sleepFilterOff) current = false;
            UserValue value = ReadRow(ini, row, current);
            if (Is(row, "ais_range") && std::get<int32_t>(value) == kAisRangeOutOfList) {
                value = kAisRangeLast;
                sleepFilterOff = true;
            }
            if (Is(row, "user_res")) userRes = std::get<int32_t>(value);
            if (Is(row, "pres_mode")) {  // kept aside: the presentation switches at the end
                presMode = std::get<int32_t>(value);
                // userRes was filled by the user_res row, which stands earlier in the table, so
                // the magnification is set before the switch below. The continue keeps pres_mode
                // away from ApplySetting.
                if (presMode == kPresentationInt1) window.SetInt1Magnification(userRes);
                continue;
            }
            window.ApplySetting(row.section, row.key, value);
        }
        entry = "presentation";
        // By now every row has been applied. The switch is left out when the presentation stays
        // the same, but the brightness and the countdown are sent in either case, after any
        // switch.
        if (presMode != window.Presentation()) window.SwitchPresentation(presMode);
        window.SendMonitorBrightness();
        window.SetDisplayApplyCountdown(kApplyAtNextTick);
        return true;
    } catch (const std::exception& e) {
        korvan::win::LogError("LoadUserSettings", Where(fileName, entry) + ": " + e.what());
        return false;
    }
}

}  // namespace korvan::chartmanager
