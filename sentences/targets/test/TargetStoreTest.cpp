/*
 * Checks how StoreTargetSentence turns radar, AIS and proprietary reports into slots of the target
 * table. The tests fill the shared CurrentTargetSentence, and for AIS the records in ais, pass
 * them on with a store kind and read the slot back. StoreRadar blanks the shared sentence first
 * while StoreAis sets just its id and status, so what one call leaves there can reach the next.
 * The recorder in links answers what the store asks outside and keeps its alerts and saved static
 * data. Distances fit an own ship at 54.0 N, 10.0 E, where 0.1 degree of latitude is 6 NM.
 */
#include <cstring>

#include "sentences/targets/TargetTableLinkImpl.h"
#include "sentences/targets/test/TargetTestSupport.h"

namespace korvan::sentences::test {
namespace {

class TargetStoreTest : public TargetFixture {
protected:
    AisRecords ais;  // the records of the AIS message being stored
    // Stores a class A (or locating device) report of `mmsi` at a position.
    int32_t StoreAis(uint32_t mmsi, double lonDeg, double latDeg, uint8_t cls = 1, uint8_t navStatus = 0,
                     uint8_t repeat = 0) {
        ais.report = {};
        ais.report.Mmsi = mmsi;
        ais.report.AisPos = ce::geo::toGeoPoint(lonDeg, latDeg);
        ais.report.StationType = cls;
        ais.report.NavStatus = navStatus;
        ais.report.Repeat = repeat;
        ais.report.SogTenths = 105;
        // 3600 tenths is one past the last valid course, 359.9, and means not available in AIS,
        // while the speed 105 becomes 10.5 knots.
        ais.report.CogTenths = 3600;
        CurrentTargetSentence.targetId = static_cast<int32_t>(mmsi);
        CurrentTargetSentence.status = 'T';
        // Class 23 (base station) and classes from 40 up take the station path; the others,
        // locating devices with class 31 included, are stored as reports.
        return StoreTargetSentence(cls == 23 || cls >= 40 ? kStoreAisStation : kStoreAisReport, CurrentTargetSentence, ais);
    }
    int32_t StoreRadar(int32_t id, float distance, float bearing, char status = 'T', float speed = 12.0f,
                       float course = 45.0f) {
        // Whatever the parameters do not cover, such as CPA and acquisition type, goes back to its
        // default here, so a test that needs those sets them after this call.
        CurrentTargetSentence = {};
        CurrentTargetSentence.targetId = id;
        CurrentTargetSentence.distance = distance;
        CurrentTargetSentence.bearing = bearing;
        CurrentTargetSentence.bearingReference = 'T';
        CurrentTargetSentence.motionReference = 'T';
        CurrentTargetSentence.speed = speed;
        CurrentTargetSentence.course = course;
        CurrentTargetSentence.status = status;
        return StoreTargetSentence(kStoreRadar, CurrentTargetSentence);
    }
};

TEST_F(TargetStoreTest, NewAisTargetIsInitialisedAndPlaced) {
    EXPECT_EQ(StoreAis(211000001, 10.0, 54.1), kTargetStored);
    const Arpa_typ& t = Slot(0);
    EXPECT_EQ(+t.Number, 211000001);
    EXPECT_EQ(+t.Kind, kKindAisVessel);
    EXPECT_STREQ(t.Name, "211000001");  // no stored static data: the MMSI as nine digits
    EXPECT_EQ(StoreAis(2570001, 10.0, 54.2), kTargetStored);
    EXPECT_STREQ(Slot(1).Name, "002570001");  // with leading zeros
    EXPECT_EQ(StoreAis(1234567890, 10.0, 54.3), kTargetStored);
    EXPECT_STREQ(Slot(2).Name, "1234567890");
    // 4294967000 does not fit int32_t and wraps to 4294967000 - 4294967296 = -296; with the sign
    // counted, the nine-wide format gives -00000296.
    EXPECT_EQ(StoreAis(4294967000u, 10.0, 54.4), kTargetStored);  // an identity below zero: "%09d"
    EXPECT_STREQ(Slot(3).Name, "-00000296");
    EXPECT_EQ(+t.Static.Epfd, 99);
    // Stays set until static data arrives for the target; StaticDataIsSavedOnceToTheAisStore shows
    // it going back to 0.
    EXPECT_EQ(+t.StaticPending, 1);
    EXPECT_EQ(+t.Colour, 3);
    EXPECT_EQ(+t.Status, 'T');
    EXPECT_FLOAT_EQ(+t.Sog, 10.5f);
    EXPECT_EQ(+t.Cog, kNotAvailable);
    EXPECT_EQ(+t.Tcpa, kNotAvailable);
    EXPECT_EQ(+t.Acquisition, 'N');
    EXPECT_NEAR(+t.Distance, 6.0, 0.05);
    EXPECT_NEAR(+t.Bearing, 0.0, 0.01);
    EXPECT_EQ(+t.Activated, 1);  // activation range 9999 NM
}

TEST_F(TargetStoreTest, StoredStaticDataNamesTheNewTarget) {
    StoredAisStatic stored;
    stored.staticBlock.StaticMmsi = 211000002;
    std::strcpy(stored.staticBlock.ShipName, "NORDLICHT");
    stored.imo = 9000001;
    // The store is looked up by MMSI when a new slot is set up, so the name and IMO number are
    // there although no static message was received in this test.
    links.aisStore[211000002] = stored;
    StoreAis(211000002, 10.0, 54.1);
    EXPECT_STREQ(Slot(0).Name, "NORDLICHT");
    EXPECT_EQ(+Slot(0).Static.Imo, 9000001);
    EXPECT_EQ(+Slot(0).Dynamic.Rot, -128);
}

// The name is built from the MMSI prefix (970 SART, 972 MOB, 974 EPIRB) and the navigation status,
// 14 for active and 15 for test.
TEST_F(TargetStoreTest, LocatingDevicesTakeTheirSlotsAndNames) {
    struct Case {
        const char* legend;
        uint32_t mmsi;
        uint8_t navStatus;
        const char* name;
    } cases[] = {
        {"SART active", 970123456, 14, "SART ACTIVE"},
        {"SART test", 970123457, 15, "SART TEST"},
        {"MOB active", 972000001, 14, "MOB ACTIVE"},
        {"EPIRB test", 974000001, 15, "EPIRB TEST"},
    };
    // The end is exclusive: slots 0 to 1959 are taken, so the devices get 1960 onwards, one after
    // the other.
    FillSlots(0, 1960);
    int expectedSlot = 1960;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        EXPECT_EQ(StoreAis(c.mmsi, 10.0, 54.1, 31, c.navStatus), kTargetStored);
        const int s = SlotOf(static_cast<int32_t>(c.mmsi));
        EXPECT_EQ(s, expectedSlot++);
        EXPECT_STREQ(Slot(s).Name, c.name);
    }
    // A device that has a real name keeps it.
    CopyFixedText(Slot(1960).Name, sizeof Slot(1960).Name, "RESCUE 1");
    // A made-up name would now turn into SART TEST, since the status changed from 14 to 15; a name
    // from elsewhere has to survive that.
    StoreAis(970123456, 10.0, 54.1, 31, 15);
    EXPECT_STREQ(Slot(1960).Name, "RESCUE 1");
}

// Radar targets stop at slot 1959; 1960 to 1979 are kept for locating devices and 1980 upwards for
// stations, so crowded waters cannot shut out a distress device.
TEST_F(TargetStoreTest, SlotRangesKeepRoomForDevicesAndStations) {
    FillSlots(0, 1960);
    EXPECT_EQ(StoreRadar(1001, 1.0, 10.0), 0);                 // no slot for a radar target
    EXPECT_EQ(StoreAis(970000001, 10.0, 54.1, 31, 14), kTargetStored);
    EXPECT_EQ(SlotOf(970000001), 1960);
    EXPECT_EQ(StoreAis(2190001, 10.0, 54.1, 23), kTargetStored);  // base station
    EXPECT_EQ(SlotOf(2190001), 1980);
    FillSlots(1981, 2000);
    EXPECT_EQ(StoreAis(2190002, 10.0, 54.1, 23), 0);  // stations' slots full, lower ones free
    // Slots 1961 to 1979 were free all along but stay reserved for devices. A station falls back
    // to the general slots below 1960, as slot 5 shows.
    FreeTargetSlot(5);
    EXPECT_EQ(StoreAis(2190003, 10.0, 54.1, 23), kTargetStored);
    EXPECT_EQ(SlotOf(2190003), 5);
}

TEST_F(TargetStoreTest, SleepingTargetFilterDropsFarVesselsAboveSlot500) {
    core::IniGlobals.ais_sleep_filter = true;
    core::IniGlobals.AisActivationRangeNm = 3.0;
    TargetInputs.aisDisplayRangeNm = 6.0;
    FillSlots(0, 501);
    EXPECT_EQ(StoreAis(211000010, 10.0, 54.5), 0);  // 30 NM
    // 0.01 degree is 0.6 NM, inside both the 3 NM activation and the 6 NM display range; the 30 NM
    // of the vessel before is outside both.
    EXPECT_EQ(StoreAis(211000011, 10.0, 54.01), kTargetStored);
    EXPECT_EQ(SlotOf(211000011), 501);
}

TEST_F(TargetStoreTest, RepeatedReportsCountOnlyUntilHeardDirectly) {
    EXPECT_EQ(StoreAis(211000020, 10.0, 54.1, 1, 0, 2), kTargetStored);
    // A report repeated more often than the stored one is dropped: 3 against 2 here, and 1 against
    // 0 below. The direct report in between lowers the mark to 0.
    EXPECT_EQ(StoreAis(211000020, 10.0, 54.2, 1, 0, 3), 0);
    EXPECT_EQ(StoreAis(211000020, 10.0, 54.2, 1, 0, 0), kTargetStored);
    EXPECT_EQ(StoreAis(211000020, 10.0, 54.3, 1, 0, 1), 0);
    EXPECT_EQ(+Slot(0).Dynamic.Repeat, 0);
}

TEST_F(TargetStoreTest, FreedAisSlotIsRevivedByItsMmsi) {
    StoreAis(211000030, 10.0, 54.1);
    StoreAis(211000031, 10.0, 54.1);
    Slot(0).Colour = 7;
    FreeTargetSlot(0);
    StoreAis(211000031, 10.0, 54.1);
    EXPECT_EQ(+Slot(0).Number, -1);
    StoreAis(211000030, 10.0, 54.1);
    EXPECT_EQ(+Slot(0).Number, 211000030);
    // A new target would start with colour 3; the 7 proves that the slot was revived and not set
    // up afresh.
    EXPECT_EQ(+Slot(0).Colour, 7);  // the old fields stay
}

// The target window is refreshed by reports of the shown target and of the AIS partner whose
// page it shows beside a radar target; a report of any other target leaves it alone.
TEST_F(TargetStoreTest, ReportsOfTheShownTargetAndItsAisPartnerRefreshTheTargetWindow) {
    StoreRadar(12, 2.0f, 90.0f);
    const int radar = LastStoredSlot;
    StoreAis(211000040, 10.0, 54.1);
    StoreAis(211000041, 10.0, 54.1);
    links.selected = radar;
    links.partner = SlotOf(211000040);
    ASSERT_GE(links.selected, 0);
    ASSERT_GE(links.partner, 0);
    links.windowRefreshes = 0;
    StoreAis(211000041, 10.0, 54.1);
    EXPECT_EQ(links.windowRefreshes, 0);
    StoreAis(211000040, 10.0, 54.1);
    EXPECT_EQ(links.windowRefreshes, 1) << "the partner's report";
    StoreRadar(12, 2.0f, 90.0f);
    EXPECT_EQ(links.windowRefreshes, 2) << "the shown target's report";
}

TEST_F(TargetStoreTest, OwnMmsiAndUnknownStaticDataAreIgnored) {
    EXPECT_EQ(StoreAis(kOwnMmsi, 10.0, 54.1), 0);
    CurrentTargetSentence.targetId = 211000040;
    ais.staticData = {};
    EXPECT_EQ(StoreTargetSentence(kStoreAisStatic, CurrentTargetSentence, ais), 0);
    EXPECT_EQ(SlotOf(211000040), -1);
}

TEST_F(TargetStoreTest, StaticDataIsSavedOnceToTheAisStore) {
    StoreAis(211000050, 10.0, 54.1);
    ais.staticData = {};
    ais.staticData.StaticMmsi = 211000050;
    ais.staticData.Imo = 9111111;
    std::strcpy(ais.staticData.ShipName, "ALBATROS");
    CurrentTargetSentence.targetId = 211000050;
    // Returns 0 although the slot is updated: static data does not give kTargetStored, so a caller
    // cannot read 0 as rejected.
    EXPECT_EQ(StoreTargetSentence(kStoreAisStatic, CurrentTargetSentence, ais), 0);
    EXPECT_STREQ(Slot(0).Name, "ALBATROS");
    ASSERT_EQ(links.aisStore.count(211000050), 1u);
    EXPECT_EQ(links.aisStore[211000050].staticBlock.Epfd, 99);
    EXPECT_EQ(links.aisStore[211000050].imo, 9111111);
    EXPECT_EQ(+Slot(0).StaticPending, 0);
}

TEST_F(TargetStoreTest, RadarTargetPlacedFromAntennaWithBlankNames) {
    CurrentTargetSentence = {};
    EXPECT_EQ(StoreRadar(1007, 2.0, 90.0), kTargetStored);
    const Arpa_typ& t = Slot(0);
    EXPECT_EQ(+t.Kind, kKindRadar);
    EXPECT_NEAR(+t.Distance, 2.0, 0.01);
    EXPECT_NEAR(+t.Bearing, 90.0, 0.1);
    EXPECT_FLOAT_EQ(+t.Sog, 12.0f);
    EXPECT_EQ(+t.Dynamic.SogTenths, 120);
    EXPECT_EQ(+t.Dynamic.Heading, 4095);
    EXPECT_EQ(+t.Name[0], 0);
    CurrentTargetSentence.name = "0";
    StoreRadar(1008, 1.0, 10.0);
    EXPECT_EQ(+Slot(1).Name[0], 0);  // "0" is no name
}

TEST_F(TargetStoreTest, TrueMotionRadarTargetWithoutSpeedOrCourseKeepsThemNotAvailableInTenths) {
    ASSERT_EQ(StoreRadar(1011, 1.0f, 30.0f, 'T', kNotAvailable, kNotAvailable), kTargetStored);
    // Not 1022 (102.2 kn): the tenths say "not available" as the AIS reports do.
    EXPECT_EQ(+Slot(0).Dynamic.SogTenths, 1023);
    EXPECT_EQ(+Slot(0).Dynamic.CogTenths, 4095);
}

TEST_F(TargetStoreTest, LostRadarReportAgesAKnownTargetOnly) {
    EXPECT_EQ(StoreRadar(1009, 1.0, 10.0, 'L'), 0);
    EXPECT_EQ(SlotOf(1009), -1);
    StoreRadar(1009, 1.0, 10.0);
    EXPECT_EQ(StoreRadar(1009, 1.0, 10.0, 'L'), kTargetStored);
    // An age of 61 is past a radar target's time-out, so the next AgeTargets pass frees the slot;
    // the store itself does not.
    EXPECT_EQ(+Slot(0).Age, 61);
}

TEST_F(TargetStoreTest, RelativeMotion) {
    CurrentTargetSentence = {};
    CurrentTargetSentence.targetId = 1010;
    CurrentTargetSentence.distance = 1.0f;
    CurrentTargetSentence.bearing = 0.0f;
    CurrentTargetSentence.motionReference = 'R';
    CurrentTargetSentence.speed = 5.0f;
    // 1023.0 marks a missing course. Without it the relative vector cannot be added to the own
    // ship's, so the given speed 5.0 is dropped as well.
    CurrentTargetSentence.course = 1023.0f;
    StoreTargetSentence(kStoreRadar, CurrentTargetSentence);
    EXPECT_EQ(+Slot(0).Sog, kNotAvailable);
    EXPECT_EQ(+Slot(0).Cog, kNotAvailable);
    EXPECT_EQ(+Slot(0).Dynamic.CogTenths, 4095);
    EXPECT_EQ(+Slot(0).Dynamic.SogTenths, 1023);

    // Own ship 10 kn north (its course and speed in use), target relative 10 kn east: true about
    // 14.1 kn to the north-east. The position sensor's own marks of a course it does not have
    // (360.0 and 102.3 kn) are not the course in use.
    PositionSensors[0].courseOverGround = 360.0f;
    PositionSensors[0].speedOverGround = 102.3f;
    TargetInputs.courseInUseDeg = 0.0f;
    TargetInputs.speedInUseKnots = 10.0f;
    CurrentTargetSentence.course = 90.0f;
    CurrentTargetSentence.speed = 10.0f;
    // Vector sum: own (east 0, north 10) plus relative (10, 0) is (10, 10), so the speed is the
    // root of 200 = 14.142 and the course 45.
    TrueMotionFromRelative(CurrentTargetSentence, -1, false, false);
    EXPECT_NEAR(CurrentTargetSentence.speed, 14.142, 0.01);
    EXPECT_NEAR(CurrentTargetSentence.course, 45.0, 0.01);
    // Equal own and relative vectors: the relative course less 180.
    CurrentTargetSentence.course = 0.0f;
    CurrentTargetSentence.speed = 10.0f;
    TrueMotionFromRelative(CurrentTargetSentence, -1, false, false);
    EXPECT_NEAR(CurrentTargetSentence.course, 180.0, 1e-4);
    EXPECT_NEAR(CurrentTargetSentence.speed, 20.0, 1e-4);
}

TEST_F(TargetStoreTest, TtmOnlyRefreshesCpaOfATargetTtdFeeds) {
    StoreRadar(1011, 2.0, 45.0);
    Slot(0).Flags |= kFlagFromTtd;
    // The flag on the slot and a running countdown together hold TTM back to CPA, TCPA,
    // acquisition type and reference mark. Target 1011 belongs to radar 1, hence index 0.
    RadarOwnShips[0].ttdCountdown = 5;
    CurrentTargetSentence.cpa = 0.4f;
    CurrentTargetSentence.tcpa = 7.5f;
    CurrentTargetSentence.referenceTarget = true;
    CurrentTargetSentence.acquisitionType = 'M';
    CurrentTargetSentence.distance = 9.0f;
    EXPECT_EQ(StoreTargetSentence(kStoreRadar, CurrentTargetSentence), kTargetStored);
    EXPECT_NEAR(+Slot(0).Distance, 2.0, 0.01);
    EXPECT_FLOAT_EQ(+Slot(0).Cpa, 0.4f);
    EXPECT_FLOAT_EQ(+Slot(0).Tcpa, 7.5f);
    EXPECT_EQ(+Slot(0).Acquisition, 'M');
    EXPECT_TRUE(Slot(0).Flags & kFlagReferenceTarget);
    // Once TTD has run out, the same TTM is taken whole: the distance becomes 9.0 and the flag is
    // cleared, so TTM feeds the target from here on.
    RadarOwnShips[0].ttdCountdown = 0;
    StoreTargetSentence(kStoreRadar, CurrentTargetSentence);
    EXPECT_NEAR(+Slot(0).Distance, 9.0, 0.01);
    EXPECT_FALSE(Slot(0).Flags & kFlagFromTtd);
}

TEST_F(TargetStoreTest, VesselWatchRaisesAndRectifies) {
    core::IniGlobals.ais_vessel_watch = 1;
    // This is the recorder's fixed answer to whether the vessel runs into a danger, so the test
    // needs no chart.
    links.crossesDanger = true;
    ais.report = {};
    ais.report.Mmsi = 211000060;
    ais.report.AisPos = ce::geo::toGeoPoint(10.0, 54.1);
    ais.report.StationType = 1;
    ais.report.SogTenths = 100;
    ais.report.CogTenths = 900;
    CurrentTargetSentence.targetId = 211000060;
    StoreTargetSentence(kStoreAisReport, CurrentTargetSentence, ais);
    ASSERT_EQ(links.raised.size(), 1u);
    EXPECT_EQ(links.raised[0], "1000/550 Ais vessel watch\n ");
    links.crossesDanger = false;
    StoreTargetSentence(kStoreAisReport, CurrentTargetSentence, ais);
    ASSERT_EQ(links.rectified.size(), 1u);
    EXPECT_EQ(links.rectified[0], "1000/550");
}

TEST_F(TargetStoreTest, TargetHandlingOffStoresNothing) {
    TargetInputs.targetHandlingOn = false;
    EXPECT_EQ(StoreRadar(1012, 1.0, 10.0), 0);
    EXPECT_EQ(SlotOf(1012), -1);
}

TEST_F(TargetStoreTest, ProprietaryTargetIsFoundAgainByNumber) {
    CurrentTargetSentence = {};
    CurrentTargetSentence.targetId = 9003;
    CurrentTargetSentence.latitudeDeg = 54.05;
    // This kind brings a position in degrees instead of range and bearing; 0.05 degree north of
    // the own ship gives the 3 NM checked below.
    CurrentTargetSentence.longitudeDeg = 10.0;
    CurrentTargetSentence.name = "STREAMER 3";
    CurrentTargetSentence.speed = 4.5f;
    CurrentTargetSentence.course = 270.0f;
    EXPECT_EQ(StoreTargetSentence(kStoreProprietary, CurrentTargetSentence), kTargetStored);
    EXPECT_EQ(StoreTargetSentence(kStoreProprietary, CurrentTargetSentence), kTargetStored);
    EXPECT_EQ(SlotOf(9003), 0);
    EXPECT_EQ(+Slot(1).Number, -1);  // the second report updated the same slot
    EXPECT_STREQ(Slot(0).Name, "STREAMER 3");
    EXPECT_NEAR(+Slot(0).Distance, 3.0, 0.02);
}

}  // namespace
}  // namespace korvan::sentences::test

namespace korvan::sentences::test {
namespace {

TEST_F(TargetStoreTest, CoreSeesTheTableThroughItsLink) {
    StoreAis(211000070, 10.0, 54.1);
    core::TargetTableLink& link = TargetTableLinkOfTable();
    core::TargetFilterView view;
    ASSERT_TRUE(link.ReadTarget(0, view));
    EXPECT_EQ(view.targetId, 211000070);
    EXPECT_EQ(view.kind, kKindAisVessel);
    EXPECT_EQ(view.targetClass, 1);
    // An index past the table is answered with false, not read.
    EXPECT_FALSE(link.ReadTarget(2001, view));
    link.SetAlertState(0, 1);
    EXPECT_EQ(+Slot(0).LostState, 1);
    link.FreeLostSlot(0);
    EXPECT_EQ(+Slot(0).Number, -1);
    // 3 is the highest repeat value AIS has. Left at 0, the old mark would make the repeat check
    // drop the report below, which carries a repeat of 2.
    EXPECT_EQ(+Slot(0).Dynamic.Repeat, 3);
    StoreAis(211000070, 10.0, 54.1, 1, 0, 2);  // found again by its MMSI, whatever its repeat
    EXPECT_EQ(+Slot(0).Number, 211000070);
}

}  // namespace
}  // namespace korvan::sentences::test
