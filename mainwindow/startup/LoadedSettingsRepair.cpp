/*
 * Brings loaded settings back into their ranges and derives some display values from settings.
 * RepairLoadedSettings walks through the block and passes new values through Repairs, which lists
 * only real changes; the list is logged at the end and returned. The order of the steps matters,
 * since some limits are themselves fields that an earlier step may have repaired. The remaining
 * functions calculate from their arguments alone and share no state with the repairs.
 */
#include "mainwindow/startup/LoadedSettingsRepair.h"

#include <algorithm>
#include <cmath>

#include "core/settings/IniGlobals.h"
#include "platform/win/Trace.h"

namespace korvan::mainwindow {

namespace {

// (tc_warning) -> warn / alarm seconds below tc_ap_type 2, and from 2 on.
struct CourseChangeRow {
    int32_t tcWarning;
    CourseChangeTimes below2, from2;
};
constexpr CourseChangeRow kCourseChangeTable[] = {
    {1, {120, 30}, {240, 30}},
    {2, {180, 40}, {300, 30}},
    {3, {240, 50}, {360, 30}},
    {4, {300, 60}, {180, 30}},
};
constexpr CourseChangeTimes kOtherBelow2{60, 30}, kOtherFrom2{180, 30};

constexpr int32_t kClassBRanges[] = {1, 3, 6, 12, 20, 30, 40, 50};

// The block is packed, so its fields may lie misaligned: a repair takes the field's value and
// gives back the value to store in it, noting the change when there is one.
class Repairs {
public:
    template <class T, class U>
    T Repaired(const char* name, T current, U value)
    {
        // The new value is cast to the field's type before the comparison, so both sides are
        // values the field can hold, and a setting that already has the value leaves no entry.
        const T next = static_cast<T>(value);
        if (current == next) return current;
        list.push_back({name, double(current), double(next)});
        return next;
    }
    std::vector<SettingRepair> list;
};

// Written as a negated range test so that NaN, which fails both comparisons, also counts as
// outside.
bool OutsideDates(double day) { return !(day >= kFirstSettingDate && day <= kLastSettingDate); }

}  // namespace

CourseChangeTimes CourseChangeTimesFor(int32_t tcApType, int32_t tcWarning)
{
    // Type 1 with warning 3 gives 240 and 50 seconds, type 2 with warning 3 gives 360 and 30. A
    // warning outside 1 to 4 matches no row and gets the values after the loop.
    const bool from2 = tcApType >= 2;
    for (const CourseChangeRow& row : kCourseChangeTable)
        if (row.tcWarning == tcWarning) return from2 ? row.from2 : row.below2;
    return from2 ? kOtherFrom2 : kOtherBelow2;
}

std::vector<SettingRepair> RepairLoadedSettings(core::SettingsBlock_typ& b, const RepairInputs& in)
{
    Repairs r;
    // A day outside the dates the settings may hold becomes the first of them.
    const auto date = [&r](const char* name, double day) {
        return OutsideDates(day) ? r.Repaired(name, day, kFirstSettingDate) : day;
    };
    // AIS and targets.
    if (b.ais_range == 8 && core::IniGlobals.ais_sleep_filter) {
        // This flag lives outside the settings block, so its change is entered in the list
        // directly.
        r.list.push_back({"ais_sleep_filter", 1, 0});
        core::IniGlobals.ais_sleep_filter = false;
    }
    if (b.screen_size < 15 || b.screen_size > 32) b.screen_size = r.Repaired("screen_size", b.screen_size, 20);
    // Draught: the deepest the ship goes.
    b.draught = r.Repaired("draught", b.draught, b.draught_max);
    // Time zone in steps of 10 minutes: the computer's zone until the settings are loaded.
    if (b.time_zone * 10 != in.timeZoneBiasMinutes) b.time_zone = r.Repaired("time_zone", b.time_zone, in.timeZoneBiasMinutes / 10);
    b.ais_alarm_cpa = r.Repaired("ais_alarm_cpa", b.ais_alarm_cpa, 1);
    // Ship dimensions, metres.
    if (b.boat_length == 0) b.boat_length = r.Repaired("boat_length", b.boat_length, 20);
    if (b.boat_width == 0) b.boat_width = r.Repaired("boat_width", b.boat_width, 5);
    // Length and width must be settled before the offsets are checked: with a length of 0 and
    // conn_bow at 35, the length becomes 20 and conn_bow then 20 as well.
    if (b.conn_bow > b.boat_length) b.conn_bow = r.Repaired("conn_bow", b.conn_bow, b.boat_length);
    if (b.gps_bow1 > b.boat_length) b.gps_bow1 = r.Repaired("gps_bow1", b.gps_bow1, b.boat_length);
    if (b.gps_stbd1 > b.boat_width) b.gps_stbd1 = r.Repaired("gps_stbd1", b.gps_stbd1, b.boat_width);
    // Safety contour (m) at least the draught (dm).
    if (b.safety * 10 < b.draught) b.safety = r.Repaired("safety", b.safety, b.draught / 10);
    if (b.auto_safe_haz > 1) b.auto_safe_haz = r.Repaired("auto_safe_haz", b.auto_safe_haz, 1);
    if (in.trackControlAvailable && b.wol_dist > b.tc_max_wol) b.wol_dist = r.Repaired("wol_dist", b.wol_dist, b.tc_max_wol);
    b.copy_after = date("copy_after", b.copy_after);
    b.symb_btn = r.Repaired("symb_btn", b.symb_btn, 0);
    // Route defaults: the track control's when it is available, never below 1.
    if (in.trackControlAvailable) {
        b.wp_spd_std = r.Repaired("wp_spd_std", b.wp_spd_std, b.tc_spd_std * 10);
        b.wp_index_std = r.Repaired("wp_index_std", b.wp_index_std, b.tc_index_std);
        b.wp_turn_std = r.Repaired("wp_turn_std", b.wp_turn_std, b.tc_turn_std * 10);
        b.info_lane = r.Repaired("info_lane", b.info_lane, 1);
    }
    // Comes after the copy from the track control, so a zero taken from there is caught too. The
    // setting then has two entries in the list, for example 80 to 0 and 0 to 100.
    if (b.wp_spd_std < 1) b.wp_spd_std = r.Repaired("wp_spd_std", b.wp_spd_std, 100);
    if (b.wp_index_std < 1) b.wp_index_std = r.Repaired("wp_index_std", b.wp_index_std, 10);
    if (b.wp_turn_std < 1) b.wp_turn_std = r.Repaired("wp_turn_std", b.wp_turn_std, 20);
    // Selection filters.
    b.trk_sel_from = date("trk_sel_from", b.trk_sel_from);
    b.trk_sel_to = date("trk_sel_to", b.trk_sel_to);
    b.trk_sel_after = date("trk_sel_after", b.trk_sel_after);
    b.obj_sel_from = date("obj_sel_from", b.obj_sel_from);
    b.obj_sel_to = date("obj_sel_to", b.obj_sel_to);
    b.obj_sel_after = date("obj_sel_after", b.obj_sel_after);
    b.pres_mode = r.Repaired("pres_mode", b.pres_mode, 0);
    // The ring size itself is allowed: the newest point lies just before the index, so an index
    // equal to the size means the last point of the ring.
    if (b.track_ring_index < 0 || b.track_ring_index > core::kTrackRingSize)
        b.track_ring_index = r.Repaired("track_ring_index", b.track_ring_index, 0);
    // The radar overlay's transparency and the chart set's size factor.
    if (b.radar_transp < 4 || b.radar_transp > 10) b.radar_transp = r.Repaired("radar_transp", b.radar_transp, 10);
    if (b.user_res < 5 || b.user_res > 15) b.user_res = r.Repaired("user_res", b.user_res, 10);
    // With an empty language list the limit is still 1, so language 0 stays valid.
    if (b.language < 0 || b.language >= std::max(in.languageCount, 1)) b.language = r.Repaired("language", b.language, 0);

    for (const SettingRepair& repair : r.list)
        win::LogError("TForm1::LoadInitialSettings",
                   repair.name + " " + std::to_string(repair.from) + " repaired to " + std::to_string(repair.to));
    return r.list;
}

int32_t AlarmVolumePosition(int32_t volume, int32_t minValue, int32_t maxValue)
{
    if (maxValue <= minValue) return 0;
    // A range of 0 to 10 gives steps of 2.5, so volume 6 lies 2.4 steps up and lands on position
    // 2, while volume 10 reaches 4.
    const double step = (maxValue - minValue) * 0.25;
    return std::clamp(int32_t(std::trunc((volume - minValue) / step)), 0, 4);
}

int32_t ClassBRangeItem(int32_t nauticalMiles)
{
    const auto* it = std::find(std::begin(kClassBRanges), std::end(kClassBRanges), nauticalMiles);
    return it == std::end(kClassBRanges) ? -1 : int32_t(it - std::begin(kClassBRanges));
}

RateOfTurnScales RateOfTurnScalesFor(int32_t tcRotMax)
{
    RateOfTurnScales s;
    const int32_t v = std::min(tcRotMax * 10, 100);
    s.sliderMax = v;
    // The tick counts include both ends: 50 gets 6 ticks, 10 apart, and 60 gets 4 ticks, 20 apart.
    s.sliderMajorTicks = (v == 20 || v == 70 || v == 100) ? 3 : (v == 40 || v == 80) ? 5 : v == 50 ? 6 : 4;
    s.sliderMinorTicks = (v == 70 || v == 90) ? 2 : v == 100 ? 4 : 1;
    int32_t w = tcRotMax * 20;
    // Spans above 300 jump to the full 360: a tcRotMax of 15 stays at 300 with 11 ticks, while 16
    // would give 320 and becomes 360 with 13 ticks.
    if (w > 300) w = 360;
    s.gaugeSpan = w;
    s.gaugeMajorTicks = w >= 300 ? w / 30 + 1 : w >= 200 ? w / 20 + 1 : w >= 100 ? w / 10 + 1 : w / 5 + 1;
    return s;
}

}  // namespace korvan::mainwindow
