/*
 * Hands the recorder made-up local times and reads back the day files it writes. Own ship and
 * chart come from a fake program, targets from the global TargetTable. The recorder remembers the
 * last minute it handled, so the order of calls within a test matters.
 */
#include "replay/VoyageRecorder.h"

#include <gtest/gtest.h>

#include "outside/chartengine/geo/Units.h"
#include "replay/ReplayFile.h"
#include "sentences/targets/test/TargetTestSupport.h"
#include "tests/TestSupport.h"

namespace korvan::replay {
namespace {

using sentences::Arpa_typ;
using sentences::TargetTable;

// Tests change the public members between calls, and the next recorded minute picks the new values
// up.
class FakeProgram final : public ProgramForVoyageRecording {
public:
    // The last digits have to be lost: 12.39, 45.67 and 47.01 are stored as 123, 456 and 470.
    RecordedOwnShip own{ce::geo::toGeoPoint(10.5, 54.25), 12.39, 45.67, 47.01};
    RecordedChart chart{ce::geo::toGeoPoint(10.6, 54.3), 14, kDisplayAuto | kDisplayGps, {}};
    std::vector<std::string> failures;
    RecordedOwnShip OwnShip() const override { return own; }
    RecordedChart MainChart() const override { return chart; }
    void RecordingFailed(const std::string& reason) override { failures.push_back(reason); }
};

std::tm LocalTime(int year, int month, int day, int hour, int minute, int second = 0)
{
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so December 2026 becomes 126 and 11.
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    std::mktime(&t);  // fills the day of the year
    return t;
}

class VoyageRecordingTest : public sentences::test::TargetFixture {
protected:
    // Writes straight into the global table. The slot also shifts the longitude by 0.01 degrees,
    // so two targets never share a position: slot 3 lies at 10.43.
    Arpa_typ& Target(int slot, int32_t number, int8_t kind, uint8_t reportClass, float sog, float cog, uint16_t heading)
    {
        Arpa_typ& t = TargetTable[size_t(slot)];
        t.Number = number;
        t.Kind = kind;
        t.Pos = ce::geo::toGeoPoint(10.4 + slot * 0.01, 54.2);
        t.Sog = sog;
        t.Cog = cog;
        t.Dynamic.StationType = reportClass;
        t.Dynamic.Heading = heading;
        return t;
    }
    std::vector<ReplayRecord> Day() const { return ReadReplayFile(home.path() / "Replay" / "261218.rpl"); }

    test::TempProgramFolder home;
    FakeProgram program;
    VoyageRecorder recorder{program, home.path()};
};

TEST_F(VoyageRecordingTest, MinuteHoldsOwnShipChartAndTheTrackedTargets)
{
    // Empty slots lie between the four targets, so the recorder has to pass over gaps and keep the
    // order of the slots.
    Target(0, 1001, sentences::kKindRadar, 0, 8.25f, 270.0f, 4095);
    Target(3, 211000001, sentences::kKindAisVessel, 1, 1023.0f, 1023.0f, 4094);  // nothing available
    Target(5, 230000002, sentences::kKindAisStation, 23, 0.0f, 0.0f, 0);           // base station: not recorded
    Target(7, 99, sentences::kKindSimulated, 0, 5.0f, 90.0f, 4095);
    recorder.RecordVoyageMinute(LocalTime(2026, 12, 18, 10, 7, 30));

    const std::vector<ReplayRecord> day = Day();
    // Own ship, the chart and three of the four targets; the base station in slot 5 is missing.
    ASSERT_EQ(5u, day.size());
    for (const ReplayRecord& r : day) EXPECT_EQ(607, r.MinuteOfDay);
    EXPECT_EQ((ReplayRecord{607, kOwnShipTag, program.own.position.lon, program.own.position.lat, 123, 456, 470}), day[0]);
    EXPECT_EQ((ReplayRecord{607, kChartTag, program.chart.centre.lon, program.chart.centre.lat, 14, 18, 0}), day[1]);
    EXPECT_EQ(1001u, day[2].RecordTag);
    // 8.25 is 82.5 tenths, cut to 82.
    EXPECT_EQ(82, day[2].Value1);
    EXPECT_EQ(kHeadingCodeUnknown, day[2].Value3);
    // A speed or course of 1023.0 is stored as 0, so the record no longer tells it from a real
    // zero.
    EXPECT_EQ((ReplayRecord{607, 211000001, TargetTable[3].Pos.lon, TargetTable[3].Pos.lat, 0, 0, kHeadingCodeUnknown}), day[3]);
    EXPECT_EQ(99u, day[4].RecordTag);
}

TEST_F(VoyageRecordingTest, OffsetPanelAddsTheOffsetRecord)
{
    program.chart.flags = kDisplayOffsetShown | kDisplayEnc;
    program.chart.offset = {ce::geo::deg2nrm(0.001), ce::geo::deg2nrm(-0.002)};
    recorder.RecordVoyageMinute(LocalTime(2026, 12, 18, 10, 7));
    const std::vector<ReplayRecord> day = Day();
    ASSERT_EQ(3u, day.size());  // no targets: own ship, chart and offset
    // The offset takes the place of the position, while zoom 14 and the flags (9 for these two)
    // are stored as in a chart record.
    EXPECT_EQ((ReplayRecord{607, kOffsetTag, program.chart.offset.lon, program.chart.offset.lat, 14, 9, 0}), day[2]);
}

TEST_F(VoyageRecordingTest, EachMinuteIsRecordedOnceFromTheFirstOnAndOnlyWithAPosition)
{
    recorder.RecordVoyageMinute(LocalTime(2026, 12, 18, 11, 0, 1));   // the first minute of an hour counts
    // Still minute 660 (11 * 60), so this call must add nothing.
    recorder.RecordVoyageMinute(LocalTime(2026, 12, 18, 11, 0, 2));
    recorder.RecordVoyageMinute(LocalTime(2026, 12, 18, 11, 1, 0));
    // A latitude of 0 alone counts as having no position, although the longitude is still set.
    program.own.position.lat = 0;
    recorder.RecordVoyageMinute(LocalTime(2026, 12, 18, 11, 2, 0));
    const std::vector<ReplayRecord> day = Day();
    // Two recorded minutes with two records each, own ship and chart.
    ASSERT_EQ(4u, day.size());
    EXPECT_EQ(660, day[0].MinuteOfDay);
    EXPECT_EQ(661, day[2].MinuteOfDay);
    // The same minute of the hour on the next day is a new minute, in the next day's file.
    program.own.position.lat = 1;
    // Without the day in the comparison, 11:01 could pass for a minute already recorded.
    recorder.RecordVoyageMinute(LocalTime(2026, 12, 19, 11, 1, 0));
    EXPECT_EQ(2u, ReadReplayFile(home.path() / "Replay" / "261219.rpl").size());
}

TEST_F(VoyageRecordingTest, MinuteThatCannotBeWrittenIsReported)
{
    std::filesystem::create_directories(home.path() / "Replay" / "261218.rpl");
    recorder.RecordVoyageMinute(LocalTime(2026, 12, 18, 10, 7));
    ASSERT_EQ(1u, program.failures.size());
    EXPECT_NE(std::string::npos, program.failures[0].find("261218.rpl"));
    // The minute counts as handled even though its append failed. With a call every second, a
    // lasting failure is thus reported once a minute and not sixty times.
    recorder.RecordVoyageMinute(LocalTime(2026, 12, 18, 10, 7, 5));  // not tried again this minute
    EXPECT_EQ(1u, program.failures.size());
}

}  // namespace
}  // namespace korvan::replay
