/*
 * Exercises the repair of a loaded settings block and a few conversions from settings to shown
 * values. The repair cases start from one valid block, spoil some fields, run RepairLoadedSettings
 * in place and compare both the fields and the returned list of repairs. That list carries name,
 * old value and new value. One case also changes core::IniGlobals, which outlives the test, and
 * resets it at its end.
 */
#include "mainwindow/startup/LoadedSettingsRepair.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <new>
#include <string>
#include <tuple>
#include <vector>

#include "core/settings/IniGlobals.h"

namespace korvan::mainwindow {
namespace {

// A block as a configured ship would hold it: nothing to repair.
core::SettingsBlock_typ ConfiguredBlock()
{
    core::SettingsBlock_typ b;
    // Fields not assigned below stay zero, so zero has to be valid for them, as it is for
    // language, conn_bow and track_ring_index.
    std::memset(&b, 0, sizeof b);
    b.screen_size = 20;
    b.draught = b.draught_max = 75;
    b.time_zone = -6;
    b.ais_alarm_cpa = 1;
    b.boat_length = 120;
    b.boat_width = 20;
    b.safety = 10;
    b.wp_spd_std = 100;
    b.wp_index_std = 10;
    b.wp_turn_std = 20;
    b.copy_after = b.trk_sel_from = b.trk_sel_to = b.trk_sel_after = 40000;
    b.obj_sel_from = b.obj_sel_to = b.obj_sel_after = 40000;
    b.radar_transp = 7;
    b.user_res = 10;
    b.tc_ap_type = 3;
    return b;
}

// A bias of -60 minutes goes with a stored time_zone of -6. Two languages make 0 and 1 valid, so 2
// is reset to 0. Track control is off because it would overwrite the wp_ defaults the cases check.
constexpr RepairInputs kUtcPlusOne{.timeZoneBiasMinutes = -60, .trackControlAvailable = false, .languageCount = 2};

TEST(LoadedSettingsRepair, CourseChangeTimesFollowTheTable)
{
    // Both arguments select the times: warning 2 gives 180 s for type 1 but 300 s for type 2.
    const struct {
        int apType, warning, warn, alarm;
    } cases[] = {{1, 2, 180, 40}, {2, 2, 300, 30}, {0, 1, 120, 30}, {3, 4, 180, 30},
                 {1, 4, 300, 60}, {1, 0, 60, 30},  {2, 9, 180, 30}};
    for (const auto& c : cases) {
        const CourseChangeTimes t = CourseChangeTimesFor(c.apType, c.warning);
        EXPECT_EQ(t.warnSeconds, c.warn) << c.apType << "/" << c.warning;
        EXPECT_EQ(t.alarmSeconds, c.alarm) << c.apType << "/" << c.warning;
    }
}

TEST(LoadedSettingsRepair, AConfiguredShipKeepsEveryValue)
{
    core::SettingsBlock_typ b = ConfiguredBlock();
    const core::SettingsBlock_typ before = b;
    EXPECT_TRUE(RepairLoadedSettings(b, kUtcPlusOne).empty());
    // Comparing bytes also catches a field that was changed without an entry in the returned list.
    EXPECT_EQ(std::memcmp(&b, &before, sizeof b), 0);
}

TEST(LoadedSettingsRepair, OutOfRangeValuesAreRepairedAndReported)
{
    struct Case {
        const char* name;
        void (*spoil)(core::SettingsBlock_typ&);
        void (*check)(const core::SettingsBlock_typ&);
    };
    const Case cases[] = {
        {"screen_size", [](auto& b) { b.screen_size = 33; }, [](const auto& b) { EXPECT_EQ(+b.screen_size, 20); }},
        {"time_zone", [](auto& b) { b.time_zone = 0; }, [](const auto& b) { EXPECT_EQ(+b.time_zone, -6); }},
        {"boat_length",
         [](auto& b) {
             // The length is repaired first, from 0 to 20, and conn_bow is then held against the
             // new length, so 35 becomes 20.
             b.boat_length = 0;
             b.conn_bow = 35;
         },
         [](const auto& b) {
             EXPECT_EQ(+b.boat_length, 20);
             EXPECT_EQ(+b.conn_bow, 20);
         }},
        {"safety", [](auto& b) { b.safety = 5; }, [](const auto& b) { EXPECT_EQ(+b.safety, 7); }},
        {"copy_after", [](auto& b) { b.copy_after = 0; }, [](const auto& b) { EXPECT_EQ(+b.copy_after, 29221); }},
        {"obj_sel_to", [](auto& b) { b.obj_sel_to = 52001; }, [](const auto& b) { EXPECT_EQ(+b.obj_sel_to, 29221); }},
        {"track_ring_index", [](auto& b) { b.track_ring_index = 721; },
         [](const auto& b) { EXPECT_EQ(+b.track_ring_index, 0); }},
        {"track_ring_index", [](auto& b) { b.track_ring_index = -3; },
         [](const auto& b) { EXPECT_EQ(+b.track_ring_index, 0); }},
        {"radar_transp", [](auto& b) { b.radar_transp = 3; }, [](const auto& b) { EXPECT_EQ(+b.radar_transp, 10); }},
        {"user_res", [](auto& b) { b.user_res = 16; }, [](const auto& b) { EXPECT_EQ(+b.user_res, 10); }},
        {"language", [](auto& b) { b.language = 2; }, [](const auto& b) { EXPECT_EQ(+b.language, 0); }},
        {"wp_turn_std", [](auto& b) { b.wp_turn_std = 0; }, [](const auto& b) { EXPECT_EQ(+b.wp_turn_std, 20); }},
        {"auto_safe_haz", [](auto& b) { b.auto_safe_haz = 4; }, [](const auto& b) { EXPECT_EQ(+b.auto_safe_haz, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh block for each row keeps one row's spoiled field out of the next row's repairs.
        core::SettingsBlock_typ b = ConfiguredBlock();
        c.spoil(b);
        const std::vector<SettingRepair> repairs = RepairLoadedSettings(b, kUtcPlusOne);
        c.check(b);
        // Calling front() on an empty vector is undefined, so the test has to stop here. Checking
        // just the first entry lets a row cause follow-up repairs, as boat_length does.
        ASSERT_FALSE(repairs.empty());
        EXPECT_EQ(repairs.front().name, c.name);
    }
}

// The block is packed and may lie anywhere, so its wider fields may be misaligned: repaired at
// every address within eight bytes, the repairs are the same, in the same order.
TEST(LoadedSettingsRepair, ABlockAtAnyAddressIsRepairedAlike)
{
    std::vector<std::byte> storage(sizeof(core::SettingsBlock_typ) + 8);
    // Read by value below too (`+field`): the test's checks bind references as well.
    for (std::size_t shift = 0; shift < 8; ++shift) {
        SCOPED_TRACE(shift);
        // Placement new builds the copy inside storage, which keeps ownership of the bytes, so
        // nothing is deleted. The spare bytes leave room for the largest shift, 7.
        auto* b = new (storage.data() + shift) core::SettingsBlock_typ(ConfiguredBlock());
        b->draught_max = 80;
        b->boat_length = 0;
        b->conn_bow = 35;
        b->copy_after = 0;
        b->trk_sel_from = 52001;
        b->obj_sel_after = -1;
        b->wp_spd_std = 0;
        b->language = 5;
        const std::vector<SettingRepair> repairs = RepairLoadedSettings(*b, kUtcPlusOne);
        std::vector<std::tuple<std::string, double, double>> seen;
        for (const SettingRepair& r : repairs) seen.emplace_back(r.name, r.from, r.to);
        // The order is that of the repairs, not of the assignments above: wp_spd_std precedes
        // trk_sel_from although it was spoiled later. Raising draught_max to 80 shows up as a
        // repair of draught.
        EXPECT_EQ(seen, (std::vector<std::tuple<std::string, double, double>>{
                            {"draught", 75, 80},
                            {"boat_length", 0, 20},
                            {"conn_bow", 35, 20},
                            {"copy_after", 0, 29221},
                            {"wp_spd_std", 0, 100},
                            {"trk_sel_from", 52001, 29221},
                            {"obj_sel_after", -1, 29221},
                            {"language", 5, 0},
                        }));
        EXPECT_EQ(+b->draught, 80);
        EXPECT_EQ(+b->conn_bow, 20);
        EXPECT_EQ(+b->copy_after, 29221);
        EXPECT_EQ(+b->trk_sel_from, 29221);
        EXPECT_EQ(+b->obj_sel_after, 29221);
        EXPECT_EQ(+b->trk_sel_to, 40000) << "a date inside the range stays";
        EXPECT_EQ(+b->wp_spd_std, 100);
        EXPECT_EQ(+b->language, 0);
    }
}

TEST(LoadedSettingsRepair, TrackControlSetsTheRouteDefaultsAndLimitsTheWheelOver)
{
    core::SettingsBlock_typ b = ConfiguredBlock();
    b.tc_ap_type = 2;
    b.tc_spd_std = 12;
    b.tc_index_std = 5;
    b.tc_turn_std = 3;
    b.tc_max_wol = 8;
    b.wol_dist = 12;
    // With track control available, the tc_ values replace valid route defaults: 12 becomes 120
    // and 3 becomes 30, both times ten, while the index 5 is taken unscaled. wol_dist is cut from
    // 12 to the tc_max_wol of 8.
    RepairLoadedSettings(b, {.timeZoneBiasMinutes = -60, .trackControlAvailable = true, .languageCount = 1});
    EXPECT_EQ(+b.wp_spd_std, 120);
    EXPECT_EQ(+b.wp_index_std, 5);
    EXPECT_EQ(+b.wp_turn_std, 30);
    EXPECT_EQ(+b.info_lane, 1);
    EXPECT_EQ(+b.wol_dist, 8);
}

TEST(LoadedSettingsRepair, NoLimitOnTheAisRangeSwitchesTheSleepFilterOff)
{
    core::IniGlobals.ais_sleep_filter = true;
    core::SettingsBlock_typ b = ConfiguredBlock();
    b.ais_range = 8;
    RepairLoadedSettings(b, kUtcPlusOne);
    EXPECT_FALSE(core::IniGlobals.ais_sleep_filter);
    // The globals are shared with other tests in the same process. The check above is a non-fatal
    // EXPECT, so this reset runs even when it fails.
    core::IniGlobals = core::MainIniGlobals{};
}

TEST(LoadedSettingsRepair, ShownValues)
{
    // 35000 lies 25000 into a span of 40000, which is 2.5 of four steps and gives position 2.
    EXPECT_EQ(AlarmVolumePosition(35000, 10000, 50000), 2);
    EXPECT_EQ(AlarmVolumePosition(50000, 10000, 50000), 4);
    EXPECT_EQ(AlarmVolumePosition(0, 10000, 50000), 0);
    EXPECT_EQ(AlarmVolumePosition(1, 5, 5), 0);  // an empty range
    EXPECT_EQ(ClassBRangeItem(1), 0);
    EXPECT_EQ(ClassBRangeItem(50), 7);
    EXPECT_EQ(ClassBRangeItem(5), -1);

    const RateOfTurnScales sixteen = RateOfTurnScalesFor(16);
    EXPECT_EQ(sixteen.sliderMax, 100);
    EXPECT_EQ(sixteen.sliderMajorTicks, 3);
    EXPECT_EQ(sixteen.sliderMinorTicks, 4);
    EXPECT_EQ(sixteen.gaugeSpan, 360);
    // Thirteen major ticks, both ends counted, leave twelve intervals: 30 each over 360 here, 20
    // each over 240 below.
    EXPECT_EQ(sixteen.gaugeMajorTicks, 13);
    const RateOfTurnScales twelve = RateOfTurnScalesFor(12);
    EXPECT_EQ(twelve.gaugeSpan, 240);
    EXPECT_EQ(twelve.gaugeMajorTicks, 13);
}

}  // namespace
}  // namespace korvan::mainwindow
