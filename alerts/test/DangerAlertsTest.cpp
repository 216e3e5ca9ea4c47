// The chart danger alerts: the safety-contour alarm with its debouncing in standby and at
// anchor, one alert per area with special conditions, one hazard alert for all point hazards.
#include <gtest/gtest.h>

#include <cstdlib>

#include "alerts/test/AlertTestSupport.h"
#include "outside/chartengine/geo/Units.h"

namespace korvan::alerts::test {
namespace {

// 159 and 21 belong to the point hazard classes checked at the end of the file; 42 and 112 do not.
// The depth area serves as the contour object and the restricted area as the one with special
// conditions.
enum : int32_t { kDepthArea = 42, kRestrictedArea = 112, kWreck = 159, kBuoyLateral = 17, kCable = 21 };

DangerAlertObject Object(int32_t cls, uint8_t id, std::string db = "(S57-gen)", std::string name = "Restricted area")
{
    DangerAlertObject o;
    // The id fills only the first byte of the key. Two objects built with the same id stand for
    // the same chart object in different passes, and different ids for different objects.
    o.objectKey[0] = id;
    o.objectClass = cls;
    o.databaseName = std::move(db);
    o.className = std::move(name);
    return o;
}

// Takes longitude before latitude, both in degrees, and converts them to the chart engine's own
// unit.
OwnShipViewState At(double lonDeg, double latDeg, double course, double speed)
{
    return {ce::GeoPoint{ce::geo::deg2nrm(lonDeg), ce::geo::deg2nrm(latDeg)}, course, speed};
}

struct DangerAlerts : AlertFixture {
    void SetUp() override { Make(2); }
    // A null list and an empty one differ: with null the contour alarm stays as it is, while an
    // empty list says that nothing is being crossed. Each pass is one second after the last.
    void Pass(const DangerAlertList* contour, const DangerAlertList* dangers, bool world = false) {
        clock.Advance(1);
        manager->UpdateDangerAlerts(contour, dangers, world);
    }
    bool ContourActive() const {
        // A rectified alert can remain in the list, so finding the record is not enough and its
        // Active flag has to be checked.
        const TAlarm* a = Find(1257, AT_SAFETY_CONTOUR);
        return a && a->Active;
    }
    // The pointers lead into the manager's list, so the tests fetch them again after each pass.
    std::vector<const TAlarm*> OfType(tagALARM_TYPES type) const {
        std::vector<const TAlarm*> out;
        for (const TAlarm& a : manager->Alerts())
            if (a.Type == type) out.push_back(&a);
        return out;
    }
    const DangerAlertList crossing{Object(kDepthArea, 1, "(S57-gen)", "Depth area")};
    const DangerAlertList none;
};

TEST_F(DangerAlerts, ContourCrossingRaisesAtOnceAndClearsOnTheNextPassOutsideStandby)
{
    Pass(&crossing, &none);
    ASSERT_TRUE(ContourActive());
    EXPECT_EQ(Find(1257, AT_SAFETY_CONTOUR)->Description, "Crossing safety contour");
    // The marker for a running update must be off again once the pass has returned.
    EXPECT_FALSE(manager->InDangerUpdateRunning());
    Pass(nullptr, &none);  // no contour list: the alarm stays
    EXPECT_TRUE(ContourActive());
    Pass(&none, &none);
    EXPECT_FALSE(ContourActive());
}

TEST_F(DangerAlerts, InStandbyTheContourAlarmClearsAfterTenQuietPassesAndNotWhileTheShipStandsStill)
{
    links.standby = true;
    links.ownShip = At(10.0, 54.0, 90, 5);
    Pass(&crossing, &none);
    ASSERT_TRUE(ContourActive());
    for (int i = 0; i < 9; ++i) {
        // The ship moves 0.01 degrees per pass, about 0.35 NM at this latitude, so it does not
        // count as standing still. Nine quiet passes keep the alarm and the tenth, at 10.2
        // degrees, clears it.
        links.ownShip = At(10.0 + 0.01 * (i + 1), 54.0, 90, 5);
        Pass(&none, &none);
        EXPECT_TRUE(ContourActive()) << "pass " << i + 1;
    }
    links.ownShip = At(10.2, 54.0, 90, 5);
    Pass(&none, &none);
    EXPECT_FALSE(ContourActive());

    // Raised again, then the ship lies still: no number of quiet passes clears it.
    Pass(&crossing, &none);
    ASSERT_TRUE(ContourActive());
    // Same position as before, half a degree of course and hardly any speed: the ship stands
    // still. The quiet passes are not even counted, so the counter stays at 0.
    links.ownShip = At(10.2, 54.0, 90.5, 0.1);
    for (int i = 0; i < 15; ++i) Pass(&none, &none);
    EXPECT_TRUE(ContourActive());
    EXPECT_EQ(manager->DangerClearPasses(), 0);
    // Without an open chart database the ship counts as standing still as well.
    links.ownShip = At(10.3, 54.0, 90, 8);
    // Position and speed now clearly show movement, so the closed chart database alone keeps the
    // alarm from clearing.
    links.chartOpen = false;
    for (int i = 0; i < 15; ++i) Pass(&none, &none);
    EXPECT_TRUE(ContourActive());
}

TEST_F(DangerAlerts, AtAnchorTheCrossingMustLastThreePassesAndCountsNotWhileTheShipStandsStill)
{
    links.anchorMode = 2;
    // The value is present but false, which leaves the anchor rule in force. Each 0.01 degree of
    // latitude below is 0.6 NM, so the passes count, and the third in a row raises the alarm.
    links.dockingAnchorAlarm = false;
    links.ownShip = At(10.0, 54.0, 0, 1.0);
    Pass(&crossing, &none);
    links.ownShip = At(10.0, 54.01, 0, 1.0);
    Pass(&crossing, &none);
    EXPECT_FALSE(ContourActive());
    links.ownShip = At(10.0, 54.02, 0, 1.0);
    Pass(&crossing, &none);
    EXPECT_TRUE(ContourActive());

    // One quiet pass is enough to clear here, because the ten-pass delay belongs to standby.
    Pass(&none, &none);
    ASSERT_FALSE(ContourActive());
    // Swinging at anchor (slow, within 0.01 NM): crossings do not count.
    links.ownShip = At(10.0, 54.02005, 0, 0.3);
    // The ship moved by 0.00005 degrees of latitude, or 0.003 NM. Five passes would otherwise be
    // more than the three needed.
    for (int i = 0; i < 5; ++i) Pass(&crossing, &none);
    EXPECT_FALSE(ContourActive());
    // With the anchor-watch alarm on, the anchor rule is off and a crossing raises at once.
    links.dockingAnchorAlarm = true;
    Pass(&crossing, &none);
    EXPECT_TRUE(ContourActive());
}

TEST_F(DangerAlerts, WorldChartObjectsCountOnlyWhenWorldChartsAreIncluded)
{
    for (const char* db : {"World", "Professional+", "OVERVIEW"}) {
        SCOPED_TRACE(db);
        // A new manager per database name, so the alerts raised at the end of one round do not
        // disturb the empty check of the next.
        Make(2);
        const DangerAlertList contour{Object(kDepthArea, 1, db)};
        const DangerAlertList dangers{Object(kRestrictedArea, 2, db), Object(kWreck, 3, db)};
        Pass(&contour, &dangers);
        EXPECT_FALSE(ContourActive());
        EXPECT_TRUE(manager->Alerts().empty());
        // The same lists are passed again and only the flag differs, so the three alerts come from
        // including the world charts.
        Pass(&contour, &dangers, true);
        EXPECT_TRUE(ContourActive());
        EXPECT_EQ(OfType(AT_SPECIAL_AREA_WARNING).size(), 1u);
        EXPECT_NE(Find(2034, AT_NAV_HAZARD_CAUTION), nullptr);
    }
}

TEST_F(DangerAlerts, EachAreaGetsItsOwnWarningAndLeavingTheListRectifiesOnlyIt)
{
    const DangerAlertList two{Object(kRestrictedArea, 1), Object(kRestrictedArea, 2)};
    Pass(nullptr, &two);
    auto areas = OfType(AT_SPECIAL_AREA_WARNING);
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_EQ(areas[0]->Key, 1524);
    EXPECT_EQ(areas[1]->Key, 1524);
    // Key and type are the same for both areas; the object key alone tells them apart.
    EXPECT_NE(areas[0]->ObjectKey, areas[1]->ObjectKey);
    EXPECT_EQ(areas[0]->Description, "Chart area: Restricted area");
    EXPECT_EQ(areas[0]->ExtraText, "(S57-gen)");
    DrainAll();

    const DangerAlertList one{Object(kRestrictedArea, 2)};
    Pass(nullptr, &one);
    areas = OfType(AT_SPECIAL_AREA_WARNING);
    ASSERT_EQ(areas.size(), 2u);  // a rectified warning stays until acknowledged
    // Object 1 has left the list, so only the warning for object 2 may still be active.
    for (const TAlarm* a : areas) EXPECT_EQ(a->Active, a->ObjectKey[0] == 2);
    EXPECT_FALSE(Take(AlertPort::Alarm).empty());  // the ALF of the rectified one

    // Back in the list: the rectified record comes back to life, no new record.
    Pass(nullptr, &two);
    areas = OfType(AT_SPECIAL_AREA_WARNING);
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_TRUE(areas[0]->Active && areas[1]->Active);

    // Acknowledged while active, then out of the list: rectified and gone in the same pass.
    const AlertObjectKey first = Object(kRestrictedArea, 1).objectKey;
    // The object key has to be passed along, since key 1524 and the type fit both areas.
    manager->AcknowledgeAlert(1524, AT_SPECIAL_AREA_WARNING, &first);
    Pass(nullptr, &one);
    areas = OfType(AT_SPECIAL_AREA_WARNING);
    // With the acknowledgement already given, nothing is left to wait for, and the record goes at
    // once. The unacknowledged one above stayed.
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0]->ObjectKey[0], 2);
}

TEST_F(DangerAlerts, PointHazardsMakeOneNavigationalHazardAlert)
{
    const DangerAlertList hazards{Object(kWreck, 1, "(S57-gen)", "Wreck"), Object(kBuoyLateral, 2, "(S57-gen)", "Buoy, lateral")};
    Pass(nullptr, &hazards);
    // Two objects lead to a single alert, whose text refers to the danger list instead of naming
    // either one.
    ASSERT_EQ(manager->Alerts().size(), 1u);
    const TAlarm& hazard = manager->Alerts().front();
    EXPECT_EQ(hazard.Type, AT_NAV_HAZARD_CAUTION);
    EXPECT_EQ(hazard.Key, 2034);
    EXPECT_EQ(hazard.Description, "Navigational hazard. see danger list");  // no commas in sentence texts
    Pass(nullptr, &none);
    EXPECT_TRUE(manager->Alerts().empty());  // a caution is acknowledged at birth

    // From here on hazards are raised as a warning under key 1538 instead of a caution under 2034.
    manager->SetNavHazardWarning(true);
    const DangerAlertList cable{Object(kCable, 3, "(S57-gen)", "Cable, overhead")};
    Pass(nullptr, &cable);
    ASSERT_NE(Find(1538, AT_NAV_HAZARD_WARNING), nullptr);
    EXPECT_TRUE(Find(1538, AT_NAV_HAZARD_WARNING)->Active);
}

TEST_F(DangerAlerts, AreasAsCautionsCarryRunningInstancesAndLeaveInTheSamePass)
{
    manager->SetSpecialAreaWarning(false);
    const DangerAlertList two{Object(kRestrictedArea, 1), Object(kRestrictedArea, 2)};
    Pass(nullptr, &two);
    auto areas = OfType(AT_SPECIAL_AREA_CAUTION);
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_EQ(areas[0]->Key, 2033);
    // Both cautions share key 2033 and are told apart by consecutive instance numbers. The
    // absolute difference leaves open which of them comes first.
    EXPECT_EQ(std::abs(areas[1]->Instance - areas[0]->Instance), 1);
    const DangerAlertList one{Object(kRestrictedArea, 2)};
    Pass(nullptr, &one);
    areas = OfType(AT_SPECIAL_AREA_CAUTION);
    // Unlike the area warnings, the caution needs no acknowledgement and disappears as soon as its
    // object leaves the list.
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0]->ObjectKey[0], 2);
}

TEST_F(DangerAlerts, CheckFailuresRaiseAnAreaAlertAndNothingMovesWhileSuspended)
{
    // Class 27270 is no point hazard class, and its objects are reported as areas under their
    // class name.
    const DangerAlertList failed{Object(27270, 0, "(S57-gen)", "Check failure")};
    Pass(nullptr, &failed);
    ASSERT_EQ(OfType(AT_SPECIAL_AREA_WARNING).size(), 1u);
    EXPECT_EQ(OfType(AT_SPECIAL_AREA_WARNING)[0]->Description, "Chart area: Check failure");

    manager->SetSuspended(true);
    Pass(&crossing, &none);
    // Outside suspension the same pass would raise the contour alarm at once, as the first test
    // shows.
    EXPECT_FALSE(ContourActive());
    EXPECT_EQ(OfType(AT_SPECIAL_AREA_WARNING).size(), 1u);
}

TEST_F(DangerAlerts, AFailureOfAnyKindEndsThePassAndTheNextPassRunsNormally)
{
    links.ownShipThrows = true;
    // The view query throws an int, which must not leave the update. The pass then ends without an
    // alarm, but its running marker is reset.
    EXPECT_NO_THROW(Pass(&crossing, &none));
    EXPECT_FALSE(manager->InDangerUpdateRunning());
    EXPECT_FALSE(ContourActive());
    links.ownShipThrows = false;
    Pass(&crossing, &none);
    EXPECT_TRUE(ContourActive());
}

TEST(PointHazardClasses, FollowTheTable)
{
    for (int32_t c : {5, 9, 11, 14, 19, 21, 34, 39, 55, 66, 76, 77, 80, 84, 86, 87, 89, 90, 93, 98, 129, 153, 159, 163})
        EXPECT_TRUE(IsPointHazardClass(c)) << c;
    // Includes direct neighbours of listed classes, such as 10 and 12 around 11 and 160 after 159,
    // so a table shifted by one entry would be noticed.
    for (int32_t c : {4, 10, 12, 13, 20, 42, 112, 160, 27270}) EXPECT_FALSE(IsPointHazardClass(c)) << c;
}

}  // namespace
}  // namespace korvan::alerts::test
