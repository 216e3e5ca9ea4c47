#include <cmath>

#include "outside/chartengine/geo/GreatCircle.h"
#include "sentences/targets/TargetPasses.h"
#include "sentences/targets/test/TargetTestSupport.h"

namespace korvan::sentences::test {
namespace {

class TargetPassesTest : public TargetFixture {
protected:
    static Arpa_typ& Put(int s, int32_t number, int8_t kind, uint8_t stationType, const char* name = "") {
        Arpa_typ& t = Slot(s);
        t.Number = number;
        t.Kind = kind;
        t.Status = 'T';
        t.Age = 0;
        t.LostState = 0;
        t.Association = 0;
        t.Distance = 2.0f;
        t.Sog = t.Cog = kNotAvailable;
        t.Dynamic.Mmsi = static_cast<uint32_t>(number);
        t.Dynamic.StationType = stationType;
        CopyFixedText(t.Name, sizeof t.Name, name);
        return t;
    }
    static constexpr double kLostRangeNm = 5.0;
    static void Pass(int seconds) {
        for (int i = 0; i < seconds; ++i) AgeTargets(1000000 + i, kLostRangeNm);
    }
};

TEST_F(TargetPassesTest, HistoryShiftsWhenFull) {
    Arpa_typ& t = Put(0, 1001, kKindRadar, 0);
    for (int minute = 0; minute < 120; ++minute) {
        t.Pos = ce::geo::toGeoPoint(10.0 + minute * 0.001, 54.0);
        t.Sog = static_cast<float>(minute);
        TakeTargetHistoryPoints(minute % 60, 1000 + minute * 60, 0);
    }
    EXPECT_EQ(+t.TrackCount, 119);
    EXPECT_EQ(+t.TrackSog[0], 10);        // what was entry 1
    EXPECT_EQ(+t.TrackSog[118], 1190);    // the newest point
    EXPECT_EQ(+t.TrackTime[118], 1000 + 119 * 60);
}

TEST_F(TargetPassesTest, ExpiryByKind) {
    Put(0, 2190001, kKindAisStation, 23);
    Put(1, 211000001, kKindAisVessel, 1);
    Put(2, 1001, kKindRadar, 0);
    Slot(2).Age = 61;  // a radar reported it lost
    Pass(1);
    EXPECT_EQ(+Slot(2).Number, -1);
    Pass(60);
    EXPECT_EQ(+Slot(0).Number, -1);  // base station silent for 61 seconds
    EXPECT_EQ(+Slot(1).Number, 211000001);
    Pass(60);
    EXPECT_EQ(+Slot(1).Number, -1);
    EXPECT_EQ(links.rectified.size(), 6u);
}

// A target of another kind (a TriNav system's, found by its number) that is no longer reported
// goes as an AIS vessel does: after two minutes, or seven when it lies moored or is slow.
TEST_F(TargetPassesTest, ATargetOfAnotherKindGoesAsAnAisVesselDoes) {
    const struct Row {
        uint8_t navStatus;
        float knots;
        int lastSecond;  // the last second it is still in the table
    } rows[] = {{0, 10.0f, 120}, {5, 2.0f, 420}, {5, 4.0f, 120}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.lastSecond);
        Arpa_typ& t = Put(0, 9012, kKindProprietary, 0);
        t.Dynamic.NavStatus = row.navStatus;
        t.Sog = row.knots;
        Pass(row.lastSecond);
        EXPECT_EQ(+Slot(0).Number, 9012);
        Pass(1);
        EXPECT_EQ(+Slot(0).Number, -1);
    }
}

// A removed AIS target's text messages go with it when it is a device, an aid to navigation or
// a met/hydro station that has messages; a vessel's messages stay.
TEST_F(TargetPassesTest, TheTextMessagesOfARemovedStationGoWithIt) {
    const struct Row {
        int8_t kind;
        uint8_t stationType, messageState;
        bool deleted;
    } rows[] = {{kKindAisVessel, 1, 2, false}, {kKindAisVessel, 31, 1, true}, {kKindAisStation, 111, 2, true},
                {kKindAisStation, 111, 0, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(+row.stationType);
        links.messagesDeleted.clear();
        Arpa_typ& t = Put(0, 992110001, row.kind, row.stationType);
        t.Dynamic.MessageState = row.messageState;
        t.Age = 2000;  // beyond every kind's time-out
        Pass(1);
        ASSERT_EQ(+Slot(0).Number, -1);
        EXPECT_EQ(links.messagesDeleted == std::vector<uint32_t>{992110001}, row.deleted);
    }
}

TEST_F(TargetPassesTest, LostAidToNavigation) {
    core::SettingsBlock.ais_lost_alarm = 1;
    Put(0, 992110001, kKindAisStation, 41, "WEST BUOY");
    Put(1, 992110002, kKindAisStation, 41, "FAR BUOY").Distance = 9.0f;
    Pass(19 * 60);
    EXPECT_EQ(+Slot(0).Status, 'L');
    EXPECT_EQ(+Slot(1).Number, -1);
    ASSERT_FALSE(links.raised.empty());
    EXPECT_EQ(links.raised.back(), "3000/570 Lost AIS AtoN: WEST BUOY");
    core::SettingsBlock.ais_lost_alarm = 0;
    Pass(1);
    EXPECT_EQ(+Slot(0).Number, -1);
}

// A locating device (a SART, an MOB or an EPIRB) nearby is lost with an alert and stays; one in
// test mode goes at 361 s without an alert.
TEST_F(TargetPassesTest, ALocatingDeviceInTestModeGoesWithoutAnAlert) {
    core::SettingsBlock.ais_lost_alarm = 1;
    Put(0, 970110001, kKindAisVessel, 35, "SART ACTIVE");
    Put(1, 970110002, kKindAisVessel, 35, "SART TEST").Dynamic.NavStatus = 15;
    Pass(361);
    EXPECT_EQ(+Slot(0).Status, 'L');
    EXPECT_EQ(+Slot(1).Number, -1);
    ASSERT_EQ(links.raised.size(), 1u);
    EXPECT_EQ(links.raised.back(), "3000/571 Lost AIS locating device: SART ACTIVE");
    Pass(5);
    EXPECT_EQ(+Slot(0).Number, 970110001) << "it stays while it is near";
    core::SettingsBlock.ais_lost_alarm = 0;
}

// A lost target's display state moves to the painter's lost looks in its first lost second.
TEST_F(TargetPassesTest, ALostTargetTakesTheLostDisplayState) {
    core::SettingsBlock.ais_lost_alarm = 1;
    struct Case {
        int8_t before;
        int8_t after;
    };
    constexpr Case kCases[] = {{-1, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 5}};
    for (const Case& c : kCases) {
        Arpa_typ& t = Put(0, 970110001, kKindAisVessel, 35, "SART");
        t.Age = 360;
        t.LostState = c.before;
        Pass(1);
        ASSERT_EQ(+t.Status, 'L');
        EXPECT_EQ(+t.LostState, +c.after) << "display state " << +c.before;
    }
    core::SettingsBlock.ais_lost_alarm = 0;
}

TEST_F(TargetPassesTest, SimulatedTargetLivesTwoDays) {
    Arpa_typ& t = Put(0, 7, kKindSimulated, 0);
    t.Sog = 10.0f;
    t.Cog = 0.0f;
    t.TrackGeo[kTrackHistoryPoints] = ce::geo::toGeoPoint(10.0, 54.0);
    t.TrackTime[kTrackHistoryPoints] = 0;
    AgeTargets(360, kLostRangeNm);  // six minutes at 10 knots: one NM north
    EXPECT_NEAR(ce::geo::nrm2deg(t.Pos.lat), 54.0 + 1.0 / 60.0, 1e-3);
    // A day east at 20 knots in high latitudes follows the geodesic, not the parallel.
    t.Sog = 20.0f;
    t.Cog = 90.0f;
    t.TrackGeo[kTrackHistoryPoints] = ce::geo::toGeoPoint(0.0, 60.0);
    AgeTargets(86400, kLostRangeNm);
    ce::GeoPoint along{};
    ce::geo::DirPosComputation_f(ce::geo::toGeoPoint(0.0, 60.0), along, static_cast<float>(ce::geo::deg2rad(90.0)), 480.0f);
    EXPECT_EQ(ce::GeoPoint(t.Pos), along);
    EXPECT_LT(ce::geo::nrm2deg(t.Pos.lat), 59.5);
    t.Age = 172799;
    AgeTargets(400, kLostRangeNm);
    EXPECT_EQ(+t.Number, 7);
    AgeTargets(401, kLostRangeNm);
    EXPECT_EQ(+t.Number, -1);

    // One without a speed (or a course) stays where it was put, however old.
    for (const bool withCourse : {false, true}) {
        Arpa_typ& still = Put(1, 8, kKindSimulated, 0);
        still.Cog = withCourse ? 45.0f : kNotAvailable;
        still.Pos = ce::geo::toGeoPoint(11.0, 55.0);
        still.Age = 172900;
        AgeTargets(500, kLostRangeNm);
        EXPECT_EQ(+still.Number, 8) << withCourse;
        EXPECT_EQ(ce::GeoPoint(still.Pos), ce::geo::toGeoPoint(11.0, 55.0));
    }
}

TEST_F(TargetPassesTest, HistoryPointsOfTrailedTargetsAreCounted) {
    Arpa_typ& trailed = Put(0, 1001, kKindRadar, 0);
    Put(1, 1002, kKindRadar, 0);
    trailed.TrailRequest = 1;
    EXPECT_EQ(TakeTargetHistoryPoints(10, 1000, 1), 1);
    EXPECT_EQ(TakeTargetHistoryPoints(11, 1060, 1), 0);  // not due: no new dot
    EXPECT_EQ(TakeTargetHistoryPoints(12, 1120, 1), 1);
    trailed.TrailRequest = 0;
    EXPECT_EQ(TakeTargetHistoryPoints(14, 1240, 1), 0);
    EXPECT_EQ(+trailed.TrackCount, 3);
}

TEST_F(TargetPassesTest, DeadReckoning) {
    Arpa_typ& t = Put(0, 211000001, kKindAisVessel, 1);
    t.ReportedPos = t.Pos = ce::geo::toGeoPoint(10.0, 54.0);
    t.Sog = 3600.0f / 60.0f;  // one NM a minute
    t.Cog = 90.0f;
    t.Age = 6;
    DeadReckonTargets();
    EXPECT_GT(+t.Pos.lon, +t.ReportedPos.lon);
    EXPECT_NEAR(ce::geo::nrm2deg(t.Pos.lon - t.ReportedPos.lon) * 60.0 * std::cos(54.0 * 3.14159265 / 180.0), 0.1, 2e-3);
    // A target older than 12 seconds stays where it was last reckoned.
    const ce::GeoPoint reckoned = t.Pos;
    t.Age = 13;
    DeadReckonTargets();
    EXPECT_EQ(ce::GeoPoint(t.Pos), reckoned);
}

}  // namespace
}  // namespace korvan::sentences::test
