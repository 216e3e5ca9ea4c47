// The keys of "Brisline.ini" that the Setup program reads and writes, section by section in
// reading order, with the rules that run as the keys come.

#include <cmath>
#include <string>

#include "apps/setup/settings/SetupSettings.h"
#include "apps/setup/settings/SetupTables.h"
#include "apps/setup/settings/SetupValues.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/IniKeyRows.h"
#include "core/settings/SecretSettings.h"
#include "platform/win/IniFile.h"

namespace korvan::setup {

namespace {

// Rows whose names start with B take a block offset from this macro, while the G rows take the
// variable itself.
#define BLK(field) KORVAN_BLOCK_OFFSET(field)

using namespace core::rows;
using core::IniKey;
using core::IniSection;
using core::IniType;
using core::IniValue;
using core::ReadContext;
using core::Store;

// These are references to the shared storage, not copies: a rule that changes B or G changes what
// later rows, later rules and the save work with.
core::SettingsBlock_typ& B = core::SettingsBlock;
core::MainIniGlobals& G = core::IniGlobals;

// Fetches the number that the row just before the rule has read; the rules use it after Int and
// Bool rows. On a text value std::get would throw, and the catch in LoadSetupSettings would then
// end the reading of the whole ini.
int64_t LastInt(const ReadContext& ctx) { return std::get<int64_t>(ctx.last); }

// Value checks ------------------------------------------------------------------------------

bool SlotPortValue(int64_t v) { return IsSlotPort(v); }
bool KindValue(int64_t v) { return IsKindCode(v); }
// The key holds an index into the rate list, not a baud number: 2 stands for 9600, and a literal
// 9600 is refused.
bool RateValue(int64_t v) { return IsRateIndex(v); }
// 0 means no transmission group; any other value has to be a full UDP port number from 60001 to
// 60016, not the list item 1 to 16.
bool GroupPortValue(int64_t v) { return v == 0 || IsGroupPort(v); }
// 0 passes because it marks a network input as unused; ReadControlsIntoSettings then clears that
// input's active flag.
bool TcpPortValue(int64_t v) { return v >= 0 && v <= 65535; }
// The alarm port: a slot port number minus 1 (the "Alarm ctrl." row offers no "SF"), or none.
bool AlarmPortValue(int64_t v) { return (v >= 0 && v < kLastIp) || v == core::kNoAlarmPort; }
bool MenuLayoutValue(int64_t v) { return v >= 0 && v <= 2; }
// -1 has to pass, since it is the default of a missing key and the value that makes
// AlarmComTypeRule derive the type.
bool AlarmComTypeValue(int64_t v) { return v >= -1 && v <= 2; }
// 0 means no port and 1 to 12 are serial ports; network inputs (13 to 16) and "SF" (17) are
// refused for these roles.
bool RolePortValue(int64_t v) { return v >= 0 && v <= kLastCom; }
bool BnwasModeValue(int64_t v) { return v == kBnwasDigi || v == kBnwasEve; }
bool VideoProtocolValue(int64_t v) { return v >= 0 && v <= 3; }

// [NmeaPort] -------------------------------------------------------------------------------

IniValue SfiDefault(const ReadContext&, int i) { return G.sensor_iec_sfi[static_cast<std::size_t>(i - 1)]; }

// An SFI is taken only with exactly six characters.
void SfiRule(ReadContext& ctx, int i)
{
    // A text of another length, an empty one included, leaves the stored SFI as it was. Slot
    // numbers start at 1 as in the key names, hence i - 1 for the array.
    const auto& text = std::get<std::string>(ctx.last);
    if (text.size() == 6) G.sensor_iec_sfi[static_cast<std::size_t>(i - 1)] = text;
}

// After a slot's five keys: the 450 fields belong to the SF input only.
void SlotRule(ReadContext&, int i)
{
    const auto s = static_cast<std::size_t>(i - 1);
    // This needs the slot's port to be read already, so the rule row stands last in the group.
    // With sensor_port_3=2 and sensor_iec_port_3=60001, slot 3 ends with group port 0 and an empty
    // SFI.
    if (B.sensor_port[s] != kSfPort) {
        G.sensor_iec_port[s] = 0;
        G.sensor_iec_sfi[s].clear();
    }
}

// [ShipData] -------------------------------------------------------------------------------

constexpr auto kAlarmSlot = static_cast<std::size_t>(SlotIndex(Slot::AlarmControl));

void AlarmComTypeRule(ReadContext&, int)
{
    // A type of 0, 1 or 2 read from the file stands, and the slot's kind is left alone. Only a
    // missing type is derived below.
    if (B.alarm_com_type != -1) return;
    // alr_ack_alarm is still the block's value here: [Setup] comes later.
    const bool alr = B.alr_ack_alarm != 0;
    // The acknowledge flag can tell only two cases apart: set gives type 1 with ALR, clear gives
    // type 0 with Digi. The kind written here replaces the sensor_id_21 read earlier in
    // [NmeaPort], so type and kind agree.
    B.alarm_com_type = alr ? 1 : 0;
    B.sensor_id[kAlarmSlot] = alr ? kind::ALR : kind::Digi;
}

// Old files hold the transducer height in metres. Only a value that stands in the file is
// converted; the block's own value is decimetres already and would grow tenfold.
void SounderRule(ReadContext& ctx, int)
{
    // A missing flag reads as 0 and means metres. Any other value says the height is in decimetres
    // already, and nothing is changed.
    if (LastInt(ctx) != 0) return;
    if (ctx.ini.ValueExists("ShipData", "boat_transducer")) B.boat_transducer *= 10;
    // Set even when the file held no height, because the save writes the flag from it. Without the
    // flag a height of 5 m, saved as 50, would become 500 at the next load.
    Values.sounderConverted = true;
}

// [Setup] ----------------------------------------------------------------------------------

void DraughtRule(ReadContext& ctx, int)
{
    // The flag's row follows the three depth rows, so both draughts and safe_depth hold their
    // final read values when they are converted here.
    if (LastInt(ctx) != 0) return;
    bool converted = false;
    // Each draught is converted by itself: with only draught_min=4 in the file it becomes 40,
    // while draught_max keeps the block's decimetres.
    if (ctx.ini.ValueExists("Setup", "draught_min")) {
        B.draught_min = static_cast<int16_t>(B.draught_min * 10);
        converted = true;
    }
    if (ctx.ini.ValueExists("Setup", "draught_max")) {
        B.draught_max = static_cast<int16_t>(B.draught_max * 10);
        converted = true;
    }
    // safe_depth is in whole metres and is rounded up: 45 decimetres give 4.5 and then 5, while 40
    // give 4. The small subtraction keeps a product that lands a hair above a whole number from
    // adding a metre. The result replaces the safe_depth read just before.
    if (converted) B.safe_depth = static_cast<int16_t>(std::ceil(B.draught_min * 0.1 - 1e-9));
    Values.draughtConverted = true;
}

// The autopilot type decides the kind of slot 29, whatever sensor_id_29 held. Type 3 sets code 26
// (AP80); type 9 falls back to 0 and so sets code 38 (NP2025).
void AutopilotRule(ReadContext&, int)
{
    if (B.tc_ap_type > 4) B.tc_ap_type = 0;
    B.sensor_id[static_cast<std::size_t>(SlotIndex(Slot::TrackControl))] = AutopilotKind(B.tc_ap_type);
}

// The file holds tenths of a degree; the spin box takes whole degrees from 5 to 90.
void OffCourseRule(ReadContext& ctx, int)
{
    // Whole-number division drops the tenths: the default 900 gives 90, and 155 gives 15. A value
    // of 42 gives 4, which is below the range, so the limit in use stays.
    const int64_t degrees = LastInt(ctx) / 10;
    if (degrees >= 5 && degrees <= 90) Values.off_course_alarm_limit = static_cast<int32_t>(degrees);
}

// This rule has no key row of its own; it asks for the secret in the folder of the ini, the same
// folder SaveSetupSettings writes it to. When no secret comes back, the password in use stays.
void AisPasswordRule(ReadContext& ctx, int)
{
    if (auto secret = core::ReadSecretSetting(ctx.ini.FileName().parent_path(), ctx.ini, "Setup", "ais_password"))
        Values.ais_password = std::move(*secret);
}

void ReleaseRule(ReadContext& ctx, int)
{
    // -1 is the default of a missing key and so marks a first run. The conversion sees only the
    // rows above release_ver; the port rows below it and [Options] are read afterwards and can
    // still replace what it sets.
    if (LastInt(ctx) == -1) ConvertOldSettings(ctx.hooks);
}

// [Options] --------------------------------------------------------------------------------

void VideoSourceRule(ReadContext&, int)
{
    // The number of sources depends on the protocol, so video_source_alt_protocol has to be read
    // before this row. With a count of 3, the values -1 to 2 stand and 3 becomes -1.
    if (Values.other_video_source < -1 || Values.other_video_source >= VideoSourceCount(Values.video_source_alt_protocol))
        Values.other_video_source = -1;
}

// The number goes into ecdis_id before the ecdis_id key is read. That row names no default, so
// this one serves when ecdis_id is missing, and an ecdis_id in the file wins.
void NcsEcdisIdRule(ReadContext& ctx, int) { Values.ecdis_id = static_cast<int32_t>(LastInt(ctx)); }

void EcdisIdRule(ReadContext&, int)
{
    // Runs after both keys, so it checks whichever number won: 9 stands, while 12 or -1 becomes 0.
    if (Values.ecdis_id < 1 || Values.ecdis_id > 9) Values.ecdis_id = 0;
}

IniValue AnyAddress(const ReadContext&, int) { return std::string("0.0.0.0"); }

// The order of sections and rows is part of the logic, because a rule sees only what the rows
// above it have stored. A moved row can change the result without any error.
std::vector<IniSection> BuildSections()
{
    constexpr int kSlotKeys = 1;  // the group of a slot's five keys
    std::vector<IniSection> s;

    // sensor_iec_sfi_%d has two rows: the WriteOnly one serves the save, and the NotKept one reads
    // the text so that SfiRule can check its length before storing it. SlotRule closes the group.
    s.push_back({"NmeaPort", {
        BU8("sensor_port_%d", BLK(sensor_port)).Count(kSlots).Group(kSlotKeys).Valid(SlotPortValue).Saved(),
        BU8("sensor_id_%d", BLK(sensor_id)).Count(kSlots).Group(kSlotKeys).Valid(KindValue).Saved(),
        BText("sensor_txt_%d", BLK(sensor_txt), 21).Count(kSlots).Group(kSlotKeys).Saved(),
        GI("sensor_iec_port_%d", G.sensor_iec_port[0]).Count(kSlots).Group(kSlotKeys).Valid(GroupPortValue).Saved(),
        GS("sensor_iec_sfi_%d", G.sensor_iec_sfi[0]).Count(kSlots).Group(kSlotKeys).WriteOnly(),
        NotKept("sensor_iec_sfi_%d", IniType::Text).Count(kSlots).Group(kSlotKeys).Default(SfiDefault)
            .Then(SfiRule),
        core::RuleRow(SlotRule).Count(kSlots).Group(kSlotKeys),
        BBool("port_active_%d", BLK(port_active)).Count(core::kBlockPorts).Saved(),
        BU8("port_baud_%d", BLK(port_baud)).Count(kComPorts).Valid(RateValue).Saved(),
        BI32("port_xmit_%d", BLK(port_xmit)).Count(kComPorts).Saved(),
        BText("tcp_adr_%d", BLK(tcp_adr), 16).Count(core::kNetworkInputs).Saved(),
        BI32("tcp_port_%d", BLK(tcp_port)).Count(core::kNetworkInputs).Valid(TcpPortValue).Saved(),
        GS("export_id", Values.exportIds[0]).Saved(),
        GS("export_id2", Values.exportIds[1]).Saved(),
        BBool("conning_ip", BLK(conning_ip)).Saved(),
        BU8("port_alarm", BLK(port_alarm)).Valid(AlarmPortValue).Saved(),
    }});

    // Comes after [NmeaPort] because AlarmComTypeRule replaces a kind read there, and before
    // [Setup] because that rule needs the block's alr_ack_alarm. The sounder flag has to stay
    // below boat_transducer.
    s.push_back({"ShipData", {
        BI16("boat_length", BLK(boat_length)).Saved(),
        BI16("boat_width", BLK(boat_width)).Saved(),
        BI32("boat_transducer", BLK(boat_transducer)).Saved(),
        BI16("boat_height", BLK(boat_height)).Saved(),
        BI16("conn_bow", BLK(conn_bow)).Saved(),
        BI16("conn_stbd", BLK(conn_stbd)).Saved(),
        BI16("conn_height", BLK(conn_height)).Saved(),
        BI16("gps_bow1", BLK(gps_bow1)).Saved(),
        BI16("gps_stbd1", BLK(gps_stbd1)).Saved(),
        BI16("gps_bow2", BLK(gps_bow2)).Saved(),
        BI16("gps_stbd2", BLK(gps_stbd2)).Saved(),
        BI16("dpt_bow", BLK(dpt_bow)).Saved(),
        BI16("radar_bow1", BLK(radar_bow1)).Saved(),
        BI16("radar_stbd1", BLK(radar_stbd1)).Saved(),
        BI16("radar_bow2", BLK(radar_bow2)).Saved(),
        BI16("radar_stbd2", BLK(radar_stbd2)).Saved(),
        GI("anchor_bow", Values.anchor_bow).Saved(),
        GI("anchor_stbd", Values.anchor_stbd).Saved(),
        BI16("screen_size", BLK(screen_size)).Saved(),
        BI16("menu_toolbar", BLK(menu_toolbar)).Default(Const<2>).Valid(MenuLayoutValue).Saved(),
        BI16("alarm_com_type", BLK(alarm_com_type)).Default(Const<-1>).Valid(AlarmComTypeValue).Saved()
            .Then(AlarmComTypeRule),
        BText("name", BLK(name), 21).Saved(),
        BI32("mmsi", BLK(mmsi)).Saved(),
        NotKept("sounder_set_to_desi", IniType::Bool).Default(Const<0>).Then(SounderRule),
    }});

    s.push_back({"MenuSetup", {
        BBool("alarm_lane", BLK(alarm_lane)).Default(Const<1>).Saved(),
    }});

    s.push_back({"Dialogs", {
        BBool("true_radar", BLK(true_radar)).Saved(),
    }});

    // off_course_alarm_limit, release_ver and draught_set_to_desi are NotKept rows that feed their
    // rules; SaveSetupSettings writes these keys itself. release_ver stands after the values that
    // the first-run conversion works on.
    s.push_back({"Setup", {
        BI16("draught_min", BLK(draught_min)).Saved(),
        BI16("draught_max", BLK(draught_max)).Saved(),
        BI16("safe_depth", BLK(safe_depth)).Saved(),
        NotKept("draught_set_to_desi", IniType::Bool).Default(Const<0>).Then(DraughtRule),
        BBool("conning_radar", BLK(conning_radar)).Saved(),
        BBool("backward", BLK(backward)).Saved(),
        BBool("HDTalarm", BLK(HDTalarm)).Saved(),
        BBool("remote_silence", BLK(remote_silence)).Saved(),
        BBool("alr_ack_alarm", BLK(alr_ack_alarm)).Saved(),
        BIntBool("show_navtex", BLK(show_navtex)).Saved(),
        BU8("tc_ap_type", BLK(tc_ap_type)).Saved().Then(AutopilotRule),
        BU8("tc_crs_delta", BLK(tc_crs_delta)).Saved(),
        BU8("tc_lane_delta", BLK(tc_lane_delta)).Saved(),
        BU8("tc_speed_min", BLK(tc_speed_min)).Saved(),
        BU8("tc_spd_std", BLK(tc_spd_std)).Saved(),
        BU8("tc_index_std", BLK(tc_index_std)).Saved(),
        BU8("tc_turn_std", BLK(tc_turn_std)).Saved(),
        BU8("tc_radius_min", BLK(tc_radius_min)).Saved(),
        BU8("tc_rot_max", BLK(tc_rot_max)).Saved(),
        BU8("tc_warning", BLK(tc_warning)).Saved(),
        BU8("tc_heading_diff", BLK(tc_heading_diff)).Saved(),
        BU8("tc_position_diff", BLK(tc_position_diff)).Saved(),
        BU8("tc_max_wol", BLK(tc_max_wol)).Saved(),
        GI("tc_np5000_update_state", Values.tc_np5000_update_state).Saved(),
        BBool("tc_class_AW", BLK(tc_class_AW)).Default(Const<1>).Saved(),
        BBool("select_wp_access", BLK(select_wp_access)).Default(Const<0>).Saved(),
        GB("unit_3", Values.unit_3).Default(Const<0>).Saved(),
        GS("furuno_net_own_ip", Values.furuno_net_own_ip).Default(AnyAddress),
        NotKept("off_course_alarm_limit", IniType::Int).Default(Const<900>).Then(OffCourseRule),
        GB("off_course_alarm_enabled", Values.off_course_alarm_enabled).Default(Const<0>),
        GB("track_course_as_cts", Values.track_course_as_cts).Default(Const<1>).Saved(),
        core::RuleRow(AisPasswordRule),  // a secret: see core/settings/SecretSettings.h
        GB("ais_password_admin", Values.ais_password_admin).Saved(),
        NotKept("release_ver", IniType::Int).Default(Const<-1>).Then(ReleaseRule),
        GI("vdr_port", Values.vdr_port).Default(Const<0>).Valid(RolePortValue).Saved(),
        GI("ins_port", Values.ins_port).Default(Const<0>).Valid(RolePortValue).Saved(),
        BI32("fitness_alarm_port", BLK(fitness_alarm_port)).Valid(RolePortValue).Saved(),
        GI("fitness_alarm_mode", Values.fitness_alarm_mode).Default(Const<0>).Valid(BnwasModeValue).Saved(),
        GI("monitor_forward_port", Values.monitor_forward_port).Default(Const<0>).Valid(RolePortValue).Saved(),
    }});

    // This section has to stay last: SaveSetupSettings writes the final section apart from the
    // others, after the [Info] keys.
    s.push_back({"Options", {
        GB("InhibitMCaT", Values.InhibitMCaT).Default(Const<0>),
        GI("video_source_alt_protocol", Values.video_source_alt_protocol).Default(Const<0>)
            .Valid(VideoProtocolValue).Saved(),
        GI("other_video_source", Values.other_video_source).Default(Const<-1>).Saved().Then(VideoSourceRule),
        NotKept("ncs_ecdis_id", IniType::Int).Default(Const<0>).Then(NcsEcdisIdRule),
        GI("ecdis_id", Values.ecdis_id).Saved().Then(EcdisIdRule),
    }});
    return s;
}

}  // namespace

const std::vector<IniSection>& SetupIniSections()
{
    // Built once, on the first call, and then shared by load and save, so both work from the same
    // rows.
    static const std::vector<IniSection> sections = BuildSections();
    return sections;
}

}  // namespace korvan::setup
