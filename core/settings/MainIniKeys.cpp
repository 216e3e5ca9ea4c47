// The keys of "Brisline.ini", section by section in reading order, with the rules that run
// as the keys come.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>

#include "core/settings/CertificationCode.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/IniKeyRows.h"
#include "core/settings/IniKeyTable.h"
#include "core/settings/MainIni.h"
#include "core/settings/SecretSettings.h"
#include "core/settings/SettingsBlock.h"
#include "platform/win/IniFile.h"
#include "platform/win/Trace.h"

namespace korvan::core {

namespace {

// Rows carry offsets into the block instead of pointers, so packed fields need no address or
// reference. The macro is undefined again once the table has been built.
#define BLK(field) KORVAN_BLOCK_OFFSET(field)

using namespace rows;

// The rules work directly on these two shared objects. A rule therefore sees what the rows before
// it have stored, and for rows further down it still sees the value kept from before the reading.
// Moving a row across a rule that uses its field changes the result.
MainIniGlobals& G = IniGlobals;
SettingsBlock_typ& B = SettingsBlock;

// Asks the holder for its present value as an integer. The default comes back when no holder is
// registered, when it has no getter, or when it holds something other than a number. A floating
// value is rounded, so 2.6 gives 3.
int64_t ExternalInt(const ProgramForSettings& hooks, const char* section, const char* key, int64_t def)
{
    const ExternalSetting* ext = hooks.Find(section, key);
    if (ext == nullptr || !ext->get) return def;
    const IniValue v = ext->get();
    if (const auto* i = std::get_if<int64_t>(&v)) return *i;
    if (const auto* d = std::get_if<double>(&v)) return std::llround(*d);
    return def;
}

// [NmeaPort] -------------------------------------------------------------------------------

constexpr uint8_t kIec450Port = 19;  // the IEC 61162-450 receiver's input channel + 1

// The index arrives counted from 1, hence the i - 1. This runs before the slot's remaining keys
// are read, so SensorSlotRule compares with one port number only.
void SensorPortRule(ReadContext&, int i)
{
    // Setup writes 17 for the 450 input; both mean the IEC 61162-450 receiver.
    if (B.sensor_port[i - 1] == 17) B.sensor_port[i - 1] = kIec450Port;
}

// Hangs on the last key of the slot's group, when the port, the IEC port and the identifier of
// slot i are all in place. An identifier that is not exactly six characters long is dropped:
// "GP0001" stays, "GP01" is cleared. A slot on any other port loses both IEC values, so no
// leftovers from an earlier set-up remain active.
void SensorSlotRule(ReadContext&, int i)
{
    std::string& sfi = G.sensor_iec_sfi[i - 1];
    if (sfi.size() != 6) sfi.clear();
    if (B.sensor_port[i - 1] != kIec450Port) {
        G.sensor_iec_port[i - 1] = 0;
        sfi.clear();
    }
}

// Looks at slot 8, so its row stands after the whole sensor group. The flag is set in both
// directions: another sentence kind in that slot turns it off again.
void TtdModeRule(ReadContext&, int) { G.ttdMode = B.sensor_id[7] == 50; }

// [ShipData] -------------------------------------------------------------------------------

void AlarmComTypeRule(ReadContext&, int)
{
    // The row's default is -1, so a missing key arrives here as -1 and the type is derived from
    // alr_ack_alarm. That key belongs to [Setup], which is read later, so the value used is the
    // one in the loaded block. An explicit 0 or 1 in the file is left alone.
    if (B.alarm_com_type == -1) B.alarm_com_type = B.alr_ack_alarm != 0 ? 1 : 0;
}

void AisActiveRule(ReadContext&, int)
{
    // The setting is an index into this table, and it is limited first so that it cannot run past
    // the end. Index 5 gives 10 nautical miles. A 12 in the file becomes 8, which gives 9999, the
    // same as a missing key. The limited index is what a later save writes.
    static constexpr double kRangesNm[] = {0, 1, 2, 3, 6, 10, 15, 20, 9999};
    B.ais_active = static_cast<int16_t>(std::clamp<int>(B.ais_active, 0, 8));
    G.AisActivationRangeNm = kRangesNm[B.ais_active];
}

// Older files hold the transducer position in metres. Only a value that came from the file is
// converted: the block already holds decimetres, and converting it again would grow it tenfold
// at every start.
void SounderRule(ReadContext& ctx, int)
{
    // The flag is not stored anywhere, so ctx.last is the one place to see it, and this must run
    // directly after its key. A missing flag reads as 0. A file with boat_transducer=12 and no
    // flag gives 120; with the flag at 1 the 12 stays.
    if (std::get<int64_t>(ctx.last) == 0 && ctx.ini.ValueExists("ShipData", "boat_transducer"))
        B.boat_transducer *= 10;
}

// [MenuSetup] ------------------------------------------------------------------------------

void ClearAdpPanel(ReadContext&, int) { G.adp_panel = false; }
// These rules force a value after the reading, so the file cannot switch the option on. This one
// hangs on the alarm_lane row, which comes after curved_vector; on a row above it, the file's
// value would win again.
void ClearCurvedVector(ReadContext&, int) { B.curved_vector = 0; }
void ClearAisAlarmCpa(ReadContext&, int) { B.ais_alarm_cpa = 0; }
void ClearAgWorld(ReadContext&, int) { B.ag_world = 0; }
// Has nothing to do with the value of the key it follows: the flag is set whenever the
// route_highlight row is read.
void SetRouteHighlightAlways(ReadContext&, int) { G.route_highlight_always = true; }

void AlarmBehaviourRule(ReadContext& ctx, int)
{
    // Runs from the warning_repeat_60s row, below all three flags. One set flag is enough to clear
    // all of them and show the message. The three rows are saved ones, so the next save writes
    // zeros and the following start stays quiet.
    if (B.alarm_resare == 0 && B.alarm_caution == 0 && B.alarm_posdanger == 0) return;
    B.alarm_resare = B.alarm_caution = B.alarm_posdanger = 0;
    ctx.hooks.Show({"PLEASE NOTE THE FOLLOWING ALARM7BEHAVIOUR CHANGE:\n\n"
                    "The options for adding an audible alarm to warnings for caution areas, "
                    "restricted areas and 'possible danger'\n"
                    "has been removed in order to comply with current standards for alarms and "
                    "warnings. (Check the 'Safe' menu)",
                    "KORVAN", MessageIcon::Information});
}

// Given as text because a default has to be in the row's file type. A file without the key gets
// the low 28 bits set, not the mask kept now.
IniValue NavtexAllDefault(const ReadContext&, int) { return std::string("0FFFFFFF"); }

// [Dialogs] --------------------------------------------------------------------------------

void SymbolImageRule(ReadContext&, int i)
{
    // The highest index accepted is 49: a 50 becomes 40, not 49. The field is unsigned, so no
    // lower test is needed.
    if (B.symb_imsge[i - 1] > 49) B.symb_imsge[i - 1] = 40;
}

// [Setup] ----------------------------------------------------------------------------------

// Older files hold draughts in metres; as with the transducer, only values from the file.
void DraughtRule(ReadContext& ctx, int)
{
    // Like the transducer flag, this one is visible only in ctx.last, and a missing key counts as
    // 0. The two draughts are tested one by one, since a file may hold just one of them.
    if (std::get<int64_t>(ctx.last) != 0) return;
    if (ctx.ini.ValueExists("Setup", "draught_min")) B.draught_min = static_cast<int16_t>(B.draught_min * 10);
    if (ctx.ini.ValueExists("Setup", "draught_max")) {
        B.draught_max = static_cast<int16_t>(B.draught_max * 10);
        // Derived from the draught in decimetres and rounded up to whole metres: 8 in the file
        // becomes 80, and the safe depth becomes 8. The small subtraction keeps a product that
        // lands a hair above a whole number from being rounded up by a full metre. The safe_depth
        // row has been read before this, so the derived depth replaces the file's own.
        B.safe_depth = static_cast<int16_t>(std::ceil(B.draught_max * 0.1 - 1e-9));
    }
}

void InsPortRule(ReadContext&, int)
{
    // Without a port of its own the input falls back to the port of sensor slot 1, which
    // [NmeaPort] has already supplied.
    G.InsPortInUse = G.ins_port > 0 ? G.ins_port : B.sensor_port[0];
    // Only ports 1 to 12 are marked as active here; port 3 sets element 2. The IEC receiver's
    // number 19 is outside that range and marks nothing.
    if (G.InsPortInUse >= 1 && G.InsPortInUse <= 12) B.port_active[G.InsPortInUse - 1] = 1;
}

void ApTypeRule(ReadContext&, int)
{
    // Sees the type as it stands in the file, before ApplySettingsLimits folds unknown types to 0.
    // Track control is switched off here for type 3, and the rules further down in [Setup] rely on
    // that flag.
    if (B.tc_ap_type == 3) G.TrackControlEnabled = false;
    // The waypoint alarm was read in [MenuSetup], an earlier section, so clearing it here is not
    // undone by its own key.
    if (G.TrackControlEnabled && B.tc_ap_type == 2) B.alarm_wp = 0;
}

// A type-2 autopilot takes track control only from a station that sends it its certification
// code: a code that is not one is not sent, and the log says why.
void CertificationCodeRule(ReadContext&, int)
{
    // Works on the stored text itself, so clearing it also affects the test below. With a type-2
    // autopilot, a malformed code therefore gives two log entries: one for the format and one for
    // the missing code. An empty code with another type is normal and logs nothing.
    std::string& code = G.tc_certification_code;
    if (!code.empty() && !IsCertificationCode(code)) {
        win::LogError("[Setup] tc_certification_code",
                      "\"" + code + "\" is not 8 hexadecimal digits (0-9, A-F): no certification code is sent");
        code.clear();
    }
    if (code.empty() && B.tc_ap_type == 2)
        win::LogError("[Setup] tc_certification_code",
                      "not configured: the type-2 autopilot's status is taken as not certified");
}

void LegacyModeRule(ReadContext&, int)
{
    // Runs once both mode keys are in place. The first mode implies the second, so 1 and 0 in the
    // file become 1 and 1. The type-4 case comes last because it has to win: with track control
    // on, both end up off, whatever the file or the defaults say.
    if (G.alarm_legacy_mode) G.alarm_legacy_mode_2 = true;
    if (G.TrackControlEnabled && B.tc_ap_type == 4) G.alarm_legacy_mode = G.alarm_legacy_mode_2 = false;
}

// Evaluated when the row is reached, so tc_ap_type has to stand above off_course_alarm_enabled in
// the table.
bool ApTypeBelow2(const ProgramForSettings&) { return B.tc_ap_type < 2; }
void OffCourseRule(ReadContext&, int)
{
    // A rule also runs when its condition has skipped the key. That is how types from 2 upwards
    // get the alarm switched on although the file's value is not read for them.
    if (B.tc_ap_type >= 2) G.off_course_alarm_enabled = true;
}

IniValue TrackPeriodDefault(const ReadContext&, int)
{
    // Used only when track_select_last_num_days is missing: the block's period index is turned
    // into days, so index 5 gives 14. The index is limited to the table first. The result is a
    // double, as the row is a Float key.
    static constexpr double kDays[] = {0, 1, 2, 3, 7, 14, 30, 90, 1000, 2000, 3000};
    return kDays[std::clamp<int>(B.track_period_index, 0, 10)];
}

IniValue PessdSogDefault(const ReadContext&, int)
{
    // A type-4 autopilot turns the option on by default; with other types the value kept now
    // stays. A key in the file overrides both. The type must have been read by then, which the
    // order in [Setup] ensures.
    return int64_t{B.tc_ap_type == 4 || G.emri_send_pessd_sog ? 1 : 0};
}

// Shared by two address keys. Since it is a fixed default, a file without the key puts this
// address in place of the one kept before.
IniValue AnyAddress(const ReadContext&, int) { return std::string("0.0.0.0"); }
IniValue LocalUpdateOrderAddress(const ReadContext&, int) { return std::string("chart-updates@localhost"); }

void ReadAisPassword(ReadContext& ctx, int)
{
    // Called from a row without a key, so the table's reader and writer do not handle the password
    // as an ordinary value. When no secret comes back, the password kept now stays as it is. The
    // folder of the ini file is passed on, so the lookup follows the file being read.
    if (auto secret = ReadSecretSetting(ctx.ini.FileName().parent_path(), ctx.ini, "Setup", "ais_password"))
        G.ais_password = std::move(*secret);
}

// [AnchorGuard] ----------------------------------------------------------------------------

void AnchorModeRule(ReadContext&, int)
{
    // Modes 1 and 3 are both turned into 2; other values pass unchanged. The row is saved, so the
    // file gets the replaced mode at the next save.
    if (B.anchor_mode == 1 || B.anchor_mode == 3) B.anchor_mode = 2;
}

// [Options] --------------------------------------------------------------------------------

void AlarmSoundRule(ReadContext&, int)
{
    // With all three outputs off no alarm could be heard, so that combination turns all of them
    // on. One remaining output is enough to leave the choice alone. The rule hangs on the last of
    // the three keys; any earlier and it would judge a value not yet read.
    if (!B.alarm_sound_pc && !B.alarm_sound_monitor && !B.alarm_sound_keyboard)
        B.alarm_sound_pc = B.alarm_sound_monitor = B.alarm_sound_keyboard = 1;
}

void PzrvPortRule(ReadContext&, int)
{
    // The row keeps the port with a bias of -1, so the 1 is added back to get the number in the
    // file. A 3 in the file is kept as 2, gives port 3 again and marks element 2. A 0 is kept as
    // -1 and marks nothing.
    const int port = G.serial_PZRV_port + 1;
    if (port >= 1 && port <= 16) B.port_active[port - 1] = 1;
}

// Applies to writing only: the two load paths are still read at start-up, but while updates are
// blocked a save does not write them.
bool SavesLoadPaths(const ProgramForSettings&) { return !G.block_load_path_updates; }

bool VideoProtocolKnown(const ProgramForSettings& hooks)
{
    // Protocols 0 to 3 are accepted. For any other value ecdis_video_source is neither read nor
    // written. Without a holder the protocol counts as 0, and the condition holds.
    const int64_t p = ExternalInt(hooks, "Options", "video_source_alt_protocol", 0);
    return p >= 0 && p <= 3;
}
IniValue EcdisVideoSourceDefault(const ReadContext& ctx, int)
{
    // Protocols 0 and 1 give source 4, protocols 2 and 3 give 0. The protocol's row stands
    // directly above, so its holder already has the value from the file.
    return int64_t{ExternalInt(ctx.hooks, "Options", "video_source_alt_protocol", 0) <= 1 ? 4 : 0};
}

void SafetyContourRule(ReadContext&, int)
{
    // Limits the value to its range: -5 becomes 0 and 5000 becomes 1000.
    G.harbour_mode_safety_contour = std::clamp(G.harbour_mode_safety_contour, 0, 1000);
}

// Depends on coastal_ecdis_mode, whose row comes earlier in [Options]. With the mode off, the hint
// size keeps its present value.
bool CoastalMode(const ProgramForSettings&) { return G.coastal_ecdis_mode; }

void EcdisIdRule(ReadContext&, int)
{
    // "0" is treated as not set. With ecdis_id "0" and ncs_ecdis_id "5", both end as "5"; an
    // ecdis_id other than "0" is kept. When the second key is missing its default is the first
    // one, so nothing changes.
    if (G.ecdis_id == "0" && G.ncs_ecdis_id != "0") G.ecdis_id = G.ncs_ecdis_id;
}

void ClearSecureSyncPositionUse(ReadContext& ctx, int)
{
    // Switches the position use off in its holder each time the enable key has been handled. The
    // position key itself is write-only in the table, so the file does not turn it back on.
    // Without a holder or a setter there is nothing to clear.
    if (const ExternalSetting* pos = ctx.hooks.Find("Options", "enable_msecuresync_pos"); pos && pos->set)
        pos->set(int64_t{0});
}

// The safety row stands right above safety_depth, so a file with only the first key gives both the
// same value. The stored safety_depth is not used in that case.
IniValue SafetyDefault(const ReadContext&, int) { return int64_t{B.safety}; }
// Hands on the ecdis_id read one row earlier, which makes the two identifiers equal when the file
// has only one.
IniValue EcdisIdDefault(const ReadContext&, int) { return G.ecdis_id; }

// The same key fills two globals. The first row reads the option, and the second reads the key
// again for the active state, with the option as its default. Only the second row is saved, so it
// is the active state that goes into the file.
IniValue RedNightDefault(const ReadContext&, int) { return int64_t{G.RedNightOption ? 1 : 0}; }

// Builds rows that hold offsets, addresses and functions, not values, so one table serves every
// later read and write. Row order is part of the behaviour: it is the order in the file, and the
// rules and defaults above count on earlier rows being stored. A row without Default falls back to
// the value kept now, and one without Saved is not written back. To add a key that others depend
// on, place it above them.
std::vector<IniSection> BuildSections()
{
    std::vector<IniSection> s;

    // Group 1 makes the reader finish one slot before it starts the next: port, kind, text, IEC
    // port and identifier of slot 1, then those of slot 2. Without the group, all ports would come
    // first and SensorSlotRule would still run last, but a slot would no longer be handled as a
    // unit. None of these rows is saved, so the installation's port set-up is not rewritten from
    // here.
    s.push_back({"NmeaPort", {
        BU8("sensor_port_%d", BLK(sensor_port)).Count(kSensorSlots).Group(1).Then(SensorPortRule),
        BU8("sensor_id_%d", BLK(sensor_id)).Count(kSensorSlots).Group(1),
        BText("sensor_txt_%d", BLK(sensor_txt), 21).Count(kSensorSlots).Group(1),
        GI("sensor_iec_port_%d", G.sensor_iec_port[0]).Count(kSensorSlots).Group(1).Default(Const<0>),
        GS("sensor_iec_sfi_%d", G.sensor_iec_sfi[0]).Count(kSensorSlots).Group(1).Default(EmptyText)
            .Then(SensorSlotRule),
        RuleRow(TtdModeRule),
        BBool("port_active_%d", BLK(port_active)).Count(kBlockPorts),
        BU8("port_baud_%d", BLK(port_baud)).Count(kSerialPorts),
        BI32("port_xmit_%d", BLK(port_xmit)).Count(kSerialPorts),
        BText("tcp_adr_%d", BLK(tcp_adr), 16).Count(kNetworkInputs),
        BI32("tcp_port_%d", BLK(tcp_port)).Count(kNetworkInputs),
        GS("export_id", G.ExportIds[0]).Default(EmptyText),
        GS("export_id2", G.ExportIds[1]).Default(EmptyText),
        BBool("conning_ip", BLK(conning_ip)),
        BU8("port_alarm", BLK(port_alarm)),
    }});

    // The ship's dimensions are read but not saved, while the operator's choices and the distance
    // counters are. The transducer flag stands last because its rule changes boat_transducer,
    // which must have been read by then.
    s.push_back({"ShipData", {
        BI16("boat_length", BLK(boat_length)),
        BI16("boat_width", BLK(boat_width)),
        BI32("boat_transducer", BLK(boat_transducer)),
        BI16("boat_height", BLK(boat_height)),
        BI16("conn_bow", BLK(conn_bow)),
        BI16("conn_stbd", BLK(conn_stbd)),
        BI16("conn_height", BLK(conn_height)),
        BI16("gps_bow1", BLK(gps_bow1)),
        BI16("gps_stbd1", BLK(gps_stbd1)),
        BI16("gps_bow2", BLK(gps_bow2)),
        BI16("gps_stbd2", BLK(gps_stbd2)),
        BI16("dpt_bow", BLK(dpt_bow)),
        BI16("radar_bow1", BLK(radar_bow1)),
        BI16("radar_stbd1", BLK(radar_stbd1)),
        BI16("radar_bow2", BLK(radar_bow2)),
        BI16("radar_stbd2", BLK(radar_stbd2)),
        GI("anchor_bow", G.anchor_bow),
        GI("anchor_stbd", G.anchor_stbd),
        BI16("screen_size", BLK(screen_size)),
        BI16("menu_toolbar", BLK(menu_toolbar)).Default(Const<2>),
        BI16("alarm_com_type", BLK(alarm_com_type)).Default(Const<-1>).Then(AlarmComTypeRule),
        BI16("ais_active", BLK(ais_active)).Default(Const<8>).Saved().Then(AisActiveRule),
        BText("name", BLK(name), 22),
        BI32("mmsi", BLK(mmsi)),
        BI32("language", BLK(language)).Saved(),
        BI32("ais_persons", BLK(ais_persons)).Saved(),
        GF("distance_odometer", G.distance_odometer).Default(ConstF<0.0>).Saved(),
        GF("last_dist_reset_val", G.last_dist_reset_val).Saved(),
        GF("curr_dist_val", G.curr_dist_val).Saved(),
        NotKept("sounder_set_to_desi", IniType::Bool).Default(Const<0>).Then(SounderRule),
    }});

    // Several orders matter here. The safety row comes before safety_depth, which takes its
    // default from it. The curved_vector row comes before alarm_lane, whose rule clears it. The
    // three caution flags come before warning_repeat_60s, whose rule reports and clears them.
    s.push_back({"MenuSetup", {
        BBool("chartset_%d", BLK(chartset)).Count(20).Saved(),
        BBool("hints", BLK(hints)).Saved(),
        BU8("user_res", BLK(user_res)).Saved(),
        BU8("user_chart", BLK(user_chart)).Saved(),
        BFlags("show_1", BLK(show_1), kDisplayFlags).Saved(),
        BFlags("show_2", BLK(show_2), kDisplayFlags).Saved(),
        BFlags("show_3", BLK(show_3), kDisplayFlags).Saved(),
        BFlags("show_4", BLK(show_4), kDisplayFlags).Saved(),
        BFlags("show_std", BLK(show_std), kDisplayFlags).Saved(),
        BI32("boat_off", BLK(boat_off)).Saved(),
        BI32("boat_sens", BLK(boat_sens)).Saved(),
        BI16("boat_vector", BLK(boat_vector)).Saved(),
        BBool("shipsign", BLK(shipsign)).Saved(),
        BBool("shipoutline", BLK(shipoutline)).Saved(),
        BBool("curved_vector", BLK(curved_vector)).Saved(),
        GB("long_heading_line", G.long_heading_line).Saved(),
        GB("adp_panel", G.adp_panel).Saved().Then(ClearAdpPanel),
        BI16("ais_range", BLK(ais_range)).Saved(),
        BI16("ais_track", BLK(ais_track)).Saved(),
        BI16("ais_lost", BLK(ais_lost)).Saved(),
        BI16("ais_track_del", BLK(ais_track_del)).Saved(),
        BBool("ais_hideB", BLK(ais_hideB)).Saved(),
        GB("ais_sleep_filter", G.ais_sleep_filter).Saved(),
        GU16("targets_sleep_classb_range", G.targets_sleep_classb_range).Saved(),
        GU16("targets_show_aton_phys", G.targets_show_aton_phys).Saved(),
        GU16("targets_show_aton_virt", G.targets_show_aton_virt).Saved(),
        GU16("targets_show_aton_mob_phys", G.targets_show_aton_mob_phys).Saved(),
        GU16("targets_show_aton_mob_virt", G.targets_show_aton_mob_virt).Saved(),
        GU16("targets_show_aton_synth", G.targets_show_aton_synth).Saved(),
        GU16("targets_show_aton_dim", G.targets_show_aton_dim).Saved(),
        GU16("targets_show_sart", G.targets_show_sart).Saved(),
        GU16("targets_show_base_stn", G.targets_show_base_stn).Saved(),
        GU16("targets_show_sarair", G.targets_show_sarair).Saved(),
        GU16("targets_show_messages", G.targets_show_messages).Saved(),
        GB("targets_show_name", G.targets_show_name).Saved(),
        GB("targets_show_relcrs", G.targets_show_relcrs).Saved(),
        GB("targets_cpa_pos_all", G.targets_cpa_pos_all).Saved(),
        BBool("rt_activate", BLK(rt_activate)).Default(Const<0>).Saved(),
        BI16("safe_fwd", BLK(safe_fwd)).Saved(),
        BI16("safe_sector", BLK(safe_sector)).Saved(),
        BU8("auto_safe_haz", BLK(auto_safe_haz)).Saved(),
        BI16("cpa_time", BLK(cpa_time)).Saved(),
        BI16("time_zone", BLK(time_zone)).Saved(),
        BI16("cpa_dist", BLK(cpa_dist)).Saved(),
        BBool("alarm_lane", BLK(alarm_lane)).Default(Const<1>).Then(ClearCurvedVector),
        BU8("user_safe", BLK(user_safe)).Saved(),
        BI16("wol_dist", BLK(wol_dist)).Saved(),
        BI16("safety", BLK(safety)).Saved(),
        BI16("safety_depth", BLK(safety_depth)).Default(SafetyDefault).Saved(),
        BBool("ais_alarm_cpa", BLK(ais_alarm_cpa)).Saved().Then(ClearAisAlarmCpa),
        BBool("radar_multicol", BLK(radar_multicol)).Saved(),
        BBool("alarm_gps", BLK(alarm_gps)).Saved(),
        BBool("alarm_wp", BLK(alarm_wp)).Saved(),
        BBool("ag_world", BLK(ag_world)).WriteOnly().Then(ClearAgWorld),
        BBool("alarm_resare", BLK(alarm_resare)).Saved(),
        BBool("alarm_caution", BLK(alarm_caution)).Saved(),
        BBool("ais_lost_alarm", BLK(ais_lost_alarm)).Saved(),
        BBool("ais_show_cpa", BLK(ais_show_cpa)).Saved(),
        BBool("alarm_posdanger", BLK(alarm_posdanger)).Saved(),
        GI("agnd_highlight", G.agnd_highlight).Saved(),
        GI("route_highlight", G.route_highlight).Saved().Then(SetRouteHighlightAlways),
        BBool("wheel_zoom", BLK(wheel_zoom)).Saved(),
        GB("warning_special", G.warning_special).Saved(),
        GB("warning_navhazards", G.warning_navhazards).Saved(),
        GB("warning_repeat_60s", G.warning_repeat_60s).Saved().Then(AlarmBehaviourRule),
        GNavtexMask("nt_sel_area", G.NavtexAreaMask).Default(NavtexAllDefault).Saved(),
        GNavtexMask("nt_sel_type", G.NavtexTypeMask).Default(NavtexAllDefault).Saved(),
        GB("nt_send_zda_rmc", G.nt_send_zda_rmc).Default(Const<0>),
    }});

    // The dates go through the file as date-time text and are kept as numbers. The image rule runs
    // once for each of the 17 symbols. The true_radar key is the one row here that is read but not
    // saved.
    s.push_back({"Dialogs", {
        BDate("copy_after", BLK(copy_after)).Saved(),
        BDate("obj_sel_from", BLK(obj_sel_from)).Saved(),
        BDate("obj_sel_to", BLK(obj_sel_to)).Saved(),
        BDate("obj_sel_after", BLK(obj_sel_after)).Saved(),
        BBool("obj_sel_fixed", BLK(obj_sel_fixed)).Saved(),
        BBool("obj_show_date", BLK(obj_show_date)).Saved(),
        BBool("symb_show", BLK(symb_show)).Saved(),
        BBool("line_show", BLK(line_show)).Saved(),
        BI32("obj_sel_color", BLK(obj_sel_color)).Saved(),
        BU8("symb_btn", BLK(symb_btn)).Saved(),
        BU8("symb_imsge_%d", BLK(symb_imsge)).Count(17).Saved().Then(SymbolImageRule),
        BDate("trk_sel_from", BLK(trk_sel_from)).Saved(),
        BDate("trk_sel_to", BLK(trk_sel_to)).Saved(),
        BDate("trk_sel_after", BLK(trk_sel_after)).Saved(),
        BBool("ship_pos2_show", BLK(ship_pos2_show)).Saved(),
        BBool("ship_pos_swap", BLK(ship_pos_swap)).Saved(),
        BI8("wp_t_eta", BLK(wp_t_eta)).Saved(),
        BBool("wp_eta_curr", BLK(wp_eta_curr)).Saved(),
        BBool("true_radar", BLK(true_radar)),
        BU8("pres_mode", BLK(pres_mode)).Saved(),
    }});

    // The draughts and safe_depth stand above the flag whose rule converts them. The autopilot
    // type stands above the rows that depend on it: the certification code, the legacy modes, the
    // off-course alarm and the speed option. Scaled rows hold whole numbers in the file: the
    // off-course limit is in tenths, so its default of 900 is kept as 90.0, and a smoothing
    // distance of 250 is kept as 2.5.
    s.push_back({"Setup", {
        BI32("draught", BLK(draught)).Saved(),
        BI16("draught_min", BLK(draught_min)),
        BI16("draught_max", BLK(draught_max)),
        BI16("safe_depth", BLK(safe_depth)),
        NotKept("draught_set_to_desi", IniType::Bool).Default(Const<0>).Then(DraughtRule),
        BI32("alarm_volume", BLK(alarm_volume)).Saved(),
        BBool("conning_radar", BLK(conning_radar)),
        BBool("alarm_ag", BLK(alarm_ag)).Saved(),
        BBool("info_lane", BLK(info_lane)).Saved(),
        BBool("backward", BLK(backward)),
        BBool("HDTalarm", BLK(HDTalarm)),
        BBool("remote_silence", BLK(remote_silence)),
        BBool("alr_ack_alarm", BLK(alr_ack_alarm)),
        BBool("radar_hicol", BLK(radar_hicol)).Saved(),
        BI32("radar_head", BLK(radar_head)).Saved(),
        BI32("radar_head2", BLK(radar_head2)).Saved(),
        BI32("radar_range", BLK(radar_range)).Saved(),
        BI32("radar_range2", BLK(radar_range2)).Saved(),
        BI32("radar_transp", BLK(radar_transp)).Saved(),
        BU8("radar_select", BLK(radar_select)).Saved(),
        BU8("radar_select2", BLK(radar_select2)).Saved(),
        BI16("wp_spd_std", BLK(wp_spd_std)).Saved(),
        BI16("wp_index_std", BLK(wp_index_std)).Saved(),
        BI16("wp_turn_std", BLK(wp_turn_std)).Saved(),
        BI32("conning", BLK(conning)).Saved(),
        BIntBool("radar_cursor2", BLK(radar_cursor2)).Saved(),
        BIntBool("show_navtex", BLK(show_navtex)),
        BFlags("navtex_stations", BLK(navtex_stations), kNavtexStations).Saved(),
        GI("vdr_port", G.vdr_port).Default(Const<0>),
        GI("ins_port", G.ins_port).Default(Const<0>).Then(InsPortRule),
        GI("monitor_forward_port", G.monitor_forward_port).Default(Const<0>),
        GI("monitor_forward_filter", G.monitor_forward_filter).Default(Const<-1>),
        BI32("fitness_alarm_port", BLK(fitness_alarm_port)).Default(Const<0>),
        GI("fitness_alarm_mode", G.fitness_alarm_mode).Default(Const<0>),
        BU8("tc_ap_type", BLK(tc_ap_type)).Then(ApTypeRule),
        BU8("tc_crs_delta", BLK(tc_crs_delta)),
        BU8("tc_lane_delta", BLK(tc_lane_delta)),
        BU8("tc_speed_min", BLK(tc_speed_min)),
        BU8("tc_spd_std", BLK(tc_spd_std)),
        BU8("tc_index_std", BLK(tc_index_std)),
        BU8("tc_turn_std", BLK(tc_turn_std)),
        BU8("tc_radius_min", BLK(tc_radius_min)),
        BU8("tc_max_wol", BLK(tc_max_wol)),
        BU8("tc_rot_max", BLK(tc_rot_max)),
        BU8("tc_warning", BLK(tc_warning)),
        BU8("tc_heading_diff", BLK(tc_heading_diff)),
        BU8("tc_position_diff", BLK(tc_position_diff)),
        GI("tc_np5000_update_state", G.tc_np5000_update_state).Default(Const<0>),
        GS("tc_certification_code", G.tc_certification_code).Default(EmptyText).Then(CertificationCodeRule),
        BBool("tc_class_AW", BLK(tc_class_AW)).Default(Const<1>),
        BBool("select_wp_access", BLK(select_wp_access)).Default(Const<0>),
        GB("unit_3", G.unit_3).Default(Const<0>),
        GB("monitor_alarm", G.monitor_alarm).Default(Const<1>),
        GI("monitor_address", G.monitor_address).Saved(),
        GB("alarm_send_remove_alr", G.alarm_send_remove_alr).Default(Const<0>),
        GB("alarm_send_added_active_alr", G.alarm_send_added_active_alr).Default(Const<0>),
        GB("alarm_set_number_to_type", G.alarm_set_number_to_type).Default(Const<1>),
        GB("alarm_send_warnings", G.alarm_send_warnings).Default(Const<0>),
        GB("alarm_send_cautions", G.alarm_send_cautions).Default(Const<0>),
        GB("alarm_legacy_mode", G.alarm_legacy_mode).Default(Const<1>),
        GB("alarm_legacy_mode_2", G.alarm_legacy_mode_2).Default(Const<1>).Then(LegacyModeRule),
        GB("alarm_std_alf_ids", G.alarm_std_alf_ids).Default(Const<0>),
        GB("alarm_ignore_alf_mnemonic", G.alarm_ignore_alf_mnemonic).Default(Const<0>),
        GB("alarm_receive_ack_silence", G.alarm_receive_ack_silence).Default(Const<0>),
        GB("alarm_receive_ack_cat_a_silence", G.alarm_receive_ack_cat_a_silence).Default(Const<0>),
        GB("bnwas_tag_in_eve", G.bnwas_tag_in_eve).Default(Const<0>),
        GB("off_course_alarm_enabled", G.off_course_alarm_enabled).Default(Const<0>).When(ApTypeBelow2)
            .Then(OffCourseRule),
        GlobalKey("off_course_alarm_limit", IniType::Int, Store::Float, &G.off_course_alarm_limit)
            .Scale(0.1).Default(Const<900>),
        GF("track_select_last_num_days", G.track_select_last_num_days).Default(TrackPeriodDefault).Saved(),
        GI("route_to_radar_port", G.route_to_radar_port).Default(Const<15003>),
        GS("route_to_radar_local_ip", G.route_to_radar_local_ip).Default(AnyAddress),
        GI("udp_from_radar_port", G.udp_from_radar_port).Default(Const<10028>),
        GB("force_rsd_relative_cursor", G.force_rsd_relative_cursor).Default(Const<0>),
        GB("radar_route_single_udp", G.radar_route_single_udp).Saved(),
        GB("track_course_as_cts", G.track_course_as_cts).Default(Const<1>),
        GlobalKey("emri_cts_smooth_distance", IniType::Int, Store::Double, &G.emri_cts_smooth_distance)
            .Scale(0.01).Default(Const<0>),
        GB("emri_send_pessd_sog", G.emri_send_pessd_sog).Default(PessdSogDefault),
        ExternalKey("furuno_net_own_ip", IniType::Text).Default(AnyAddress),
        GB("ttd_corr_is_target_num", G.ttd_corr_is_target_num).Saved(),
        GB("show_ass_tgt_as_ais", G.show_ass_tgt_as_ais).Saved(),
        RuleRow(ReadAisPassword),  // a secret: see SecretSettings.h
        GB("ais_password_admin", G.ais_password_admin).Saved(),
    }});

    // The position is one field of the block holding two coordinates, so each row adds the
    // coordinate's offset inside the point to the offset of the field. The file has degrees, the
    // block normalised integers; the store kind does the conversion both ways, through single
    // precision.
    s.push_back({"AnchorGuard", {
        BI32("anchor_mode", BLK(anchor_mode)).Saved().Then(AnchorModeRule),
        BI32("anchor_range", BLK(anchor_range)).Saved(),
        BlockKey("anchor_N", IniType::Float, Store::BlockLatDeg,
                 BLK(anchor_position) + offsetof(ce::GeoPoint, lat)).Saved(),
        BlockKey("anchor_E", IniType::Float, Store::BlockLonDeg,
                 BLK(anchor_position) + offsetof(ce::GeoPoint, lon)).Saved(),
        BBool("anchor_up", BLK(anchor_up)).Saved(),
    }});

    // The standby and harbour keys are two names for the same globals. The harbour rows come
    // second, so they win when a file has both, and without them the value read under the standby
    // name stays. The win95_look_enabled key is write-only because ReadWin95LookEnabled reads it
    // on its own, before this table is used. Rows marked external pass their values to and from a
    // holder in the hooks, and keep nothing when none is registered.
    s.push_back({"Options", {
        GB("export_track_soundings", G.export_track_soundings).Default(Const<0>),
        GB("ais_multiport_input", G.ais_multiport_input).Default(Const<0>).Saved(),
        GB("ais_alarm_watch", G.ais_alarm_watch).Default(Const<1>).Saved(),
        GI("ais_vessel_watch", G.ais_vessel_watch).Default(Const<0>).Saved(),
        BBool("always_show_safe_hazards", BLK(always_show_safe_hazards)).Default(Const<0>).Saved(),
        BBool("alarm_sound_pc", BLK(alarm_sound_pc)).Default(Const<1>).Saved(),
        BBool("alarm_sound_monitor", BLK(alarm_sound_monitor)).Default(Const<1>).Saved(),
        BBool("alarm_sound_keyboard", BLK(alarm_sound_keyboard)).Default(Const<1>).Saved()
            .Then(AlarmSoundRule),
        BBool("ais_track_line", BLK(ais_track_line)).Default(Const<1>).Saved(),
        GB("route_check_remove_duplicates", G.route_check_remove_duplicates).Default(Const<0>).Saved(),
        GB("show_bearing_cpa", G.show_bearing_cpa).Default(Const<0>).Saved(),
        GI("serial_PZRV_port", G.serial_PZRV_port).Bias(-1).Default(Const<0>).Saved().Then(PzrvPortRule),
        GIntBool("serial_PZRV_all", G.serial_PZRV_all).Saved(),
        GIntBool("thick_night_sightlines", G.thick_night_sightlines),
        GS("latest_chart_load_path", G.latest_chart_load_path).Default(EmptyText).Saved()
            .SaveWhen(SavesLoadPaths),
        GS("latest_aio_load_path", G.latest_aio_load_path).Default(EmptyText).Saved()
            .SaveWhen(SavesLoadPaths),
        GB("disable_chart_update_monitor", G.disable_chart_update_monitor).Default(Const<0>).Saved(),
        GB("block_load_path_updates", G.block_load_path_updates).Saved(),
        GS("chart_copy_path", G.chart_copy_path).Saved(),
        ExternalKey("video_source_alt_protocol", IniType::Int).Default(Const<0>),
        ExternalKey("ecdis_video_source", IniType::Int).Default(EcdisVideoSourceDefault)
            .When(VideoProtocolKnown),
        ExternalKey("other_video_source", IniType::Int).Default(Const<-1>),
        ExternalKey("other_video_source_2", IniType::Int).Default(Const<-1>),
        ExternalKey("other_video_source_3", IniType::Int).Default(Const<-1>),
        ExternalKey("other_video_source_4", IniType::Int).Default(Const<-1>),
        ExternalKey("other_video_source_name", IniType::Text),
        ExternalKey("other_video_source_name_2", IniType::Text),
        ExternalKey("other_video_source_name_3", IniType::Text),
        ExternalKey("other_video_source_name_4", IniType::Text),
        ExternalKey("show_all_routes_edit", IniType::Bool).Saved(),
        ExternalKey("show_all_routes_select", IniType::Bool).Saved(),
        ExternalKey("tracks_hours_option_value", IniType::Float).Default(ConstF<1.0>),
        ExternalKey("navstation_route_folder", IniType::Text),
        GI("standby_mode_max_time", G.harbour_mode_max_time),
        GlobalKey("standby_mode_max_speed", IniType::Int, Store::Double, &G.harbour_mode_max_speed)
            .Default(Const<0>),
        GI("harbour_mode_max_time", G.harbour_mode_max_time),
        GlobalKey("harbour_mode_max_speed", IniType::Int, Store::Double, &G.harbour_mode_max_speed),
        GI("harbour_mode_safety_contour", G.harbour_mode_safety_contour).Then(SafetyContourRule),
        GS("chart_update_order_address", G.chart_update_order_address).Default(LocalUpdateOrderAddress),
        GB("ecs_mode", G.ecs_mode),
        GB("coastal_ecdis_mode", G.coastal_ecdis_mode).Saved(),
        GB("vidorra_enabled", G.vidorra_enabled).Saved(),
        GB("vidorra_hide_on_alarm", G.vidorra_hide_on_alarm).Saved(),
        GB("vidorra_change_brt", G.vidorra_change_brt).Saved(),
        GI("vidorra_brt_dusk", G.vidorra_brt_dusk).Saved(),
        GI("vidorra_brt_night", G.vidorra_brt_night).Saved(),
        GB("video_hide_on_alarm", G.video_hide_on_alarm).Saved(),
        GB("video_old_mode", G.video_old_mode).Saved(),
        GI("coastal_hint_size", G.coastal_hint_size).When(CoastalMode),
        ExternalKey("timezero_enabled", IniType::Bool).Saved(),
        ExternalKey("timezero_url", IniType::Text),
        GlobalKey("ecdis_id", IniType::Text, Store::Char1, &G.ecdis_id),
        GlobalKey("ncs_ecdis_id", IniType::Text, Store::Char1, &G.ncs_ecdis_id).Default(EcdisIdDefault)
            .Then(EcdisIdRule),
        GB("increase_track_precision", G.increase_track_precision).Saved(),
        GB("ais_symbol_lights", G.ais_symbol_lights),
        GI("enable_keypad", G.enable_keypad).Saved(),
        GB("enable_ais_port_7000", G.enable_ais_port_7000).Saved(),
        GB("disable_f11_f12_symbol_filter_change", G.disable_f11_f12_symbol_filter_change),
        ExternalKey("enable_msecuresync", IniType::Bool).Saved().Then(ClearSecureSyncPositionUse),
        ExternalKey("enable_msecuresync_pos", IniType::Bool).WriteOnly(),
        ExternalKey("msecuresync_m_from_bow", IniType::Int).Saved(),
        ExternalKey("msecuresync_m_to_stbd", IniType::Int).Saved(),
        GB("new_trinav_format", G.new_trinav_format).Saved(),
        GB("new_orca_format", G.new_orca_format).Saved(),
        GB("radar_xte_fix", G.radar_xte_fix).Saved(),
        GB("dist_from_vlw", G.dist_from_vlw).Saved(),
        GB("red_s52_night", G.RedNightOption),
        GB("red_s52_night", G.RedNightActive).Default(RedNightDefault).Saved(),
        GlobalKey("red_s52_reduce_blue", IniType::Int, Store::Float, &G.red_s52_reduce_blue)
            .Scale(0.01).Default(Const<20>).Saved(),
        GB("enable_wp_num_control", G.enable_wp_num_control).Saved(),
        GB("route_show_wp_num", G.route_show_wp_num).Saved(),
        GB("large_clock_visible", G.large_clock_visible).Saved(),
        GB("xte_always_nm", G.xte_always_nm).Saved(),
        ExternalKey("eta_cur_wp_selection", IniType::Int).Saved(),
        ExternalKey("eta_cur_val_selection", IniType::Int).Saved(),
        ExternalKey("eta_cur_tz_selection", IniType::Int).Saved(),
        GI("cur_route_mon_type", G.cur_route_mon_type).Saved(),
        GB("ais_met_wind_ms", G.ais_met_wind_ms).Saved(),
        GB("long_water_speed_timeout", G.long_water_speed_timeout).Saved(),
        GB("win95_look_enabled", G.Win95LookEnabled).WriteOnly(),
    }});

    // One key that is read at start-up and not written back; a missing key turns the option off,
    // whatever was kept before.
    s.push_back({"Interface", {
        GB("route_draw_recenter_enabled", G.route_draw_recenter_enabled).Default(Const<0>),
    }});

    // The last route selection, carried from one session to the next: both rows are saved and,
    // without a key, keep what they have.
    s.push_back({"Info", {
        GI("last_sel_r1_route", G.last_sel_r1_route).Saved(),
        GB("last_sel_r1_wptour", G.last_sel_r1_wptour).Saved(),
    }});

    // These values live in holders outside the block and the globals, which the hooks find by
    // section and key. The names here must therefore match those the holders are registered under.
    s.push_back({"Reports", {
        ExternalKey("charts_report_last_db_name", IniType::Text).Saved(),
        ExternalKey("charts_report_official_only", IniType::Bool).Saved(),
        ExternalKey("charts_report_all_scales", IniType::Bool).Saved(),
    }});

    return s;
}

#undef BLK

}  // namespace

const std::vector<IniSection>& MainIniSections()
{
    // Built at the first call and kept until the program ends, so references to the sections stay
    // valid. The language guarantees that the initialisation of such a local static runs once,
    // even with several threads.
    static const std::vector<IniSection> sections = BuildSections();
    return sections;
}

const IniSection& MainIniSection(std::string_view name)
{
    // Compares the names exactly, including upper and lower case. The list is short and looked up
    // a few times, so a plain search is enough.
    for (const IniSection& s : MainIniSections())
        if (name == s.name) return s;
    // An unknown name is an error, not an empty section. Inside LoadMainIni, which calls this
    // within its try block, a misspelt name would end the reading and bring up the operator's
    // message.
    throw std::out_of_range("no main ini section " + std::string(name));
}

}  // namespace korvan::core
