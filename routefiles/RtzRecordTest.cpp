/*
 * Tests the conversion between an RTZ document and the program's route record, R_typ, in both
 * directions. Convert() loads a text and turns it into `route` with RTZtoRTYP, RTYPtoRTZ builds
 * the manager's document from a record, and the last two tests chain both with a save and a load.
 * The record keeps distances in hundredths and speeds in tenths, and stores leg values on the
 * waypoint where the leg begins, whereas RTZ puts a leg on the waypoint where it ends. The
 * settings block is global, so the fixture zeroes the defaults it supplies before every test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "core/settings/SettingsBlock.h"
#include "core/state/RouteRecord.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/win/TextCodec.h"
#include "routefiles/RtzManager.h"
#include "routefiles/test/RtzSchemaCheck.h"
#include "tests/TestSupport.h"

namespace fs = std::filesystem;

namespace korvan::routefiles {
namespace {

using core::R_typ;

std::unique_ptr<R_typ> NewRoute() { return std::make_unique<R_typ>(); }

// The field is a fixed-size buffer, so its size goes along to bound the read. The result compares
// as UTF-8.
std::string Name(const R_typ& r) { return win::LoadFixedText(r.name, sizeof r.name); }

// A document from waypoint elements (and what follows them inside <waypoints>) plus a tail.
std::string Doc(std::string_view routeName, std::string_view waypoints, std::string_view tail = "")
{
    // The root carries no xmlns, unlike the text in the manager tests; loading and converting must
    // work without it.
    return "<?xml version=\"1.0\"?><route version=\"1.0\"><routeInfo routeName=\"" + std::string(routeName) +
           "\"/><waypoints>" + std::string(waypoints) + "</waypoints>" + std::string(tail) + "</route>";
}

std::string Wp(int id, double lat, double lon, std::string_view attributes = "", std::string_view leg = "")
{
    // The buffer bounds the opening tag and position: longer attributes would be cut by snprintf
    // without notice, so they have to stay short. The leg is appended outside the buffer and may
    // be of any length.
    char text[200];
    std::snprintf(text, sizeof text, "<waypoint id=\"%d\" %s><position lat=\"%.4f\" lon=\"%.4f\"/>", id,
                  std::string(attributes).c_str(), lat, lon);
    return std::string(text) + (leg.empty() ? "" : "<leg " + std::string(leg) + "/>") + "</waypoint>";
}

// `route` is used again by every Convert() in a test, so a conversion has to overwrite what the
// one before it left.
class RtzConvertTest : public ::testing::Test {
protected:
    test::TempProgramFolder home;
    RTZManager manager;
    std::unique_ptr<R_typ> route = NewRoute();

    void SetUp() override
    {
        // These stand in for values a document lacks. A setting left by another test would change
        // the expected defaults.
        core::SettingsBlock.wp_turn_std = 0;
        core::SettingsBlock.wp_index_std = 0;
        core::SettingsBlock.wp_spd_std = 0;
    }

    // Loads `text` and converts it into `route`.
    bool Convert(const std::string& text)
    {
        // The load result is dropped on purpose of the interface here: what counts is whether the
        // document now held by the manager converts.
        manager.LoadRTZ(home.write("c.rtz", text));
        return manager.RTZtoRTYP(route.get());
    }
};

TEST_F(RtzConvertTest, RouteNumberAndName)
{
    struct Case {
        std::string routeName;
        int32_t number;
        std::string name;
    };
    const std::string two = Wp(1, 1, 1) + Wp(2, 1.1, 1.1);
    // Leading digits become the number and the rest the name, without the blanks around it; no
    // digits gives number 0. Entities are decoded, a trailing control character is dropped, and 45
    // letters are cut to 39. "Alpha" follows a route numbered 12, so its 0 also shows that the old
    // number is cleared.
    for (const Case& c : {Case{"  12 Alpha - Bravo ", 12, "Alpha - Bravo"}, Case{"Alpha", 0, "Alpha"},
                          Case{"12", 12, ""}, Case{std::string(45, 'n'), 0, std::string(39, 'n')},
                          Case{"7 S&amp;&AElig;", 7, "S&\xC3\x86"}, Case{"12 Alpha\x7F", 12, "Alpha"}}) {
        ASSERT_TRUE(Convert(Doc(c.routeName, two))) << manager.LastError;
        EXPECT_EQ(route->routeId, c.number) << c.routeName;
        EXPECT_EQ(Name(*route), c.name) << c.routeName;
        EXPECT_EQ(route->count, 2);
    }
}

TEST_F(RtzConvertTest, RouteOfMoreThan500WaypointsIsRefusedNotCut)
{
    std::string waypoints;
    for (int i = 0; i < 501; ++i) waypoints += Wp(i, 10 + i * 0.01, 5);
    // One waypoint too many refuses the whole route, since a route cut short would end in the
    // wrong place.
    EXPECT_FALSE(Convert(Doc("long", waypoints)));
    EXPECT_EQ(manager.LastError, "RTZManager::RTZtoRTYP: Route has 501 waypoints; a route holds at most 500");
    // Nothing follows the waypoints in this string, so erasing from the last opening tag to the
    // end removes exactly one and leaves the permitted 500.
    waypoints.erase(waypoints.rfind("<waypoint "));
    EXPECT_TRUE(Convert(Doc("long", waypoints))) << manager.LastError;
    EXPECT_EQ(route->count, 500);
}

TEST_F(RtzConvertTest, RouteDefaultsAndTheirFallbacks)
{
    ASSERT_TRUE(Convert(Doc("d", "<defaultWaypoint radius=\"0.5\"><leg speedMax=\"12.5\"/></defaultWaypoint>" +
                                     Wp(1, 1, 1) + Wp(2, 1.1, 1.1, "radius=\"0\""))));
    // 0.5 is stored as 50 hundredths, and a speed of 12.5 as 125 tenths.
    EXPECT_EQ(route->defaultRadius, 50);
    EXPECT_EQ(route->defaultSpeed, 125);
    // No turn is made at the first waypoint, so its radius stays 0. On the second, a stated radius
    // of 0 is raised to 1, which keeps it apart from a radius that was not given.
    EXPECT_EQ(route->waypoints[0].turnRadius, 0);
    EXPECT_EQ(route->waypoints[1].turnRadius, 1);

    std::string radii;
    // Without a <defaultWaypoint> the default comes from the waypoints' own radii. Here 0.3 and
    // 0.5 occur twice each, and 0.3, the earlier and smaller, is expected. The first waypoint's
    // own 0.3 is still stored as 0.
    const char* values[] = {"0.3", "0.5", "0.5", "0.3", "0.7"};
    for (int i = 0; i < 5; ++i) radii += Wp(i + 1, 1 + i * 0.1, 1, "radius=\"" + std::string(values[i]) + "\"");
    ASSERT_TRUE(Convert(Doc("m", radii)));
    EXPECT_EQ(route->defaultRadius, 30);
    EXPECT_EQ(route->waypoints[0].turnRadius, 0);
    EXPECT_EQ(route->waypoints[1].turnRadius, 50);

    ASSERT_TRUE(Convert(Doc("s", Wp(1, 1, 1) + Wp(2, 1.1, 1.1))));
    // Neither the document nor the settings give a radius, so the lowest value, 1, is used.
    EXPECT_EQ(route->defaultRadius, 1);
    core::SettingsBlock.wp_turn_std = 40;
    core::SettingsBlock.wp_index_std = 20;
    core::SettingsBlock.wp_spd_std = 100;
    // The same kind of document with the settings filled in: they now supply all three defaults.
    // The leg belongs to waypoint 2, so its limit is looked for on waypoints[0].
    ASSERT_TRUE(Convert(Doc("s", Wp(1, 1, 1) + Wp(2, 1.1, 1.1, "", "starboardXTD=\"0.2\""))));
    EXPECT_EQ(route->defaultRadius, 40);
    EXPECT_EQ(route->defaultXtd, 20);
    EXPECT_EQ(route->defaultSpeed, 100);
    EXPECT_EQ(route->waypoints[0].xtd, 0);  // the smaller of 0.2 and an absent portside limit
}

TEST_F(RtzConvertTest, LegValuesLandOnTheWaypointWhereTheLegBegins)
{
    // 250 NM and 300+ NM legs north along 0 E, both marked great circle.
    const std::string waypoints = Wp(1, 0, 0) + Wp(2, 1, 0) + Wp(3, 1 + 250.0 / 60, 0, "", "geometryType=\"Orthodrome\"") +
                                  Wp(4, 1 + 560.0 / 60, 0, "", "geometryType=\"Orthodrome\"");
    // Speed and stay in one schedule element go to different places: the speed concerns the leg
    // into waypoint 4 and lands on waypoints[2], the stay is at waypoint 4 itself, waypoints[3].
    // The element for waypoint 99 matches nothing and is ignored.
    const std::string schedule =
        "<schedules><schedule id=\"1\"><manual><sheduleElement waypointId=\"4\" speed=\"8.5\" stay=\"00:01:30\"/>"
        "<sheduleElement waypointId=\"99\" speed=\"3\"/></manual></schedule>"
        "<schedule id=\"2\"><manual><sheduleElement waypointId=\"2\" speed=\"3\"/></manual></schedule></schedules>";
    ASSERT_TRUE(Convert(Doc("l", "<defaultWaypoint><leg speedMin=\"10\"/></defaultWaypoint>" + waypoints, schedule)))
        << manager.LastError;
    // The great-circle mark is kept on the 310 NM leg (560 - 250) and dropped on the 250 NM one,
    // so it depends on the leg's length as well as on the file.
    EXPECT_EQ(route->waypoints[1].legGeometry, 0);
    EXPECT_EQ(route->waypoints[2].legGeometry, 1);
    EXPECT_EQ(route->waypoints[2].legSpeed, 85);
    EXPECT_EQ(route->waypoints[3].stayMinutes, 90);
    // Had the second schedule been read, its speed of 3 for waypoint 2 would show here as 30.
    EXPECT_EQ(route->waypoints[0].legSpeed, 0);  // only the first schedule counts
    EXPECT_EQ(route->waypoints[3].checkBits, 0);  // no danger finding before the route is checked
    EXPECT_EQ(route->waypoints[0].pendingFlag, 0);
    EXPECT_NEAR(ce::geo::nrm2deg(route->waypoints[3].lat), 1 + 560.0 / 60, 1e-4);  // written with 4 decimals
}

// A stay is read in both forms a stay may take: "dd:hh:mm" and an XML duration.
TEST_F(RtzConvertTest, StayInBothForms)
{
    struct Case {
        const char* stay;
        int16_t minutes;
    };
    // "01.02.05" is one day, two hours and five minutes: 1440 + 120 + 5 = 1565, with dots taken
    // like colons. PT45M30S gives 46, so half a minute rounds up.
    for (const Case& c : {Case{"00:01:30", 90}, Case{"01.02.05", 1565}, Case{"PT1H30M", 90}, Case{"P1DT2H", 1560},
                          Case{"PT45M30S", 46}}) {
        const std::string schedule = "<schedules><schedule id=\"1\"><manual><sheduleElement waypointId=\"2\" stay=\"" +
                                     std::string(c.stay) + "\"/></manual></schedule></schedules>";
        ASSERT_TRUE(Convert(Doc("s", Wp(1, 1, 1) + Wp(2, 1.1, 1.1), schedule))) << c.stay << manager.LastError;
        EXPECT_EQ(route->waypoints[1].stayMinutes, c.minutes) << c.stay;
    }
}

TEST_F(RtzConvertTest, RouteTextsAndRemarks)
{
    // The leg sits on the first waypoint, where no real leg ends, so its legInfo is free to carry
    // the texts of the whole route.
    auto withLegInfo = [](std::string_view info, std::string_view name = "") {
        return Doc("t", Wp(1, 1, 1, name, "legInfo=\"" + std::string(info) + "\"") + Wp(2, 1.1, 1.1));
    };
    ASSERT_TRUE(Convert(withLegInfo("Route from: Alpha\r\nRoute to: Bravo\r\nWatch the ferries")));
    EXPECT_EQ(route->routeFrom, "Alpha");
    EXPECT_EQ(route->routeTo, "Bravo");
    // Lines with a known heading are taken out; what is left becomes the remark. A remark stays on
    // the waypoint that carries it and is not moved back by one like speed or geometry.
    EXPECT_EQ(route->waypoints[0].remarks, "Watch the ferries");

    // Line breaks written as character references count as well.
    ASSERT_TRUE(Convert(withLegInfo("Route from: Alpha&#13;&#10;Watch&#13;&#10;&#13;&#10;out")));
    EXPECT_EQ(route->routeFrom, "Alpha");
    // The blank line inside the remark has to survive; only the "Route from" line disappears.
    EXPECT_EQ(route->waypoints[0].remarks, "Watch\r\n\r\nout");

    ASSERT_TRUE(Convert(withLegInfo("abc", "name=\"WP1\"")));
    // A waypoint name and a leg text share the one remarks field, the name first and a heading
    // between them.
    EXPECT_EQ(route->waypoints[0].remarks, "WP1\r\nNice to know:\r\nabc");
}

TEST_F(RtzConvertTest, RecordToDocument)
{
    route->routeId = 12;
    win::StoreFixedText(route->name, sizeof route->name, "Alpha & \xC3\x86");
    win::StoreFixedText(route->name2, sizeof route->name2, "Bravo");
    route->defaultRadius = 50;
    route->defaultXtd = 10;
    route->defaultSpeed = 120;
    route->routeFrom = "Oslo";
    route->routePassword = "secret-is-not-a-route-text";
    const double lats[] = {59.0, 59.5, 59.7, 60.0};
    for (int i = 0; i < 4; ++i) {
        route->waypoints[i].lat = ce::geo::deg2nrm(lats[i]);
        route->waypoints[i].lon = ce::geo::deg2nrm(10.5);
        route->waypoints[i].turnRadius = 30;
    }
    route->waypoints[0].legSpeed = 100;
    route->waypoints[0].legGeometry = 1;
    // This point is left out of the document, so the four in the record become three, taken from
    // indices 0, 2 and 3.
    route->waypoints[1].legGeometry = 2;  // not a route waypoint
    // 1530 minutes is 1440 + 60 + 30, written below as "01:01:30".
    route->waypoints[2].stayMinutes = 1530;
    route->waypoints[2].remarks = "Pilot\r\non board";
    route->count = 4;

    ASSERT_TRUE(manager.RTYPtoRTZ(route.get())) << manager.LastError;
    const RTZ::route& doc = *manager.Document;
    EXPECT_EQ(doc.GetRouteInfo()->GetRouteName(), "12 Alpha &amp; \xC3\x86 - Bravo");
    const RTZ::WaypointsType& wps = *doc.GetWaypoints();
    // The units are turned back into decimals: 50 hundredths to "0.50", 120 tenths to "12.0".
    EXPECT_EQ(wps.GetDefaultWaypoint()->GetRadius(), "0.50");
    EXPECT_EQ(wps.GetDefaultWaypoint()->GetLeg()->GetStarboardXTD(), "0.10");
    EXPECT_EQ(wps.GetDefaultWaypoint()->GetLeg()->GetSpeedMin(), "12.0");
    ASSERT_EQ(wps.GetWaypointCount(), 3);
    // Ids are numbered by written position, so the record's waypoints[2] gets id 2 and the omitted
    // point leaves no gap.
    EXPECT_EQ(wps.GetWaypoint(1)->GetId(), "2");
    EXPECT_FALSE(wps.GetWaypoint(0)->GetRadius());
    EXPECT_EQ(wps.GetWaypoint(1)->GetRadius(), "0.30");
    EXPECT_EQ(wps.GetWaypoint(1)->GetPosition()->GetLat(), "59.7000000");
    EXPECT_EQ(wps.GetWaypoint(0)->GetLeg()->GetLegInfo(), "Route from: Oslo&#13;&#10;Route password: secret-is-not-a-route-text&#13;&#10;");
    // Speed and geometry come from waypoints[0], where the leg begins, and are written on the
    // waypoint where it ends. The omitted point between the two does not take them.
    EXPECT_EQ(wps.GetWaypoint(1)->GetLeg()->GetSpeedMax(), "10.0");
    EXPECT_EQ(wps.GetWaypoint(1)->GetLeg()->geometryType, RTZ::LegType::Orthodrome);
    EXPECT_EQ(wps.GetWaypoint(1)->GetLeg()->GetLegInfo(), "Pilot&#13;&#10;on board");
    const RTZ::ScheduleType& schedule = *doc.GetSchedules()->GetSchedule(0);
    // <manual> holds what was set for a waypoint: waypoint 2 has a stay and its own leg speed.
    ASSERT_EQ(schedule.GetManual()->GetScheduleElementCount(), 1);
    EXPECT_EQ(schedule.GetManual()->GetScheduleElement(0)->GetStay(), "01:01:30");
    EXPECT_EQ(schedule.GetManual()->GetScheduleElement(0)->GetSpeed(), "10.0");
    ASSERT_EQ(schedule.GetCalculated()->GetScheduleElementCount(), 1);
    // The leg into waypoint 3 has no speed of its own, so it goes to <calculated> with the default
    // speed of 12.0.
    EXPECT_EQ(schedule.GetCalculated()->GetScheduleElement(0)->GetWaypointId(), "3");
    EXPECT_EQ(schedule.GetCalculated()->GetScheduleElement(0)->GetSpeed(), "12.0");

    struct NameCase {
        int32_t number;
        const char* name;
        const char* description;
        const char* routeName;
    };
    // "Route id: 7" and "id# 0" count as generated names and are not written: the number alone
    // remains, or "Unnamed route" when that is 0. An empty name between number and description
    // leaves two blanks, "12  - Bravo".
    for (const NameCase& c : {NameCase{7, "Route id: 7", "", "7"}, NameCase{0, "id# 0", "", "Unnamed route"},
                              NameCase{12, "", "Bravo", "12  - Bravo"}, NameCase{0, "", "", ""},
                              // A route of the route library (or drawn outside the store) has no
                              // store number to put in front of its name.
                              NameCase{core::kRouteIdSkipsBearingTest, "Chesapeake Bay", "", "Chesapeake Bay"}}) {
        route->routeId = c.number;
        win::StoreFixedText(route->name, sizeof route->name, c.name);
        win::StoreFixedText(route->name2, sizeof route->name2, c.description);
        ASSERT_TRUE(manager.RTYPtoRTZ(route.get()));
        EXPECT_EQ(manager.GetRouteName(), c.routeName);
    }
    // One waypoint makes no leg, so at least two are required.
    route->count = 1;
    EXPECT_FALSE(manager.RTYPtoRTZ(route.get()));
    EXPECT_EQ(manager.LastError, "RTZManager::RTYPtoRTZ: Too few waypoints in KORVAN route");
}

// The route fields a write and a read keep (the first waypoint's turn radius is never written).
void ExpectSameRoute(const R_typ& a, const R_typ& b, const std::string& what)
{
    EXPECT_EQ(a.routeId, b.routeId) << what;
    EXPECT_EQ(Name(a), Name(b)) << what;
    // ASSERT leaves only this helper, but it does so before the loop would index waypoints that
    // one of the records lacks.
    ASSERT_EQ(a.count, b.count) << what;
    EXPECT_EQ(a.defaultRadius, b.defaultRadius) << what;
    EXPECT_EQ(a.defaultXtd, b.defaultXtd) << what;
    EXPECT_EQ(a.defaultSpeed, b.defaultSpeed) << what;
    EXPECT_EQ(a.routeFrom, b.routeFrom) << what;
    for (int i = 0; i < a.count; ++i) {
        const core::WP_typ &x = a.waypoints[i], &y = b.waypoints[i];
        // Positions pass through decimal text, so a difference of one unit is rounding. Widening
        // to 64 bits keeps the subtraction from overflowing for positions far apart.
        EXPECT_LE(std::abs(int64_t{x.lat} - y.lat), 1) << what << " " << i;
        EXPECT_LE(std::abs(int64_t{x.lon} - y.lon), 1) << what << " " << i;
        EXPECT_EQ(x.legSpeed, y.legSpeed) << what << " " << i;
        EXPECT_EQ(x.xtd, y.xtd) << what << " " << i;
        if (i > 0) {
            EXPECT_EQ(x.turnRadius, y.turnRadius) << what << " " << i;
        }
        EXPECT_EQ(x.stayMinutes, y.stayMinutes) << what << " " << i;
        EXPECT_EQ(x.legGeometry, y.legGeometry) << what << " " << i;
        EXPECT_EQ(x.remarks, y.remarks) << what << " " << i;
    }
}

TEST_F(RtzConvertTest, WrittenRouteValidatesAgainstTheSchemaAndReadsBackTheSame)
{
    KORVAN_SHARED_DATA_OR_SKIP(schema, ::korvan::test::kRtz10Schema);
    route->routeId = 3;
    // The angle brackets and quotes would break the attribute if written unescaped, so the name
    // also tests the escaping.
    win::StoreFixedText(route->name, sizeof route->name, "Bergen <> Troms\xC3\xB8 \"inner\"");
    route->defaultRadius = 40;
    route->defaultSpeed = 140;
    route->defaultXtd = 15;
    route->routeTo = "Troms\xC3\xB8";
    const double positions[][2] = {{60.39, 5.32}, {61.0, 4.6}, {63.5, 7.0}, {69.65, 18.96}};
    for (int i = 0; i < 4; ++i) {
        route->waypoints[i].lat = ce::geo::deg2nrm(positions[i][0]);
        route->waypoints[i].lon = ce::geo::deg2nrm(positions[i][1]);
    }
    route->waypoints[1].legSpeed = 90;
    route->waypoints[1].xtd = 25;
    // This leg covers 6.15 degrees of latitude, 369 NM in that direction alone, so it is long
    // enough for the great-circle mark to survive reading.
    route->waypoints[2].legGeometry = 1;
    // The only waypoint with its own radius. The others must come back as 0, whereas a radius
    // written as "0" would read back as 1.
    route->waypoints[2].turnRadius = 80;
    route->waypoints[2].stayMinutes = 45;
    route->waypoints[3].remarks = "Quay & \xC3\xA6\xC3\xB8\xC3\xA5";
    route->count = 4;

    for (const char* name : {"out.rtz", "out.rtzp"}) {
        // Built again on each pass, because the LoadRTZ below replaces the manager's document.
        ASSERT_TRUE(manager.RTYPtoRTZ(route.get())) << manager.LastError;
        const fs::path file = home / name;
        ASSERT_TRUE(manager.SaveRTZ(file)) << manager.LastError;
        // Only the plain file is XML that the schema can check; the .rtzp is a zip around it.
        if (std::string(name) == "out.rtz") test::ExpectSchemaValid(schema, file);
        ASSERT_TRUE(manager.LoadRTZ(file)) << manager.LastError;
        // A fresh record, so a field the reader fails to set cannot pass by holding its old value.
        auto back = NewRoute();
        ASSERT_TRUE(manager.RTZtoRTYP(back.get())) << manager.LastError;
        // Checked here because ExpectSameRoute compares routeFrom but not routeTo.
        EXPECT_EQ(back->routeTo, "Troms\xC3\xB8");
        ExpectSameRoute(*route, *back, name);
    }
}

TEST_F(RtzConvertTest, SampleRoutesReadWriteAndReadAgainTheSame)
{
    KORVAN_SHARED_DATA_OR_SKIP(root, "rtz/SampleFiles");
    KORVAN_SHARED_DATA_OR_SKIP(schema, ::korvan::test::kRtz10Schema);
    for (const char* sample : {"MandatoryElementsRtzSchema10/RTZ1.0MandatoryElementsAndAttributes.rtz",
                               "AllOptionalElements/RTZ1.2AllOptionalElementsAndAttributes.rtz",
                               "RTZ11AllOptionalElements/RTZ1.1AllOptionalElementsAndAttributes.rtz",
                               "DefaultWaypoint/DefaultWaypoint.rtz", "RevisionAttribute/RevisionAttribute.rtz",
                               "MikhailTestFilesConvertedTo12/JPNGO_STLAW_MANUFACTURER_RTZ.rtz",
                               "Rtzp/Basic/defaultwaypoint.rtzp"}) {
        ASSERT_TRUE(manager.LoadRTZ(root / sample)) << manager.LastError;
        // What is compared later is this first conversion with the second one. Anything the record
        // cannot hold is already gone here and does not count as a difference.
        ASSERT_TRUE(manager.RTZtoRTYP(route.get())) << sample << ": " << manager.LastError;
        ASSERT_TRUE(manager.RTYPtoRTZ(route.get())) << manager.LastError;
        const fs::path written = home / "sample.rtz";
        ASSERT_TRUE(manager.SaveRTZ(written)) << manager.LastError;
        // The samples include 1.1 and 1.2 files, yet the written file is checked against the 1.0
        // schema, since that is the form SaveRTZ is expected to produce.
        test::ExpectSchemaValid(schema, written);
        ASSERT_TRUE(manager.LoadRTZ(written)) << sample << ": " << manager.LastError;
        auto again = NewRoute();
        ASSERT_TRUE(manager.RTZtoRTYP(again.get())) << manager.LastError;
        ExpectSameRoute(*route, *again, sample);
    }
}

}  // namespace
}  // namespace korvan::routefiles
