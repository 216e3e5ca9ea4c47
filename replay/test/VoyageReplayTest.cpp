/*
 * Writes day files of made-up minutes, replays them and looks at the global target table, sensors
 * and timeouts that a step fills. The fake program keeps what the player tells it: minutes shown,
 * views centred, main passes and ends. SetUp chooses the day, and the tests write to its path
 * before opening it. A step returns false on the last minute of a file, so several tests write one
 * minute more than they replay.
 */
#include "replay/VoyageReplay.h"

#include <gtest/gtest.h>

#include "core/helpers/Geometry.h"
#include "outside/chartengine/geo/Units.h"
#include "replay/ReplayedState.h"
#include "sentences/input/SensorTimeouts.h"
#include "sentences/targets/test/TargetTestSupport.h"
#include "tests/TestSupport.h"

namespace korvan::replay {
namespace {

using sentences::TargetTable;

class FakeReplayProgram final : public ProgramForReplay {
public:
    std::vector<int> shownMinutes;
    // No recorded tag equals -1, so nothing is centred unless a test sets a number.
    int64_t watched = -1;
    std::vector<ce::GeoPoint> centred;
    int passes = 0;
    int ended = 0;
    void ShowReplayedMinute(int year, int month, int day, int minute) override
    {
        // Packs the date into one number, 20261218, so a single check covers year, month and day.
        EXPECT_EQ(2026 * 10000 + 12 * 100 + 18, year * 10000 + month * 100 + day);
        shownMinutes.push_back(minute);
    }
    int64_t WatchedMmsi() const override { return watched; }
    void ForgetWatchedMmsi() override { watched = -1; }
    void CentreMainViewOn(ce::GeoPoint at) override { centred.push_back(at); }
    void RunMainPass() override { ++passes; }
    void ReplayEnded() override { ++ended; }
};

// The three places lie more than a mile apart (0.02 degrees of latitude are 1.2 NM), so a mixed-up
// position cannot pass the 0.001 NM tolerance used below.
const ce::GeoPoint kOwn = ce::geo::toGeoPoint(10.5, 54.25);
const ce::GeoPoint kRadar = ce::geo::toGeoPoint(10.52, 54.27);
const ce::GeoPoint kShipB = ce::geo::toGeoPoint(10.45, 54.2);

// Speeds, courses and own ship's heading are in tenths: 120 is 12.0 and 900 is 90.0. The class B
// ship has to stay last, because a test removes it with pop_back.
std::vector<ReplayRecord> Minute(uint16_t minute, uint16_t heading = 450, uint16_t course = 900)
{
    return {
        {minute, kOwnShipTag, kOwn.lon, kOwn.lat, 120, course, heading},
        {minute, kChartTag, kOwn.lon, kOwn.lat, 14, kDisplayAuto, 0},
        {minute, 1001, kRadar.lon, kRadar.lat, 85, 2700, kHeadingCodeUnknown},
        {minute, 211000002, kShipB.lon, kShipB.lat, 101, 1800, 1123},  // class B at 123 degrees
    };
}

class VoyageReplayTest : public sentences::test::TargetFixture {
protected:
    void SetUp() override
    {
        TargetFixture::SetUp();
        // ChooseDay only keeps the path and the date, so the file may be written later.
        replay.ChooseDay(ReplayFileOf(home.path(), 2026, 12, 18), 2026, 12, 18);
    }
    void Write(const std::vector<ReplayRecord>& records) { ASSERT_TRUE(AppendReplayRecords(replay.ReplayFilePath(), records)); }
    // Finds a target by its number, as the record does not say which slot it will get; -1 when the
    // table does not hold it.
    static int SlotOf(uint32_t number)
    {
        for (int s = 0; s < sentences::kTargetSlots; ++s)
            if (TargetTable[size_t(s)].Number == int32_t(number)) return s;
        return -1;
    }
    static double DistanceNm(ce::GeoPoint a, ce::GeoPoint b)
    {
        double distance = 0.0, bearing = 0.0;
        core::GeodesicDistBrg(distance, bearing, a, b);
        return distance;
    }

    test::TempProgramFolder home;
    FakeReplayProgram program;
    VoyageReplay replay{program};
};

TEST_F(VoyageReplayTest, StartsAtTheFirstRecordedMinuteAtOrAfterTheChosenTime)
{
    Write(Minute(600));   // 10:00
    Write(Minute(732));   // 12:12
    Write(Minute(733));
    // 607 lies between the recorded minutes 600 and 732, so the search skips 10:00 and stops at
    // 12:12.
    ASSERT_TRUE(replay.OpenReplayAt(607));
    EXPECT_TRUE(replay.ReplayStep());
    EXPECT_FALSE(replay.ReplayStep());  // the last minute: the file ends
    EXPECT_EQ((std::vector<int>{732, 733}), program.shownMinutes);
    EXPECT_EQ(2, program.passes);
    // Minute 734 is past the last record: the search empties the buffer, and the step after it has
    // nothing to play.
    EXPECT_FALSE(replay.OpenReplayAt(734));
    EXPECT_FALSE(replay.ReplayStep());
}

TEST_F(VoyageReplayTest, MissingFileOpensNothing)
{
    EXPECT_FALSE(replay.OpenReplayAt(0));
    EXPECT_FALSE(replay.ReplayStep());
    EXPECT_TRUE(program.shownMinutes.empty());
}

TEST_F(VoyageReplayTest, MinutePlacesOwnShipAndTargetsWhereTheyWereRecorded)
{
    Write(Minute(600));
    Write(Minute(601));
    ASSERT_TRUE(replay.OpenReplayAt(0));
    ASSERT_TRUE(replay.ReplayStep());

    const sentences::PositionSensor& sensor = sentences::PositionSensors[0];
    EXPECT_EQ(kOwn, sensor.position);
    EXPECT_EQ(kReplayedFixQuality, sensor.quality);
    EXPECT_EQ(' ', sensor.modeLetter);
    EXPECT_FLOAT_EQ(12.0f, sensor.speedOverGround);
    EXPECT_FLOAT_EQ(90.0f, sensor.courseOverGround);
    EXPECT_FLOAT_EQ(45.0f, sentences::OwnShipSensors.heading);
    EXPECT_GT(core::SensorTimeouts[sentences::kTimeoutPosition1], 0);

    const int radar = SlotOf(1001);
    ASSERT_GE(radar, 0);
    EXPECT_EQ(sentences::kKindRadar, TargetTable[size_t(radar)].Kind);
    // The radar target may be off by 0.001 NM, about 2 m, whereas own ship and the AIS ship have
    // to match exactly.
    EXPECT_LT(DistanceNm(kRadar, TargetTable[size_t(radar)].Pos), 0.001);
    EXPECT_FLOAT_EQ(8.5f, TargetTable[size_t(radar)].Sog);
    EXPECT_FLOAT_EQ(270.0f, TargetTable[size_t(radar)].Cog);

    const int shipB = SlotOf(211000002);
    ASSERT_GE(shipB, 0);
    const sentences::Arpa_typ& b = TargetTable[size_t(shipB)];
    EXPECT_EQ(sentences::kKindAisVessel, b.Kind);
    EXPECT_EQ(kShipB, b.Pos);
    // Code 1123 is 1000 for class B plus 123 degrees, which gives class 2, status 9 and a heading
    // of 1230 tenths.
    EXPECT_EQ(2, b.Dynamic.StationType);
    EXPECT_EQ(9, b.Dynamic.NavStatus);
    EXPECT_EQ(1230, b.Dynamic.Heading);
    EXPECT_EQ(61, b.Dynamic.TimeStamp);
}

TEST_F(VoyageReplayTest, TargetNoLongerRecordedLeavesTheChart)
{
    Write(Minute(600));
    std::vector<ReplayRecord> next = Minute(601);
    next.pop_back();
    Write(next);
    Write(Minute(602));
    ASSERT_TRUE(replay.OpenReplayAt(0));
    replay.ReplayStep();
    EXPECT_GE(SlotOf(211000002), 0);
    replay.ReplayStep();
    // Minute 600 stored the ship but 601 did not, so its slot was freed; the radar target was
    // stored again and stays.
    EXPECT_LT(SlotOf(211000002), 0);
    EXPECT_GE(SlotOf(1001), 0);
}

TEST_F(VoyageReplayTest, WatchedAisTargetIsCentredOnce)
{
    program.watched = 211000002;
    Write(Minute(600));
    Write(Minute(601));
    Write(Minute(602));
    ASSERT_TRUE(replay.OpenReplayAt(0));
    replay.ReplayStep();
    replay.ReplayStep();
    // The second step replays the same ship, but by then the watched number is -1, so only one
    // point is kept.
    EXPECT_EQ(std::vector<ce::GeoPoint>{kShipB}, program.centred);
    EXPECT_EQ(-1, program.watched);
}

TEST_F(VoyageReplayTest, RecordedHeadingZeroDrawsAlongTheCourseOnlyWhenTheyDiffer)
{
    // Heading 0 stays valid beside a course of 0.3 or 0.5 degrees, but not beside one of 12.0
    // degrees.
    const struct { uint16_t course; bool headingValid; } cases[] = {{3, true}, {5, true}, {120, false}};
    for (const auto& c : cases) {
        SetUp();
        Write(Minute(600, 0, c.course));
        Write(Minute(601));
        ASSERT_TRUE(replay.OpenReplayAt(0));
        replay.ReplayStep();
        EXPECT_EQ(c.headingValid, core::SensorTimeouts[sentences::kTimeoutHeading1] > 0) << c.course;
        // Writing appends, so without this the next case would replay the first minute of the case
        // before it.
        std::filesystem::remove(replay.ReplayFilePath());
    }
}

TEST_F(VoyageReplayTest, DeadReckoningMovesOwnShipAndTargetsAlongTheirCourses)
{
    Write(Minute(600));
    Write(Minute(601));
    ASSERT_TRUE(replay.OpenReplayAt(0));
    replay.ReplayStep();
    const int radar = SlotOf(1001);
    const ce::GeoPoint radarBefore = TargetTable[size_t(radar)].Pos;
    DeadReckonReplayed(30.0);  // 30 s at 12 kn: 0.1 NM east
    EXPECT_NEAR(0.1, DistanceNm(kOwn, sentences::PositionSensors[0].position), 1e-4);
    EXPECT_GT(sentences::PositionSensors[0].position.lon, kOwn.lon);
    // 8.5 kn for 30 s is 8.5 * 30 / 3600, about 0.071 NM.
    EXPECT_NEAR(8.5 * 30 / 3600, DistanceNm(radarBefore, TargetTable[size_t(radar)].Pos), 1e-4);
    EXPECT_LT(TargetTable[size_t(radar)].Pos.lon, radarBefore.lon);  // heading west
    // The reported position moves along with the shown one, so the two stay equal.
    EXPECT_EQ(TargetTable[size_t(radar)].Pos, TargetTable[size_t(radar)].ReportedPos);
}

TEST_F(VoyageReplayTest, EndReplayClosesTheFileAndStopsTheWindow)
{
    Write(Minute(600));
    Write(Minute(601));
    ASSERT_TRUE(replay.OpenReplayAt(0));
    // OpenReplayAt ends any earlier replay first and has already raised the count, so the check
    // below compares with the value after opening.
    const int endedByOpen = program.ended;
    replay.EndReplay();
    EXPECT_FALSE(replay.IsOpen());
    EXPECT_EQ(endedByOpen + 1, program.ended);
    // EndReplay also emptied the buffer, so minute 600, read ahead when opening, is not played.
    EXPECT_FALSE(replay.ReplayStep());
}

}  // namespace
}  // namespace korvan::replay
