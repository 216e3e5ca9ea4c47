// The AIS page's range changes on the target table.

#include "mainwindow/targetsettings/TargetRangeWalks.h"

#include <gtest/gtest.h>

#include "outside/chartengine/geo/Units.h"
#include "sentences/targets/ArpaRecord.h"

namespace korvan::mainwindow::targetsettings {
namespace {

using sentences::TargetTable;

// The target table is global, so it is reset on both sides of each test: no target left by an
// earlier test is counted here, and none placed here reaches a later one.
class TargetRangeWalksTest : public ::testing::Test {
protected:
    TargetRangeWalksTest() { sentences::InitTargetTable(); }
    ~TargetRangeWalksTest() override { sentences::InitTargetTable(); }

    // A target `nm` miles north of the own ship at 0 N 0 E.
    static sentences::Arpa_typ& Put(int slot, int8_t kind, double nm, uint16_t heading = 900)
    {
        sentences::Arpa_typ& t = TargetTable[std::size_t(slot)];
        t.Number = slot;
        t.Kind = kind;
        t.Age = 3;
        t.Dynamic.Heading = heading;
        // One minute of latitude is a nautical mile, so 10 miles gives 10 / 60 = 0.1667 degrees
        // north.
        t.Pos = ce::geo::toGeoPoint(0.0, nm / 60.0);
        // Kept in step with Pos, because ApplyActivationRange is given no own position to measure
        // from.
        t.Distance = float(nm);
        return t;
    }
    const ce::GeoPoint own = ce::geo::toGeoPoint(0.0, 0.0);
};

TEST_F(TargetRangeWalksTest, OnlyFarClassAAndHeadedRadarTargetsAreAgedToSleep)
{
    // The references point into the table, so the checks below see what the walk changed. Each
    // target after the first far one differs from an eligible target in one respect: distance,
    // heading, kind or slot number.
    sentences::Arpa_typ& farA = Put(600, sentences::kKindAisVessel, 10);
    sentences::Arpa_typ& nearA = Put(601, sentences::kKindAisVessel, 2);
    sentences::Arpa_typ& farRadar = Put(602, sentences::kKindRadar, 10);
    sentences::Arpa_typ& radarNoHeading = Put(603, sentences::kKindRadar, 10, 4095);
    sentences::Arpa_typ& station = Put(604, sentences::kKindAisStation, 10);
    sentences::Arpa_typ& lowSlot = Put(400, sentences::kKindAisVessel, 10);

    EXPECT_EQ(PutFarTargetsToSleep(own, false, 6, 3), 0) << "filter off: nothing changes";
    EXPECT_EQ(PutFarTargetsToSleep(own, true, 6, 9999), 0) << "no activation limit: none is beyond it";
    EXPECT_EQ(farA.Age, 3);

    // Runs after the two calls that must change nothing, since it overwrites the ages; the result
    // counts farA and farRadar.
    EXPECT_EQ(PutFarTargetsToSleep(own, true, 6, 3), 2);
    EXPECT_EQ(farA.Age, kSleepAgeSeconds);
    EXPECT_EQ(farRadar.Age, kSleepAgeSeconds);
    for (const sentences::Arpa_typ* t : {&nearA, &radarNoHeading, &station, &lowSlot}) EXPECT_EQ(t->Age, 3);
}

TEST_F(TargetRangeWalksTest, TheActivationRangeLeavesTheOperatorsChoiceAlone)
{
    sentences::Arpa_typ& near = Put(10, sentences::kKindAisVessel, 2);
    sentences::Arpa_typ& far = Put(11, sentences::kKindAisVessel, 8);
    sentences::Arpa_typ& locked = Put(12, sentences::kKindAisVessel, 8);
    locked.Activated = 1;
    locked.ActivatedManually = 1;
    ApplyActivationRange(6);
    EXPECT_EQ(near.Activated, 1);
    EXPECT_EQ(far.Activated, 0);
    EXPECT_EQ(locked.Activated, 1);
    // At 2 miles, near now lies outside the range, so the walk must clear a flag it set itself.
    ApplyActivationRange(1);
    EXPECT_EQ(near.Activated, 0);
    EXPECT_EQ(locked.Activated, 1);
}

}  // namespace
}  // namespace korvan::mainwindow::targetsettings
